/*
 * Drives the started sidebar and checks its group bar, item lists, tool launcher, recycle-bin
 * confirmation, context menu, about label and menu actions. Each Sidebar test gets a freshly
 * started sidebar from SetUp. Modal windows and message boxes are answered by handlers queued with
 * whenModal before the call that opens them. Those handlers note the title, text, object name or
 * position in the fixture's fields, where the later expectations read them. The fixture's shell
 * record is read afterwards to see which effects an action caused.
 */
#include "AppFixture.h"
#include "app/InfoPage.h"
#include "kit/MessageBoxes.h"
#include "kit/XPMenu.h"
#include "support/ModalDriver.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Converts each item's caption from its ANSI form to UTF-8 and then to QString, in list order, so
// that lists compare against QStringLiteral values; an empty list gives an empty QStringList.
QStringList captionsOf(const ItemList *list)
{
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions << QString::fromStdString(Ansi::toUtf8(list->item(i)->caption()));
    return captions;
}

// The answering helpers below must be called before the action that opens the window, because
// whenModal holds a handler for the next modal window and does not open anything itself.
class Sidebar : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Runs after the base set-up, so the sidebar is started on what AppFixture::SetUp
        // prepared.
        startSidebar();
    }

    // Answers the next box with the button of that caption, and notes its title and text.
    void answerBox(const QString &button)
    {
        // The lambda copies the caption because it runs only when the box appears, after answerBox
        // has returned.
        whenModal([this, button](QWidget *box) {
            boxTitle = box->windowTitle();
            boxText = boxMessage(box);
            // The button is looked up by its visible text, so the caption passed in must include
            // the shortcut mark, as in "否[&N]".
            buttonByText(box, button)->click();
        });
    }

    // Closes the next modal window, noting which one and where it stood.
    void closeModalWindow()
    {
        whenModal([this](QWidget *window) {
            modalName = window->objectName();
            // The position is read before closing, while the window still stands where the code
            // under test placed it.
            modalPos = window->pos();
            window->close();
        });
    }

    // These stay empty until a handler runs; a test that loops clears modalName, so a value left
    // from an earlier round cannot pass for the current one.
    QString boxTitle, boxText, modalName;
    QPoint modalPos;
};

// Checks the seven group captions and colours, the first group being active, the bar geometry, a
// sample caption from each list and that every item of the six lists uses image index 0. The first
// and the last group carry the same caption.
TEST_F(Sidebar, HoldsTheSevenGroupsAndTheirLists)
{
    MainWindow &window = mainWindow();
    ASSERT_EQ(window.groupBar()->groupCount(), 7);
    const char *const captions[] = {"【※Lumatrel※】",     "【※网文一拖即存※】", "【※快捷复制粘贴※】",
                                    "【※高速在线视听※】", "【※精彩电子杂志※】", "【※更多实用书签※】",
                                    "【※Lumatrel※】"};
    for (int i = 0; i < 7; ++i) {
        GroupBarGroup *group = window.groupBar()->group(i);
        EXPECT_EQ(Ansi::toUtf8(group->caption()), captions[i]);
        EXPECT_EQ(group->color(), QColor(242, 242, 242));
    }
    EXPECT_EQ(window.groupBar()->activeGroupIndex(), 0);
    EXPECT_EQ(window.groupBar()->geometry(), QRect(4, 30, 177, 420));
    EXPECT_EQ(captionsOf(window.clips().list()),
              QStringList({QStringLiteral("功能简要操作说明"), QStringLiteral("历次拖放记录")}));
    EXPECT_EQ(window.quickPaste().list()->count(), 10) << "the instructions and nine slots";
    // value(2) gives an empty string when the list is shorter, so a short list fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(captionsOf(window.tools().list()).value(2), QStringLiteral("硬盘垃圾文件清理"));
    EXPECT_EQ(window.tools().list()->itemSpace(), 8);
    EXPECT_EQ(window.linkGroups().bookmarks()->count(), 10);
    EXPECT_EQ(captionsOf(window.linkGroups().streams()).value(9), QStringLiteral("更多频道更多节目"));
    EXPECT_EQ(captionsOf(window.linkGroups().magazines()).value(0), QStringLiteral("国内综合类电子杂志"));
    for (auto *list :
         {window.clips().list(), window.linkGroups().bookmarks(), window.quickPaste().list(),
          window.linkGroups().streams(), window.linkGroups().magazines(), window.tools().list()}) {
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->imageIndex(), 0);
    }
}

TEST_F(Sidebar, ToolsOpenByTheSelectedIndexAtTheToolWindowPosition)
{
    struct Case {
        int index;
        const char *form;
    };
    // Index 5 is left out because it opens the recycle-bin confirmation, which is tested below,
    // rather than a tool window.
    const Case cases[] = {{0, "StartupCleaner"},    {1, "ProcessCleaner"},  {2, "JunkCleaner"},
                          {3, "HardwareWindow"},    {4, "BrowserSwitches"}, {6, "TimeWindow"},
                          {7, "SettingsShortcuts"}, {8, "MemoryOptimizer"}};
    MainWindow &window = mainWindow();
    for (const auto &c : cases) {
        // Cleared each round, so a round in which no window opens leaves it empty and fails.
        modalName.clear();
        window.tools().list()->setSelectedIndex(c.index);
        closeModalWindow();
        window.tools().onToolClicked();
        EXPECT_EQ(modalName, QString::fromUtf8(c.form)) << c.index;
        // Every tool window is placed at the same point; its x, 185, is also where the context
        // menu opens.
        EXPECT_EQ(modalPos, QPoint(185, 120)) << c.index;
    }
}

