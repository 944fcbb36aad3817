#pragma once

#include "base/AnsiText.h"
#include "clips/ClipStore.h"
#include "clips/DropTarget.h"
#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <vector>

class FormSet;
class InfoPage;
class QAction;
class QLineEdit;
class QTimer;
class GroupBar;
class GroupBarGroup;
class ItemList;
class ImageList;
class XPMenu;

// The main window: the docked sidebar.
class MainWindow : public KitForm
{
    Q_OBJECT
public:
    MainWindow(const Platform::Services &services, const FormSet &forms, QWidget *parent = nullptr);
    ~MainWindow() override;

    void FormCreate() override;
    void FormDestroy() override;

    // Shows the main window for the first time: the first-run tip, then the window centred on the desktop.
    void ShowFirstTime();
    void FormShow();
    void FormClose();

    static constexpr QSize kClientSize{184, 453};
    static constexpr QPoint kDesignedPos{189, 130};

    // Edge docking: the cursor watch and the hide step, every 50 ms.
    void Timer1Timer();
    void Timer2Timer();
    // The Name of the program's top-level window under a screen point; empty over anything else.
    QString TopFormNameAt(Platform::ScreenPoint point) const;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The group bar with its seven groups and six lists.
    GroupBar *DCOutBar1 = nullptr;
    GroupBarGroup *DCOutBarGroup1 = nullptr;               // the info page
    GroupBarGroup *DCOutBarGroup2 = nullptr;               // clips
    GroupBarGroup *DCOutBarGroup3 = nullptr;               // quick paste
    GroupBarGroup *DCOutBarGroup4 = nullptr;               // online TV and radio
    GroupBarGroup *DCOutBarGroup5 = nullptr;               // e-magazines
    GroupBarGroup *DCOutBarGroup6 = nullptr;               // bookmarks
    GroupBarGroup *DCOutBarGroup7 = nullptr;               // tools
    ItemList *DCOutBarVertListView1 = nullptr; // clips
    ItemList *DCOutBarVertListView2 = nullptr; // bookmarks
    ItemList *DCOutBarVertListView3 = nullptr; // quick paste
    ItemList *DCOutBarVertListView4 = nullptr; // online TV and radio
    ItemList *DCOutBarVertListView5 = nullptr; // e-magazines
    ItemList *DCOutBarVertListView6 = nullptr; // tools
    QLineEdit *Edit1 = nullptr;                             // under the clip list
    ImageList *ImageList1 = nullptr;

    // Text clips: the drop target on the group bar, the clip list.
    TDropTextTarget DropTextTarget1;
    void DropTextTarget1Drop(TDropTarget *Sender, Drop::ShiftState ShiftState, Drop::Point Point,
                             Ole::DWORD &Effect);
    ClipCapture::Result getfilename();
    void DCOutBarVertListView1ButtonClick();

    // Quick paste: nine slots typed by Ctrl+1 ... Ctrl+9 into the focused control of any program.
    void registerHotKeys();
    void unregisterHotKeys();
    void WMHotKey(const Platform::HotKeyMessage &message);
    void TypeTextToFocus(const AnsiString &text);
    void DCOutBarVertListView3ButtonClick();

    // The context menu and the About label.
    XPMenu *PopupMenu1 = nullptr;
    QAction *N4 = nullptr;
    QAction *N3 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    InfoPage *FlatPanel1 = nullptr;
    void DCOutBar1MouseDown(Qt::MouseButton button);
    void Label4MouseMove();
    void Label4MouseLeave();
    void N4Click();
    void N1Click();
    void N2Click();
    // Where the context menu and tool windows go: just right of the sidebar.
    QPoint popupPoint() const;
    QPoint toolWindowPos() const;

    // The tools list: by the selected item's index.
    void DCOutBarVertListView6ButtonClick();
    void dispatchTool(int index);
    void EmptyRecycleBin();

    // How long the first-run tip blocks the program.
    int tipMilliseconds = 3000;

    // The caption of quick-paste slot n (1 ... 9): item n of the quick-paste list.
    AnsiString slotCaption(int n) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void makeTopmost();
    void makeDockWindow();
    void createSidebar();
    ItemList *setUpList(int groupIndex, int itemSpace);
    void createPopupMenu();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setLeft(int left);
    void createClipFolder();
    void loadSlots();
    void saveSlots();

    Platform::Services m_services;
    const FormSet &m_forms;
    std::vector<int> m_hotKeyIds;
};
