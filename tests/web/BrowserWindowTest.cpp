/*
 * Drives the bookmarks and TV browser windows on a real web engine over pages written to a
 * temporary folder. A fake shell records what is sent outside the window, and a fake registry
 * holds the context-menu restriction. Each test shows a window through showOn, which waits for
 * pageLoaded. It then inspects the page through evaluate, or calls clickLinksByCaption and waits
 * for linksClicked. The tests cover which matching links are followed and where they open, the
 * scroll bars hidden by the bookmarks window but kept by the TV window, and the restriction value.
 */
#include "fakes/FakeRegistry.h"
#include "fakes/FakeShell.h"
#include "support/TempFolder.h"
#include "web/BookmarksBrowser.h"
#include "web/TvBrowser.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Browser windows on a real engine over pages of a temporary folder.
class BrowserWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        // Root runs the engine only without its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        services.shell = &shell;
        services.registry = &registry;
    }

    QUrl fileUrl(const std::string &name)
    {
        return QUrl::fromLocalFile(QString::fromStdString(pages.file(name)));
    }

    // Shows the window (starting its engine) on `page` and waits until it has loaded.
    void showOn(BrowserWindow &window, const std::string &page)
    {
        // The spy is created before navigating and showing, so a load that ends quickly is still
        // caught.
        QSignalSpy loaded(&window, &BrowserWindow::pageLoaded);
        window.navigate(fileUrl(page));
        window.show();
        // Thirty seconds, because the first show also starts the engine.
        ASSERT_TRUE(loaded.wait(30000)) << page;
    }

    static QVariant evaluate(BrowserWindow &window, const QString &script)
    {
        QVariant result;
        bool done = false;
        QEventLoop loop;
        // runJavaScript answers asynchronously; the callback stores the value, marks it done and
        // leaves the loop.
        window.browser()->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
            loop.quit();
        });
        // If no answer comes, this timer leaves the loop after ten seconds, and the result stays
        // an invalid QVariant.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // The loop is entered only if the callback has not already run, so an early answer does
        // not wait for the timer.
        if (!done)
            loop.exec();
        return result;
    }

    // The body's overflow of the page and of its frame.
    static QString overflows(BrowserWindow &window)
    {
        // Gives, for example, "hidden hidden / hidden hidden": the page body's overflow, then the
        // first frame's, or "no frame" when there is none.
        return evaluate(window,
                        QStringLiteral("(function () {"
                                       "  var s = getComputedStyle(document.body);"
                                       "  var f = document.querySelector('iframe');"
                                       "  var fs = f ? getComputedStyle(f.contentDocument.body) : null;"
                                       "  return s.overflowX + ' ' + s.overflowY + ' / ' +"
                                       "         (fs ? fs.overflowX + ' ' + fs.overflowY : 'no frame');"
                                       "})()"))
            .toString();
    }

    TempFolder pages;
    FakeShell shell;
    FakeRegistry registry;
    Platform::Services services;
};

// A page larger than the window both ways, a frame whose content is larger than the frame, and a
// "next" link to a second copy, so hiding can be checked again after navigation.
const std::string kTallPage =
    "<!DOCTYPE html><html><body style='margin:0'>"
    "<div style='width:2000px;height:3000px'>tall</div>"
    "<iframe srcdoc=\"<body><div style='height:2000px;width:1500px'>x</div></body>\" "
    "style='width:200px;height:100px'></iframe>"
    "<a href='tall2.html'>next</a></body></html>";

