/*
 * Checks the sidebar's link groups. Bookmark, stream and magazine items either hand an address to
 * the fake shell or show a browser window beside the sidebar. browserProcesses scans /proc for
 * browser engine children of this test, so a test can show that no engine starts before a window
 * is shown. The fixture turns the engine's sandbox off before any form exists. window(n) casts
 * form n to BrowserWindow, and toolPosition is the point one pixel right of the sidebar's right
 * edge, at its top.
 */
#include "AppFixture.h"
#include "support/ModalDriver.h"
#include "web/BrowserWindow.h"
#include "web/LinkTable.h"
#include "widgets/ItemList.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <dirent.h>
#include <fstream>
#include <unistd.h>

namespace {

// The browser engine's processes started by this test program.
int browserProcesses()
{
    int count = 0;
    DIR *proc = ::opendir("/proc");
    // If /proc cannot be opened, the loop ends at once and the count is 0.
    while (dirent *entry = proc ? ::readdir(proc) : nullptr) {
        // Only directories named by a number are processes, and a process id never starts with
        // '0'.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string content((std::istreambuf_iterator<char>(stat)), {});
        // The command name sits inside parentheses and may itself contain ')', so the last one
        // closes it.
        const auto open = content.find('('), close = content.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const std::string name = content.substr(open + 1, close - open - 1);
        // After ')' come a space, the one-letter state and another space, so close + 4 starts the
        // parent id field.
        const long parent = std::atol(content.c_str() + close + 4);
        if (parent == ::getpid() && name.starts_with("QtWebEngine"))
            ++count;
    }
    if (proc)
        ::closedir(proc);
    return count;
}

class LinkGroups : public AppFixture
{
protected:
    void SetUp() override
    {
        // Root runs the engine only without its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        AppFixture::SetUp();
    }

