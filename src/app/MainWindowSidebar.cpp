// The main window's body: the group bar with its seven groups, the lists and the info page.
#include "app/InfoPage.h"
#include "app/SidebarArt.h"
#include "app/MainWindow.h"
#include "kit/KitStyle.h"
#include "web/LinkGroups.h"
#include "widgets/dcOutBar.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// There is one caption per group, in group index order 0 to 6, and the first and last are the same
// text. The count must stay seven to match the group pointer loop in createSidebar.
const char *const kGroupCaptions[] = {"【※Lumatrel※】",     "【※网文一拖即存※】", "【※快捷复制粘贴※】",
                                      "【※高速在线视听※】", "【※精彩电子杂志※】", "【※更多实用书签※】",
                                      "【※Lumatrel※】"};

// The nine tools are in the order dispatchTool expects: the item index is the index into its form
// table, where index 5 empties the recycle bin.
const char *const kTools[] = {"系统开机程序清理", "系统加载程序清理", "硬盘垃圾文件清理",
                              "硬件信息检测",     "IE浏览器项设置",   "回收站清理",
                              "系统时间检测",     "电脑相关属相设置", "系统内存整理优化"};

constexpr QColor kGroupColor(242, 242, 242);
constexpr QColor kListTextColor(0, 0, 128);

// Each caption is appended as a new item showing image 0 of the list's image list.
void addItems(ItemList *list, std::initializer_list<const char *> captions)
{
    for (const char *caption : captions) {
        ItemListItem *item = list->Items().Add();
        item->setCaption(Ansi::fromUtf8(caption));
        item->setImageIndex(0);
    }
}

// A fixed std::array of captions is added by handing each one to the initializer-list overload.
template <std::size_t N>
void addItems(ItemList *list, const std::array<const char *, N> &captions)
{
    for (const char *caption : captions)
        addItems(list, {caption});
}

} // namespace

// The group's list gets the shared font, colour and read-only items. Its mouse presses go to
// DCOutBar1MouseDown, so a right click on any list opens the context menu.
ItemList *MainWindow::setUpList(int groupIndex, int itemSpace)
{
    ItemList *list = DCOutBar1->List(groupIndex);
    list->setViewStyle(vsSmallIcon);
    list->setItemSpace(itemSpace);
    list->setFontColor(kListTextColor);
    list->setFont(KitStyle::songTi(13));
    list->setReadOnly(true);
    list->OnMouseDown = [this](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        DCOutBar1MouseDown(button);
    };
    return list;
}

// The image list is filled before the bar takes it, and all seven groups exist before their
// pointers are read and before any List(i) is set up.
void MainWindow::createSidebar()
{
    ImageList1 = new ImageList(16, 16, this);
    for (const QPixmap &icon : SidebarArt::imageList1())
        ImageList1->Add(icon);

    DCOutBar1 = new GroupBar(this);
    DCOutBar1->setObjectName(QStringLiteral("DCOutBar1"));
    DCOutBar1->setGeometry(4, 30, 177, 420);
    DCOutBar1->setBorderStyle(bsSingle);
    DCOutBar1->setFont(KitStyle::songTi(13));
    DCOutBar1->setSmallImages(ImageList1);
    DCOutBar1->setBackGroundMode(bkmGradientHorz);
    DCOutBar1->setGradientBeginColor(QColor(255, 255, 255));
    DCOutBar1->setGradientEndColor(QColor(128, 128, 128));
    DCOutBar1->setSelectionType(stExpanded);
    DCOutBar1->OnMouseDown = [this](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        DCOutBar1MouseDown(button);
    };
    for (const char *caption : kGroupCaptions) {
        GroupBarGroup *group = DCOutBar1->Groups().Add();
        group->setCaption(Ansi::fromUtf8(caption));
        group->setColor(kGroupColor);
    }
    GroupBarGroup **groups[] = {&DCOutBarGroup1, &DCOutBarGroup2, &DCOutBarGroup3, &DCOutBarGroup4,
                                 &DCOutBarGroup5, &DCOutBarGroup6, &DCOutBarGroup7};
    // Each DCOutBarGroupN points at group N-1.
    for (int i = 0; i < 7; ++i)
        *groups[i] = DCOutBar1->Groups()[i];

    // Group 0 holds the info page instead of a list.
    delete DCOutBar1->List(0);
    FlatPanel1 = new InfoPage(m_services.shell);
    FlatPanel1->setObjectName(QStringLiteral("FlatPanel1"));
    FlatPanel1->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        DCOutBar1MouseDown(button);
    };
    // The filter sends this label's moves and leaves to eventFilter for the hover colour and the
    // menu.
    FlatPanel1->Label4->installEventFilter(this);
    DCOutBarGroup1->fillWith(FlatPanel1);

    // The clip group's edit field lies under its list.
    Edit1 = new QLineEdit(DCOutBarGroup2);
    Edit1->setGeometry(0, 0, 120, 21);
    Edit1->lower();

    // Group 1 is the clip list and group 2 the quick-paste list. Groups 3 to 5 take their captions
    // from LinkGroups, and group 6 holds the tools with wider item spacing.
    DCOutBarVertListView1 = setUpList(1, 6);
    addItems(DCOutBarVertListView1, {"功能简要操作说明", "历次拖放记录"});
    DCOutBarVertListView1->OnButtonClick = [this](QObject *, ItemListItem *) {
        DCOutBarVertListView1ButtonClick();
    };
    DCOutBarVertListView3 = setUpList(2, 6);
    addItems(DCOutBarVertListView3, {"功能简要操作说明"});
    DCOutBarVertListView3->OnButtonClick = [this](QObject *, ItemListItem *) {
        DCOutBarVertListView3ButtonClick();
    };
    DCOutBarVertListView4 = setUpList(3, 6);
    addItems(DCOutBarVertListView4, LinkGroups::kStreams);
    DCOutBarVertListView5 = setUpList(4, 6);
    addItems(DCOutBarVertListView5, LinkGroups::kMagazines);
    DCOutBarVertListView2 = setUpList(5, 6);
    addItems(DCOutBarVertListView2, LinkGroups::kBookmarks);
    DCOutBarVertListView6 = setUpList(6, 8);
    for (const char *tool : kTools)
        addItems(DCOutBarVertListView6, {tool});
    DCOutBarVertListView6->OnButtonClick = [this](QObject *, ItemListItem *) {
        DCOutBarVertListView6ButtonClick();
    };

    // Starting on group 0 shows the info page first.
    DCOutBar1->setActiveGroupIndex(0);
}

// The index is passed unchecked; dispatchTool ignores any index outside 0 to 8.
void MainWindow::DCOutBarVertListView6ButtonClick()
{
    dispatchTool(DCOutBarVertListView6->ItemIndex());
}