TEST_F(BrowserWindows, ClickByCaptionFollowsEveryExactMatchInDocumentOrder)
{
    pages.write("links.html",
                "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body><ul>"
                "<li>※ <a href='http://first.test/' target='_blank'>国内综合类电子杂志</a></li>"
                "<li>※ <a href='http://padded.test/' target='_blank'> 国内综合类电子杂志 </a></li>"
                "<li>※ <a href='http://longer.test/' target='_blank'>国内综合类电子杂志大全</a></li>"
                "<li><map name='m'><area shape='rect' coords='0,0,5,5' href='http://area.test/' "
                "target='_blank' alt='x'></map></li>"
                "<li>※ <a href='http://second.test/' target='_blank'>国内综合类电子杂志</a></li>"
                "<li>※ <a href='mms://198.51.100.7/live1'>中央电视台新闻频道</a></li>"
                "<li>※ <a href='next.html'>港澳台地区电子杂志</a></li>"
                "</ul></body></html>");
    pages.write("next.html", "<!DOCTYPE html><html><head><title>next</title></head><body>next</body></html>");
    BookmarksBrowser window(services);
    showOn(window, "links.html");

    QSignalSpy clicked(&window, &BrowserWindow::linksClicked);
    // Only the two anchors whose text equals the caption exactly count. The padded text, the
    // longer text and the image-map area are skipped, so linksClicked carries 2.
    window.clickLinksByCaption(QStringLiteral("国内综合类电子杂志"));
    ASSERT_TRUE(clicked.wait(10000));
    EXPECT_EQ(clicked.takeFirst().value(0).toInt(), 2);
    // The new-window links reach the shell asynchronously, so the test waits for two before
    // comparing the list in document order.
    QTest::qWaitFor([&] { return shell.opened.size() >= 2; }, 10000);
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://first.test/", "http://second.test/"}))
        << "new windows go to the user's browser; padded and longer texts do not match";

    // A caption with no match still emits linksClicked, with a count of 0.
    window.clickLinksByCaption(QStringLiteral("没有这个栏目"));
    ASSERT_TRUE(clicked.wait(10000));
    EXPECT_EQ(clicked.takeFirst().value(0).toInt(), 0);

    // The mms link goes to the shell, and the window's own page stays where it was.
    window.clickLinksByCaption(QStringLiteral("中央电视台新闻频道"));
    ASSERT_TRUE(clicked.wait(10000));
    QTest::qWaitFor([&] { return shell.opened.size() >= 3; }, 10000);
    ASSERT_EQ(shell.opened.size(), 3u);
    EXPECT_EQ(shell.opened.back(), "mms://198.51.100.7/live1") << "a stream goes to the desktop's player";
    EXPECT_EQ(window.pageUrl().toString().toStdString(), fileUrl("links.html").toString().toStdString());

    // A plain relative link loads in the window itself, and the shell receives nothing new.
    window.clickLinksByCaption(QStringLiteral("港澳台地区电子杂志"));
    QTest::qWaitFor([&] { return window.browser()->page()->url() == fileUrl("next.html"); }, 10000);
    EXPECT_EQ(window.browser()->page()->url().toString().toStdString(),
              fileUrl("next.html").toString().toStdString())
        << "a plain link is followed in the window";
    EXPECT_EQ(shell.opened.size(), 3u);
}

TEST_F(BrowserWindows, BookmarksWindowHidesScrollBarsAfterEveryLoadTvWindowKeepsThem)
{
    pages.write("tall.html", kTallPage);
    pages.write("tall2.html", kTallPage);
    BookmarksBrowser bookmarks(services);
    showOn(bookmarks, "tall.html");
    EXPECT_EQ(overflows(bookmarks), QStringLiteral("hidden hidden / hidden hidden"));
    // innerWidth minus clientWidth is the width a vertical scroll bar takes; 0 means there is
    // none.
    EXPECT_EQ(evaluate(bookmarks, QStringLiteral("window.innerWidth - document.documentElement.clientWidth")),
              0)
        << "no vertical scroll bar";

    QSignalSpy loaded(&bookmarks, &BrowserWindow::pageLoaded);
    // Following the "next" link gives a fresh load, after which the hiding must be applied again.
    bookmarks.clickLinksByCaption(QStringLiteral("next"));
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(bookmarks.browser()->page()->url().toString().toStdString(),
              fileUrl("tall2.html").toString().toStdString());
    EXPECT_EQ(overflows(bookmarks), QStringLiteral("hidden hidden / hidden hidden"))
        << "after navigation too";

    TvBrowser tv(services);
    showOn(tv, "tall.html");
    EXPECT_EQ(overflows(tv), QStringLiteral("visible visible / visible visible"));
    EXPECT_GT(
        evaluate(tv, QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0)
        << "a vertical scroll bar";
    EXPECT_EQ(tv.browser()->geometry(), QRect(8, 32, 353, 351));
    EXPECT_EQ(bookmarks.browser()->geometry(), QRect(4, 30, 452, 420));
}

TEST_F(BrowserWindows, NoDocumentYetIsAQuietSkipAndTheRestrictionHidesTheContextMenu)
{
    TvBrowser window(services);
    QSignalSpy clicked(&window, &BrowserWindow::linksClicked);
    window.clickLinksByCaption(QStringLiteral("x"));
    // Before the first show there is no engine, so the click is skipped without a signal or an
    // opened link.
    EXPECT_EQ(window.browser(), nullptr) << "the engine waits for the first show";
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(shell.opened.empty());

    const std::string key = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
    EXPECT_TRUE(window.contextMenuAllowed());
    registry.openKey(Platform::RegistryRoot::CurrentUser, key, true);
    // Only the value 1 forbids the menu; 0 and 2 allow it. Returning to 1 forbids it again, so the
    // value is read anew on each call.
    for (const auto &[value, allowed] :
         {std::pair{1u, false}, std::pair{0u, true}, std::pair{1u, false}, std::pair{2u, true}}) {
        registry.setValue(Platform::RegistryRoot::CurrentUser, key, "NoBrowserContextMenu",
                          Platform::RegistryValue::numberValue(value));
        EXPECT_EQ(window.contextMenuAllowed(), allowed) << value;
    }
}

} // namespace
