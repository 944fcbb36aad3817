/*
 * Checks how the sidebar docks against the left screen edge. First the pure rules
 * Docking::hideStep, reappliesTopmost and hiddenLeft are tested on their own, then watchPointer
 * and hideStep on the running main window over the fake window system. The fixture stops both
 * docking timers so tests call those steps by hand. It also clears the topmost requests made
 * during start-up and puts the cursor at (2, 300). cursorOver and cursorOverNothing choose which
 * window the fake system reports under the cursor.
 */
#include "app/Docking.h"
#include "AppFixture.h"

#include <QTimer>
#include <chrono>
#include <thread>

namespace {

TEST(Docking, HideStepAndTopmostFollowTheThreshold)
{
    struct Case {
        const char *name;
        int left;
        std::optional<int> hidden;
        bool topmost;
    };
    // The cases show the rule. hideStep gives -180 for every left from -204 upward and nothing at
    // -205. reappliesTopmost holds for a left of -20 or more, and not for -21 or below.
    const Case cases[] = {
        {"shown", 0, -180, true},
        {"already hidden", -180, -180, false},
        {"right edge 20 beyond the screen edge", -204, -180, false},
        {"right edge 21 beyond", -205, std::nullopt, false},
        {"left at the threshold", -20, -180, true},
        {"left one past the threshold", -21, -180, false},
        {"dragged to the right", 300, -180, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Docking::hideStep(c.left, 184), c.hidden) << c.name;
        EXPECT_EQ(Docking::reappliesTopmost(c.left), c.topmost) << c.name;
    }
    EXPECT_EQ(Docking::hiddenLeft(184), -180);
}

class DockingForm : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        programFolder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
        createForms();
        mainWindow().docking().watchTimer()->stop();
        mainWindow().docking().hideTimer()->stop();
        // Cleared so each test counts only the requests its own steps make.
        windows.topmostRequests.clear();
        windows.cursor = {2, 300};
    }

    void cursorOver(int form) { windows.windowUnderCursor = forms->form(form)->winId(); }
    void cursorOverNothing() { windows.windowUnderCursor = 0; }
};

TEST_F(DockingForm, TheMainWindowIsTheDesktopsDockedPanel)
{
    EXPECT_EQ(windows.dockWindows, std::vector<Platform::WindowId>{mainWindow().winId()});
}

TEST_F(DockingForm, CursorOverTheWindowShowsItAndKeepsItOnTop)
{
    MainWindow &window = mainWindow();
    // Starting hidden at -180, the first watch slides the window out and stops the hide timer.
    // Topmost is requested only at the second watch, because reappliesTopmost(-180) is false.
    window.move(-180, 200);
    cursorOver(1);
    window.docking().watchPointer();
    EXPECT_EQ(window.pos(), QPoint(0, 200));
    EXPECT_FALSE(window.docking().hideTimer()->isActive());
    EXPECT_TRUE(windows.topmostRequests.empty()) << "no topmost at the hidden position";
    window.docking().watchPointer();
    EXPECT_EQ(windows.topmostRequests.size(), 1u);
    EXPECT_EQ(windows.topmostRequests.back(), window.winId());
}

TEST_F(DockingForm, LeavingHidesAtTheNextHideStep)
{
    MainWindow &window = mainWindow();
    window.move(0, 200);
    cursorOverNothing();
    // With the cursor elsewhere, the watch only starts the hide timer. The first hideStep moves
    // the window to -180, and a second one leaves it there.
    window.docking().watchPointer();
    ASSERT_TRUE(window.docking().hideTimer()->isActive());
    EXPECT_EQ(window.x(), 0) << "the watch itself never hides";
    window.docking().hideStep();
    EXPECT_EQ(window.pos(), QPoint(-180, 200));
    window.docking().hideStep();
    EXPECT_EQ(window.pos(), QPoint(-180, 200));
}

TEST_F(DockingForm, AnotherWindowOfTheProgramCountsAsElsewhere)
{
    MainWindow &window = mainWindow();
    window.move(0, 200);
    cursorOver(3);
    // Form 3 is the ClipManager. A cursor over it counts as away from the sidebar, so hiding
    // starts.
    EXPECT_EQ(window.docking().windowNameAt(windows.cursor), QStringLiteral("ClipManager"));
    window.docking().watchPointer();
    EXPECT_TRUE(window.docking().hideTimer()->isActive());
}

TEST_F(DockingForm, DraggingKeepsTheLeftEdgeAtZero)
{
    MainWindow &window = mainWindow();
    cursorOver(1);
    // A window dragged right to 120 is pulled back to left 0 at the next watch, keeping its height
    // of 340.
    window.move(120, 340);
    window.docking().watchPointer();
    EXPECT_EQ(window.pos(), QPoint(0, 340));
}

TEST_F(DockingForm, AWindowMovedFarOffScreenIsLeftAloneAndNotRaised)
{
    MainWindow &window = mainWindow();
    // A left of -205 is past the range where hideStep gives a position, so the window stays put
    // and is never raised.
    window.move(-205, 200);
    cursorOverNothing();
    window.docking().watchPointer();
    window.docking().hideStep();
    EXPECT_EQ(window.x(), -205);
    EXPECT_TRUE(windows.topmostRequests.empty());
}

// Qt's idea of where a window stands can lag behind the window manager's (a window just taken in reads
// (0, 0) for a moment): the docking keeps the height the window really has.
TEST_F(DockingForm, MovesKeepTheWindowsRealHeightNotAStaleOne)
{
    MainWindow &window = mainWindow();
    window.move(0, 0);
    // realPositions plays the window manager's view. Hiding keeps its height of 285 rather than
    // Qt's stale 0.
    windows.realPositions[window.winId()] = {0, 285};
    cursorOverNothing();
    window.docking().watchPointer();
    window.docking().hideStep();
    EXPECT_EQ(window.pos(), QPoint(-180, 285));

    windows.realPositions[window.winId()] = {-180, 120};
    cursorOver(1);
    window.docking().watchPointer();
    EXPECT_EQ(window.pos(), QPoint(0, 120));
}

TEST_F(DockingForm, AWindowNotYetOnScreenIsNotMoved)
{
    MainWindow &window = mainWindow();
    window.move(548, 285);
    // While the window is reported off screen, hideStep leaves it. The first step after that hides
    // it.
    windows.offScreen.insert(window.winId());
    cursorOverNothing();
    window.docking().watchPointer();
    window.docking().hideStep();
    EXPECT_EQ(window.pos(), QPoint(548, 285));

    windows.offScreen.clear();
    window.docking().hideStep();
    EXPECT_EQ(window.pos(), QPoint(-180, 285)) << "moved at the first tick once it is on screen";
}

TEST_F(DockingForm, EnablingARunningHideTimerDoesNotRestartIt)
{
    MainWindow &window = mainWindow();
    cursorOverNothing();
    // The first watch starts the hide timer. After 25 ms a second watch must leave it running, so
    // less than 40 ms remains.
    window.docking().watchPointer();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    window.docking().watchPointer();
    EXPECT_LT(window.docking().hideTimer()->remainingTime(), 40)
        << "a restart would have set it back to 50 ms";
}

} // namespace