TEST_F(Sidebar, AnIndexOutsideTheToolsDoesNothing)
{
    // Tries one index below the first tool, one just past the last tool (9) and one far beyond.
    // None of them may open a modal window or empty the recycle bin.
    for (int index : {-1, 9, 42}) {
        mainWindow().tools().showTool(index);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << index;
    }
    EXPECT_EQ(shell.recycleBinEmptied, 0);
}

TEST_F(Sidebar, TheRecycleBinIsEmptiedOnlyAfterYes)
{
    // The first answer is No, and the counter must stay at 0; only the second call, answered Yes,
    // raises it to 1.
    answerBox(QStringLiteral("否[&N]"));
    mainWindow().tools().showTool(5);
    EXPECT_EQ(boxText, QStringLiteral("将清空回收站中的所有内容，请确认删除！"));
    EXPECT_EQ(boxTitle, QStringLiteral("确认"));
    EXPECT_EQ(shell.recycleBinEmptied, 0);

    answerBox(QStringLiteral("是[&Y]"));
    mainWindow().tools().showTool(5);
    EXPECT_EQ(shell.recycleBinEmptied, 1);
}

TEST_F(Sidebar, NoUsableTrashShowsTheShellError)
{
    shell.trashAvailable = false;
    // The error box comes up while the confirmation's handler still runs.
    whenModal([this](QWidget *confirmation) {
        // Queued before the click, because the click is what opens the error box, so its answer
        // must already be waiting.
        answerBox(QStringLiteral("确定"));
        buttonByText(confirmation, QStringLiteral("是[&Y]"))->click();
    });
    mainWindow().tools().showTool(5);
    EXPECT_EQ(boxTitle, QStringLiteral("错误"));
    EXPECT_EQ(boxText, QStringLiteral("回收站（桌面的废纸篓）无法使用。"));
}

TEST_F(Sidebar, RightClicksOpenTheMenuRightOfTheSidebarAtTheCursorsHeight)
{
    MainWindow &window = mainWindow();
    window.show();
    // A left press must leave the menu hidden. Only the right press below opens it.
    window.onMousePressed(Qt::LeftButton);
    EXPECT_FALSE(window.menu().menu()->isVisible());
    window.onMousePressed(Qt::RightButton);
    ASSERT_TRUE(window.menu().menu()->isVisible());
    // The menu's y follows the cursor, while its x is fixed just right of the sidebar.
    EXPECT_EQ(window.menu().menu()->pos(), QPoint(185, QCursor::pos().y()));
    window.menu().menu()->hide();

    // A right press on a list reaches the same handler.
    ItemList *list = window.tools().list();
    // Switches the bar to group 6 before the right press is sent to the tools list.
    window.groupBar()->setActiveGroupIndex(6);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    EXPECT_TRUE(window.menu().menu()->isVisible());
    window.menu().menu()->hide();
    window.hide();
}

TEST_F(Sidebar, TheAboutLabelTurnsRedOpensTheMenuAndStaysBlackAfterwards)
{
    MainWindow &window = mainWindow();
    window.show();
    QLabel *label = window.infoPage()->aboutLabel();
    // A move over the label turns its style sheet red and opens the menu at once; the Leave event
    // below turns it back to black.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(window.menu().menu()->isVisible());
    window.menu().menu()->hide();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#000000")));
    window.hide();
}

TEST_F(Sidebar, TheAboutWindowComesUpAHundredPixelsRightOfTheSidebar)
{
    closeModalWindow();
    mainWindow().menu().onAboutTriggered();
    EXPECT_EQ(modalName, QStringLiteral("AboutWindow"));
    // 284 is 100 more than the x of 184 at which the sidebar's width ends.
    EXPECT_EQ(modalPos, QPoint(284, 120));
}

TEST_F(Sidebar, TheContactAndSiteItemsAskFirst)
{
    answerBox(QStringLiteral("否[&N]"));
    mainWindow().menu().onContactTriggered();
    // opened collects every address over the whole test, so its size grows from 0 to 1 and then to
    // 2 across the three calls.
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(boxText.contains(QStringLiteral("马上给作者发送电子邮件？")));

    answerBox(QStringLiteral("是[&Y]"));
    mainWindow().menu().onContactTriggered();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(shell.opened[0].starts_with("mailto:"));
    // The subject is checked as part of the opened address, so the text must stay in the mailto
    // link itself.
    EXPECT_NE(shell.opened[0].find("subject=联系〖Lumatrel〗"), std::string::npos);

    answerBox(QStringLiteral("是[&Y]"));
    mainWindow().menu().onSiteTriggered();
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_TRUE(shell.opened[1].starts_with("http://"));
}

} // namespace
