// The real program on an X server of the test's own: the sidebar hides to its 4-pixel strip when the
// pointer leaves it and comes back when the pointer touches the strip.
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::string kTitle = "Lumatrel V05.04.15";

class SidebarOnX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.running());
        if (withWindowManager()) {
            windowManager = std::make_unique<ChildProcess>(
                "openbox", std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=" + xvfb.display()});
            // openbox owns the screen once it has taken the window manager selection.
            waitUntil([&] {
                return runCommand("DISPLAY=" + xvfb.display() +
                                  " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                           .find("window id") != std::string::npos;
            });
        }
        // A program folder of the test's own: the executable's folder is where settings and clips go.
        std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
        folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
        program = std::make_unique<ChildProcess>(
            folder.file("lumatrel"), std::vector<std::string>{},
            std::vector<std::string>{"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + folder.file("config"),
                                     "XDG_DATA_HOME=" + folder.file("data")});
        ASSERT_TRUE(waitUntil([&] { return geometry().value_or(X11Tools::Geometry{}).viewable; }))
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