    BrowserWindow *window(int n) { return static_cast<BrowserWindow *>(forms->form(n)); }
    QUrl programFile(const std::string &name)
    {
        return QUrl::fromLocalFile(QString::fromStdString(programFolder.file(name)));
    }
    QPoint toolPosition() { return QPoint(mainWindow().x() + mainWindow().width() + 1, mainWindow().y()); }
};

TEST_F(LinkGroups, AddressItemsGoToTheShellByTheSelectedIndex)
{
    // One mended address, one unusable entry.
    programFolder.write("links.ini",
                        "[bookmarks]\nweather=https://weather.example/today\ntrains=not an address\n"
                        "[streams]\ncctv-news=mms://198.51.100.7/live1\n");
    startSidebar();
    LinkGroupLists &groups = mainWindow().linkGroups();
    std::vector<std::string> expected;
    // Each click hands the target at the selected index to the shell. All 8 bookmarks come first,
    // then the 9 streams.
    for (int i = 0; i < 8; ++i) {
        groups.bookmarks()->setSelectedIndex(i);
        groups.onBookmarkClicked();
        expected.push_back(i == 3 ? "https://weather.example/today" : LinkTable::kBookmarkItems[i].target);
    }
    for (int i = 0; i < 9; ++i) {
        groups.streams()->setSelectedIndex(i);
        groups.onStreamClicked();
        expected.push_back(i == 4 ? "mms://198.51.100.7/live1" : LinkTable::kStreamItems[i].target);
    }
    EXPECT_EQ(shell.opened, expected);
    EXPECT_EQ(shell.opened[4], LinkTable::kBookmarkItems[4].target) << "the unusable entry fell back";

    shell.opened.clear();
    // Indexes -1 and 10 fall outside every list. They open nothing and show neither browser
    // window.
    for (int index : {-1, 10}) {
        groups.openBookmark(index);
        groups.openStream(index);
        groups.openMagazine(index);
    }
    groups.bookmarks()->setSelectedIndex(-1);
    groups.onBookmarkClicked();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(window(5)->isVisible());
    EXPECT_FALSE(window(6)->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(LinkGroups, NoEngineUntilAWindowShowsThenTheFirstMagazineClickFollowsItsLink)
{
    programFolder.write("dianzi.htm", "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body>"
                                      "<a href='general.html'>国内综合类电子杂志</a> "
                                      "<a href='finance.html'>经济财经类电子杂志</a></body></html>");
    programFolder.write("finance.html", "<!DOCTYPE html><html><body>finance</body></html>");
    startSidebar();
    // The wait gives idle timers time to run, yet no engine process appears and no browser is
    // made.
    QTest::qWait(1500);
    EXPECT_EQ(browserProcesses(), 0) << "start-up and idle start no browser engine";
    EXPECT_EQ(window(6)->browser(), nullptr);
    EXPECT_EQ(window(6)->pageUrl(), programFile("dianzi.htm")) << "the start page waits for the first show";
    EXPECT_EQ(window(6)->height(), mainWindow().height());
    EXPECT_EQ(window(5)->height(), mainWindow().height());

    LinkGroupLists &groups = mainWindow().linkGroups();
    // Magazine 1 follows the second link of dianzi.htm, finance.html, once the start page has
    // loaded in the newly made browser.
    groups.magazines()->setSelectedIndex(1);
    groups.onMagazineClicked();
    BrowserWindow &magazine = *window(6);
    EXPECT_TRUE(magazine.isVisible());
    EXPECT_FALSE(magazine.isModal());
    EXPECT_EQ(magazine.pos(), toolPosition());
    EXPECT_EQ(magazine.width(), 420);
    ASSERT_NE(magazine.browser(), nullptr);
    // Waits up to 20 s, since the engine must start and load two pages first.
    QTest::qWaitFor([&] { return magazine.browser()->page()->url() == programFile("finance.html"); }, 20000);
    EXPECT_EQ(magazine.browser()->page()->url(), programFile("finance.html"))
        << "the click waited for the start page and followed its link";
    EXPECT_GE(browserProcesses(), 1);
}

TEST_F(LinkGroups, BookmarkPagesReuseOneModelessWindowAndTheTvPageIsModal)
{
    startSidebar();
    LinkGroupLists &groups = mainWindow().linkGroups();
    BrowserWindow &bookmarks = *window(5);
    // Bookmarks 8 and 9 open skins pages in the same window 5. Each click moves it back to
    // toolPosition, even after it was moved to (500, 500).
    for (int index : {8, 9}) {
        bookmarks.move(500, 500);
        groups.bookmarks()->setSelectedIndex(index);
        groups.onBookmarkClicked();
        EXPECT_TRUE(bookmarks.isVisible()) << index;
        EXPECT_FALSE(bookmarks.isModal()) << index;
        EXPECT_EQ(bookmarks.pos(), toolPosition()) << index;
        EXPECT_EQ(bookmarks.width(), 460) << index;
        EXPECT_EQ(bookmarks.pageUrl(), programFile(index == 8 ? "skins/1.skn" : "skins/2.skn")) << index;
    }

    QString modalName;
    QPoint modalPos;
    QUrl modalUrl;
    // Stream 9 opens a modal window. It is recorded and closed so the click handler returns.
    whenModal([&](QWidget *modal) {
        modalName = modal->objectName();
        modalPos = modal->pos();
        modalUrl = static_cast<BrowserWindow *>(modal)->pageUrl();
        modal->close();
    });
    groups.streams()->setSelectedIndex(9);
    groups.onStreamClicked();
    EXPECT_EQ(modalName, QStringLiteral("TvBrowser"));
    EXPECT_EQ(modalPos, toolPosition());
    EXPECT_EQ(modalUrl, programFile("skins/3.skn"));
    // Window 15 keeps its stored 371 by 390 size, and is hidden again once the modal window has
    // closed.
    EXPECT_EQ(window(15)->size(), QSize(371, 390)) << "its stored size";
    EXPECT_FALSE(window(15)->isVisible()) << "the handler returned when it closed";
    EXPECT_TRUE(shell.opened.empty());
}

} // namespace
