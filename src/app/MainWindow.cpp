/*
 * Builds the docked sidebar: a group bar of seven groups. The first group holds the info page; the
 * others get lists set up alike, and each list goes to the group object that fills it and handles
 * its clicks. A right-button press on the bar, the info page or any list opens the context menu,
 * and so does hovering the About label. Work that needs other forms or happens before the first
 * show is in onCreated, which FormSet runs right after the constructor. onDestroying saves the
 * slots, and closing the window quits the program.
 */
#include "app/MainWindow.h"

#include "app/ClipsGroup.h"
#include "app/EdgeDocking.h"
#include "app/FirstRunTip.h"
#include "app/FormSet.h"
#include "app/InfoPage.h"
#include "app/LinkGroupLists.h"
#include "app/QuickPasteGroup.h"
#include "app/Settings.h"
#include "app/SidebarArt.h"
#include "app/SidebarMenu.h"
#include "app/ToolsGroup.h"
#include "kit/KitStyle.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

// One caption per group, in the same order as GroupIndex below; the first and last are the same
// text.
const char *const kGroupCaptions[] = {"【※Lumatrel※】",     "【※网文一拖即存※】", "【※快捷复制粘贴※】",
                                      "【※高速在线视听※】", "【※精彩电子杂志※】", "【※更多实用书签※】",
                                      "【※Lumatrel※】"};

// The groups in bar order.
enum GroupIndex {
    // The values 0...6 are the group bar indexes, because the groups are added in caption order.
    kInfoGroup,
    kClipGroup,
    kQuickPasteGroup,
    kStreamGroup,
    kMagazineGroup,
    kBookmarkGroup,
    kToolGroup
};

constexpr QColor kGroupColor(242, 242, 242);
constexpr QColor kListTextColor(0, 0, 128);

} // namespace

MainWindow::MainWindow(const Platform::Services &services, const FormSet &forms, QWidget *parent)
    : KitForm(QStringLiteral("MainWindow"), QStringLiteral("Lumatrel V05.04.15"), kClientSize, Caption::Strip,
              parent),
      m_services(services), m_forms(forms)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The designed position; showAtStart moves the window to the centre before showing it.
    move(kDesignedPos);
    createGroupBar();
    m_menu = new SidebarMenu(forms, services.shell, this);
    connect(m_infoPage, &InfoPage::aboutLabelHovered, m_menu, &SidebarMenu::popUp);
    m_docking = new EdgeDocking(this, services.windows, this);
}

MainWindow::~MainWindow() = default;

ItemList *MainWindow::setUpList(int groupIndex, int itemSpace)
{
    ItemList *list = m_groupBar->list(groupIndex);
    list->setViewStyle(ViewStyle::SmallIcon);
    list->setItemSpace(itemSpace);
    list->setFontColor(kListTextColor);
    list->setFont(KitStyle::songTi(13));
    list->setReadOnly(true);
    // Every list sends its presses to onMousePressed, so a right click on any list opens the menu.
    list->onMousePressed = [this](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        onMousePressed(button);
    };
    return list;
}

void MainWindow::createGroupBar()
{
    m_images = new ImageList(16, 16, this);
    for (const QPixmap &icon : SidebarArt::icons())
        m_images->add(icon);

    m_groupBar = new GroupBar(this);
    m_groupBar->setObjectName(QStringLiteral("groupBar"));
    m_groupBar->setGeometry(4, 30, 177, 420);
    m_groupBar->setBorderStyle(BorderStyle::Single);
    m_groupBar->setFont(KitStyle::songTi(13));
    m_groupBar->setSmallImages(m_images);
    m_groupBar->setBackgroundMode(BackgroundMode::HorizontalGradient);
    m_groupBar->setGradientBeginColor(QColor(255, 255, 255));
    m_groupBar->setGradientEndColor(QColor(128, 128, 128));
    m_groupBar->setSelectionType(SelectionType::Expanded);
    m_groupBar->onMousePressed = [this](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        onMousePressed(button);
    };
    for (const char *caption : kGroupCaptions) {
        GroupBarGroup *group = m_groupBar->addGroup();
        group->setCaption(Ansi::fromUtf8(caption));
        group->setColor(kGroupColor);
    }

    // The first group holds the info page instead of a list.
    delete m_groupBar->list(kInfoGroup);
    m_infoPage = new InfoPage(m_services.shell);
    m_infoPage->setObjectName(QStringLiteral("infoPage"));
    m_infoPage->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        onMousePressed(button);
    };
    m_groupBar->group(kInfoGroup)->fillWith(m_infoPage);

    m_clips =
        new ClipsGroup(m_groupBar, kClipGroup, setUpList(kClipGroup, 6), m_forms, m_services.shell, this);
    m_quickPaste = new QuickPasteGroup(setUpList(kQuickPasteGroup, 6), m_forms, m_services.keyboard, this);
    m_linkGroups = new LinkGroupLists(setUpList(kStreamGroup, 6), setUpList(kMagazineGroup, 6),
                                      setUpList(kBookmarkGroup, 6), m_forms, m_services.shell, this);
    m_tools = new ToolsGroup(setUpList(kToolGroup, 8), m_forms, m_services.shell, this);

    // The sidebar opens with the info group expanded.
    m_groupBar->setActiveGroupIndex(kInfoGroup);
}

void MainWindow::onMousePressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        m_menu->popUp();
}

void MainWindow::onCreated()
{
    m_clips->registerDropTarget();
    // FormSet runs onCreated right after building the window and before showAtStart, so the window
    // becomes the dock window before it is first shown.
    m_docking->makeDockWindow();
    m_docking->keepOnTop();
    ClipsGroup::createClipFolder();
    m_quickPaste->loadSlots();
    m_quickPaste->registerHotKeys();
}

void MainWindow::onDestroying()
{
    m_clips->revokeDropTarget();
    m_quickPaste->saveSlots();
}

void MainWindow::showAtStart()
{
    showFirstRunTip();
    // Centres on the primary screen; e.g. a 184 × 453 window on a 1920 × 1080 screen goes to (868,
    // 313).
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    show();
}

void MainWindow::showFirstRunTip()
{
    // A missing key reads as false, so the tip is shown until the box's state has been saved once.
    if (setupIni().readBool("dialog", "dialog", false))
        return;
    // Window 4 in FormSet is the first-run tip.
    auto *tip = static_cast<FirstRunTip *>(m_forms.form(4));
    if (!tip)
        return;
    // The tip is placed before the sidebar is centred, so it sits 50 pixels below the designed
    // top: 130 + 50 = 180.
    tip->move(4, y() + 50);
    // Blocks the whole GUI thread, 3000 ms by default, before the sidebar is shown.
    tip->showBlocking(m_tipMilliseconds);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_quickPaste->releaseHotKeys();
    KitForm::closeEvent(event);
    // Quits the event loop as soon as the sidebar closes, whatever other windows are still open.
    QCoreApplication::quit();
}
