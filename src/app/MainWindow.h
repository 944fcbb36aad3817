#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <memory>

class ClipsGroup;
class EdgeDocking;
class FormSet;
class GroupBar;
class ImageList;
class InfoPage;
class ItemList;
class LinkGroupLists;
class QuickPasteGroup;
class SidebarMenu;
class ToolsGroup;

// The main window: the docked sidebar. A group bar of seven groups, each group a part of its own (the info
// page, clips, quick paste, three link groups, tools), the context menu, and the edge docking.
class MainWindow : public KitForm
{
    Q_OBJECT
public:
    MainWindow(const Platform::Services &services, const FormSet &forms, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Drop target, topmost, clip folder, the slots and their hotkeys; the slots go back at the end.
    void onCreated() override;
    void onDestroying() override;

    // The first show at start: the first-run tip, then the window centred on the desktop.
    void showAtStart();
    // The first-run tip, unless setup.ini says it is not to be shown again.
    void showFirstRunTip();
    // How long the first-run tip blocks the program.
    void setTipDuration(int milliseconds) { m_tipMilliseconds = milliseconds; }

    static constexpr QSize kClientSize{184, 453};
    static constexpr QPoint kDesignedPos{189, 130};

    // A press anywhere on the bar, the info page or a list: the right button opens the context menu.
    void onMousePressed(Qt::MouseButton button);

    GroupBar *groupBar() const { return m_groupBar; }
    ImageList *images() const { return m_images; }
    InfoPage *infoPage() const { return m_infoPage; }
    EdgeDocking &docking() const { return *m_docking; }
    ClipsGroup &clips() const { return *m_clips; }
    QuickPasteGroup &quickPaste() const { return *m_quickPaste; }
    LinkGroupLists &linkGroups() const { return *m_linkGroups; }
    ToolsGroup &tools() const { return *m_tools; }
    SidebarMenu &menu() const { return *m_menu; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createGroupBar();
    ItemList *setUpList(int groupIndex, int itemSpace);
    Platform::Services m_services;
    const FormSet &m_forms;
    int m_tipMilliseconds = 3000;

    ImageList *m_images = nullptr;
    GroupBar *m_groupBar = nullptr;
    InfoPage *m_infoPage = nullptr;
    EdgeDocking *m_docking = nullptr;
    ClipsGroup *m_clips = nullptr;
    QuickPasteGroup *m_quickPaste = nullptr;
    LinkGroupLists *m_linkGroups = nullptr;
    ToolsGroup *m_tools = nullptr;
    SidebarMenu *m_menu = nullptr;
};
