// The real program on an X server of the test's own: the sidebar hides to its 4-pixel strip when the
// pointer leaves it and comes back when the pointer touches the strip.
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

const std::string kTitle = "Lumatrel V05.04.15";
constexpr int kScreenHeight = 1024;
constexpr int kSidebarHeight = 453;

// openbox on a display, owning the screen once it has taken the window manager selection.
std::unique_ptr<ChildProcess> startOpenbox(const std::string &display)
{
    auto windowManager = std::make_unique<ChildProcess>("openbox", std::vector<std::string>{},
                                                        std::vector<std::string>{"DISPLAY=" + display});
    waitUntil([&] {
        return runCommand("DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                   .find("window id") != std::string::npos;
    });
    return windowManager;
}

// The real program from a program folder of the test's own: the executable's folder is where settings and
// clips go.
std::unique_ptr<ChildProcess> startProgram(const std::string &display, TempFolder &folder)
{
    if (!std::filesystem::exists(folder.file("lumatrel")))
        std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
    folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
    return std::make_unique<ChildProcess>(folder.file("lumatrel"), std::vector<std::string>{},
                                          std::vector<std::string>{"DISPLAY=" + display,
                                                                   "QT_QPA_PLATFORM=xcb",
                                                                   "XDG_CONFIG_HOME=" + folder.file("config"),
                                                                   "XDG_DATA_HOME=" + folder.file("data")});
}

bool sidebarViewable(const std::string &display)
{
    return X11Tools::windowGeometry(display, kTitle).value_or(X11Tools::Geometry{}).viewable;
}

class SidebarOnX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.running());
        if (withWindowManager())
            windowManager = startOpenbox(xvfb.display());
        program = startProgram(xvfb.display(), folder);
        ASSERT_TRUE(waitUntil([&] { return sidebarViewable(xvfb.display()); }))
            << "the sidebar never appeared";
    }

    std::optional<X11Tools::Geometry> geometry() { return X11Tools::windowGeometry(xvfb.display(), kTitle); }
    int left() { return geometry().value_or(X11Tools::Geometry{-9999}).x; }
    void pointerTo(int x, int y)
    {
        X11Tools::xdotool(xvfb.display(), "mousemove " + std::to_string(x) + " " + std::to_string(y));
    }
    bool leftBecomes(int expected, int timeoutMs = 3000)
    {
        return waitUntil([&] { return left() == expected; }, timeoutMs);
    }

    virtual bool withWindowManager() const { return false; }

    XvfbServer xvfb;
    TempFolder folder;
    std::unique_ptr<ChildProcess> windowManager;
    std::unique_ptr<ChildProcess> program;
};

// The same desktop with a real window manager, which refuses positions fully off screen and keeps its own
// stacking: the sidebar must still stand at -180 and come back.
class SidebarUnderAWindowManager : public SidebarOnX11
{
protected:
    bool withWindowManager() const override { return true; }

    // The window manager's names of the program's visible windows (_NET_WM_NAME, what a title bar or a task
    // list shows).
    std::vector<std::string> shownTitles()
    {
        std::vector<std::string> titles;
        const std::string ids = runCommand("DISPLAY=" + xvfb.display() +
                                           " xdotool search --onlyvisible --class lumatrel 2>/dev/null");
        std::istringstream lines(ids);
        std::string id;
        while (lines >> id) {
            const std::string out = runCommand("DISPLAY=" + xvfb.display() + " LC_ALL=C.UTF-8 xprop -id " +
                                               id + " _NET_WM_NAME 2>/dev/null");
            const auto open = out.find('"');
            const auto close = out.rfind('"');
            if (open != std::string::npos && close > open)
                titles.push_back(out.substr(open + 1, close - open - 1));
        }
        return titles;
    }
    bool titleShown(const std::string &title)
    {
        const auto titles = shownTitles();
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }
};

