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
        mainForm().Timer1->stop();
        mainForm().Timer2->stop();
        windows.topmostRequests.clear();
        windows.cursor = {2, 300};
    }

    void cursorOver(int form) { windows.windowUnderCursor = forms->form(form)->winId(); }
    void cursorOverNothing() { windows.windowUnderCursor = 0; }
};

TEST_F(DockingForm, TheMainWindowIsTheDesktopsDockedPanel)
{
    EXPECT_EQ(windows.dockWindows, std::vector<Platform::WindowId>{mainForm().winId()});
}

TEST_F(DockingForm, CursorOverTheWindowShowsItAndKeepsItOnTop)
{
    MainWindow &form = mainForm();
    form.move(-180, 200);
    cursorOver(1);
    form.Timer1Timer();
    EXPECT_EQ(form.pos(), QPoint(0, 200));
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(windows.topmostRequests.empty()) << "no topmost at the hidden position";
    form.Timer1Timer();
    EXPECT_EQ(windows.topmostRequests.size(), 1u);
    EXPECT_EQ(windows.topmostRequests.back(), form.winId());
}

TEST_F(DockingForm, LeavingHidesAtTheNextHideStep)
{
    MainWindow &form = mainForm();
    form.move(0, 200);
    cursorOverNothing();
    form.Timer1Timer();
    ASSERT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.x(), 0) << "the watch itself never hides";
    form.Timer2Timer();
    EXPECT_EQ(form.pos(), QPoint(-180, 200));
    form.Timer2Timer();
    EXPECT_EQ(form.pos(), QPoint(-180, 200));
}

TEST_F(DockingForm, AnotherWindowOfTheProgramCountsAsElsewhere)
{
    MainWindow &form = mainForm();
    form.move(0, 200);
    cursorOver(3);
    EXPECT_EQ(form.TopFormNameAt(windows.cursor), QStringLiteral("ClipManager"));
    form.Timer1Timer();
    EXPECT_TRUE(form.Timer2->isActive());
}

TEST_F(DockingForm, DraggingKeepsTheLeftEdgeAtZero)
{
    MainWindow &form = mainForm();
    cursorOver(1);
    form.move(120, 340);
    form.Timer1Timer();
    EXPECT_EQ(form.pos(), QPoint(0, 340));
}

TEST_F(DockingForm, AWindowMovedFarOffScreenIsLeftAloneAndNotRaised)
{
    MainWindow &form = mainForm();
    form.move(-205, 200);
    cursorOverNothing();
    form.Timer1Timer();
    form.Timer2Timer();
    EXPECT_EQ(form.x(), -205);
    EXPECT_TRUE(windows.topmostRequests.empty());
}

TEST_F(DockingForm, EnablingARunningHideTimerDoesNotRestartIt)
{
    MainWindow &form = mainForm();
    cursorOverNothing();
    form.Timer1Timer();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    form.Timer1Timer();
    EXPECT_LT(form.Timer2->remainingTime(), 40) << "a restart would have set it back to 50 ms";
}

} // namespace