TEST_F(SidebarOnX11, HidesToTheStripAndComesBackWhenTheStripIsTouched)
{
    pointerTo(700, 700);
    ASSERT_TRUE(leftBecomes(-180)) << "left is " << left();
    const int middle = geometry()->y + 200;

    pointerTo(4, middle);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(left(), -180) << "x = 4 is beside the strip";

    for (int x : {3, 0}) {
        pointerTo(x, middle);
        EXPECT_TRUE(leftBecomes(0)) << "pointer at x = " << x << ", left is " << left();
        pointerTo(700, middle);
        EXPECT_TRUE(leftBecomes(-180)) << "left is " << left();
    }
}

TEST_F(SidebarUnderAWindowManager, HidesAndComesBackAsWithoutOne)
{
    pointerTo(700, 700);
    ASSERT_TRUE(leftBecomes(-180)) << "left is " << left();
    const int middle = geometry()->y + 200;
    pointerTo(2, middle);
    EXPECT_TRUE(leftBecomes(0)) << "left is " << left();
    pointerTo(700, middle);
    EXPECT_TRUE(leftBecomes(-180)) << "left is " << left();
}

// Each start is a new desktop whose window manager has just come up, the moment the program's first moves
// race with the window manager taking the window in.
TEST(SidebarStartUnderAWindowManager, StandsCentredVerticallyAtTheEdgeOnEveryStart)
{
    constexpr int kStarts = 12;
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        XvfbServer xvfb;
        ASSERT_TRUE(xvfb.running());
        const auto windowManager = startOpenbox(xvfb.display());
        TempFolder folder;
        const auto program = startProgram(xvfb.display(), folder);
        ASSERT_TRUE(waitUntil([&] { return sidebarViewable(xvfb.display()); }));
        X11Tools::xdotool(xvfb.display(), "mousemove 700 700");
        ASSERT_TRUE(waitUntil(
            [&] {
                return X11Tools::windowGeometry(xvfb.display(), kTitle).value_or(X11Tools::Geometry{}).x ==
                       -180;
            },
            3000));
        // Let any late move show itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto geometry = X11Tools::windowGeometry(xvfb.display(), kTitle);
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->y, (kScreenHeight - kSidebarHeight) / 2);
        EXPECT_EQ(geometry->x, -180);
    }
}

TEST_F(SidebarUnderAWindowManager, WindowTitlesAreExactlyThePrograms)
{
    ASSERT_TRUE(waitUntil([&] { return titleShown(kTitle); }, 3000))
        << "the sidebar's title on the desktop is not \"" << kTitle << '"';

    // The contact item of the context menu asks a confirmation first.
    const int middle = geometry()->y + 300;
    pointerTo(2, middle);
    ASSERT_TRUE(leftBecomes(0));
    pointerTo(90, middle);
    X11Tools::xdotool(xvfb.display(), "click 3");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    X11Tools::xdotool(xvfb.display(), "key Down Down Return");
    EXPECT_TRUE(waitUntil([&] { return titleShown("确认"); }, 3000)) << [&] {
        std::string seen;
        for (const auto &title : shownTitles())
            seen += " \"" + title + '"';
        return "titles:" + seen;
    }();

    // "否[&N]": the letter alone answers the box.
    X11Tools::xdotool(xvfb.display(), "key n");
    EXPECT_TRUE(waitUntil([&] { return !titleShown("确认"); }, 3000)) << "the box is still open";
}

TEST_F(SidebarOnX11, RightClickOpensTheMenuJustRightOfTheSidebar)
{
    const int middle = geometry()->y + 300;
    pointerTo(2, middle);
    ASSERT_TRUE(leftBecomes(0));
    pointerTo(90, middle);
    X11Tools::xdotool(xvfb.display(), "click 3");
    auto menuAt185 = [&] {
        for (const auto &w : X11Tools::visibleWindowsOf(xvfb.display(), "lumatrel")) {
            if (w.x == 185 && w.y == middle)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(menuAt185, 3000)) << "no menu window at (185, " << middle << ")";
    X11Tools::xdotool(xvfb.display(), "key Escape");
}

TEST_F(SidebarOnX11, EndsNormallyOnSigtermAndWritesItsSettings)
{
    EXPECT_EQ(program->stop(SIGTERM), 0);
    const std::string settings = folder.read("setup.ini");
    EXPECT_NE(settings.find("[hotkey]\r\n0=\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("clip")));
}

} // namespace
