// The process cleaner on a fake process table: the list, the kill at once and after a delay, the waiting
// state.
#include "fakes/FakeProcesses.h"
#include "kit/QtText.h"
#include "tools/ProcessCleaner.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fixture is eight fake processes, three of them "bash" in two letter cases and one with a
// non-ASCII name, behind a services set that points at the fake table.
class ProcessCleanerTest : public testing::Test
{
protected:
    ProcessCleanerTest()
    {
        processes.add(1, "systemd");
        processes.add(310, "bash");
        processes.add(311, "Xorg");
        processes.add(312, "Bash");
        // The name is stored as ANSI bytes, as the cleaner's lines hold it, not as UTF-8.
        processes.add(313, Ansi::fromUtf8("文件管理器"));
        processes.add(314, "bash");
        processes.add(315, "apt");
        processes.add(316, "xterm");
        services.processes = &processes;
    }

    // The window as the program makes it: built, then its creation handler.
    ProcessCleaner &form()
    {
        // The window is built on first use only, so a test can change the fake (snapshotsWork,
        // unkillable, running, services.processes) before the window takes its first snapshot.
        if (!m_form) {
            m_form = std::make_unique<ProcessCleaner>(services);
            m_form->onCreated();
        }
        return *m_form;
    }

    // The list's QStrings come back as UTF-8, so the non-ASCII line compares against a UTF-8
    // literal here.
    std::vector<std::string> shownLines()
    {
        std::vector<std::string> texts;
        for (int row = 0; row < form().taskList->count(); ++row)
            texts.push_back(form().taskList->item(row)->text().toStdString());
        return texts;
    }

    // occurrence picks among equal lines; because of &&, it is only decremented on a matching row,
    // so select("bash", 1) selects the second exact "bash" row.
    void select(const std::string &utf8Line, int occurrence = 0)
    {
        for (int row = 0; row < form().taskList->count(); ++row) {
            if (form().taskList->item(row)->text().toStdString() == utf8Line && occurrence-- == 0) {
                form().taskList->setCurrentRow(row);
                return;
            }
        }
        // FAIL() returns from this helper only; the test carries on with the selection unchanged.
        FAIL() << "no line " << utf8Line;
    }

    FakeProcesses processes;
    Platform::Services services;

private:
    std::unique_ptr<ProcessCleaner> m_form;
};

TEST_F(ProcessCleanerTest, ControlsStandWhereTheyShould)
{
    ProcessCleaner &f = form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("系统加载进程清理"));
    EXPECT_EQ(f.size(), QSize(348, 345));
    struct Case {
        QWidget *control;
        QRect geometry;
        QString text;
    };
    const Case cases[] = {
        {f.refreshButton, {11, 36, 78, 28}, QStringLiteral("刷新显示")},
        {f.endButton, {11, 76, 78, 28}, QStringLiteral("终止程序")},
        {f.returnButton, {11, 124, 78, 28}, QStringLiteral("返回窗体")},
        {f.taskList, {104, 32, 233, 305}, {}},
        {f.delayFrame, {11, 160, 78, 177}, QStringLiteral("延迟时间")},
        {f.delaySlider, {16, 25, 40, 128}, {}},
    };
    // qobject_cast gives null for the list, frame and slider, so only the tool buttons get the
    // text, raise and cursor checks; the slider's rectangle is relative to delayFrame, its parent.
    for (const Case &c : cases) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
        if (auto *button = qobject_cast<QToolButton *>(c.control)) {
            EXPECT_EQ(button->text(), c.text);
            EXPECT_TRUE(button->autoRaise());
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    EXPECT_EQ(f.delayFrame->title(), QStringLiteral("延迟时间"));
    EXPECT_EQ(f.delaySlider->parentWidget(), f.delayFrame);
    EXPECT_EQ(f.delaySlider->minimum(), 0);
    EXPECT_EQ(f.delaySlider->maximum(), 10);
    EXPECT_EQ(f.delaySlider->value(), 0);
    EXPECT_EQ(f.delaySlider->orientation(), Qt::Vertical);
    EXPECT_TRUE(f.delaySlider->invertedAppearance()); // 0 at the top
    EXPECT_EQ(f.delaySlider->tickPosition(), QSlider::TicksLeft);
    EXPECT_EQ(f.delaySlider->tickInterval(), 1);
    EXPECT_EQ(f.delayLabel->text(), QStringLiteral("00秒"));
    EXPECT_EQ(f.delayLabel->pos(), QPoint(22, 158));
    EXPECT_EQ(f.delayLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(f.taskList->palette().color(QPalette::Base), QColor(Qt::white));
    // With the delay at 0 the timer interval is 0 too.
    EXPECT_EQ(f.delayTimer->interval(), 0);
    EXPECT_FALSE(f.isWaiting());
}

TEST_F(ProcessCleanerTest, TheListIsSortedIgnoringCaseWithTheFirstLineSelectedAndHinted)
{
    // Case is ignored in the sort, and on a tie "Bash" comes before "bash"; the non-ASCII name
    // sorts after all ASCII ones.
    const std::vector<std::string> expected = {"apt",     "Bash", "bash",  "bash",
                                               "systemd", "Xorg", "xterm", "文件管理器"};
    EXPECT_EQ(shownLines(), expected);
    // Building the window takes exactly one snapshot.
    EXPECT_EQ(processes.snapshots, 1);
    EXPECT_EQ(form().selectedLine(), 0);
    EXPECT_EQ(form().taskList->toolTip(), QStringLiteral("apt"));
    // The ANSI text rides with each line.
    EXPECT_EQ(form().lines().back(), Ansi::fromUtf8("文件管理器"));
}

TEST_F(ProcessCleanerTest, TheHintFollowsTheSelectedLine)
{
    select("Xorg");
    QListWidget *list = form().taskList;
    // Row 6 of the sorted list is "xterm"; the Up key then moves to row 5, "Xorg", showing the
    // hint follows both mouse and keyboard selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(6)).center());
    EXPECT_EQ(list->toolTip(), QStringLiteral("xterm"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Xorg"));
}

TEST_F(ProcessCleanerTest, EndingOneOfSeveralLinesEndsEveryProcessOfItButRemovesOnlyThatLine)
{
    // The second "bash" line, row 3 of the sorted list.
    select("bash", 1);
    form().endButton->click();
    // Every process whose name matches with case ignored is ended, "Bash" (312) included, in table
    // order.
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{310, 312, 314}));
    // Only the selected line is removed: "Bash" and the other "bash" line stay until a refresh,
    // and the selection returns to the first line.
    EXPECT_EQ(shownLines(),
              (std::vector<std::string>{"apt", "Bash", "bash", "systemd", "Xorg", "xterm", "文件管理器"}));
    EXPECT_EQ(form().selectedLine(), 0);
    EXPECT_EQ(form().taskList->toolTip(), QStringLiteral("apt"));
    EXPECT_FALSE(form().isWaiting());

    form().refreshButton->click();
    // The refresh takes a new snapshot, in which the three ended processes are gone.
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"apt", "systemd", "Xorg", "xterm", "文件管理器"}));
}

TEST_F(ProcessCleanerTest, AProcessThatSurvivesLosesItsLineUntilTheNextRefresh)
{
    processes.unkillable = {315};
    // The line is removed even though process 315 survives; the refresh then lists it again
    // because it is still running.
    form().endButton->click(); // "apt", the first line
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{315}));
    EXPECT_EQ(form().lines().front(), "Bash");
    form().refreshButton->click();
    EXPECT_EQ(form().lines().front(), "apt");
}

TEST_F(ProcessCleanerTest, TheSliderSetsTheDelayAndItsLabel)
{
    for (int seconds : {3, 10, 1, 0}) {
        form().delaySlider->setValue(seconds);
        EXPECT_EQ(form().delayLabel->text(), QString::number(seconds) + QStringLiteral("秒"));
        // The interval is the slider value in milliseconds, 3 giving 3000.
        EXPECT_EQ(form().delayTimer->interval(), seconds * 1000);
    }
}

TEST_F(ProcessCleanerTest, ADelayedKillEndsTheLineSelectedWhenTheWaitIsOver)
{
    form().delaySlider->setValue(3);
    select("xterm");
    form().endButton->click();
    EXPECT_TRUE(form().isWaiting());
    EXPECT_EQ(form().delayTimer->interval(), 3000);
    EXPECT_TRUE(form().delayTimer->isSingleShot());
    EXPECT_FALSE(form().delaySlider->isEnabled());
    // While waiting only the slider and the end button are off; the list, refresh and return stay
    // usable.
    EXPECT_FALSE(form().endButton->isEnabled());
    EXPECT_TRUE(form().refreshButton->isEnabled());
    EXPECT_TRUE(form().returnButton->isEnabled());
    EXPECT_TRUE(form().taskList->isEnabled());
    EXPECT_TRUE(processes.terminated.empty());

    // The user picks another line while waiting; the timer's expiry is played here.
    select("Xorg");
    // delayExpired is called in place of the timer; the line ended is the one selected at expiry,
    // "Xorg" (311), not "xterm", selected at the click.
    form().delayExpired();
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{311}));
    EXPECT_FALSE(form().isWaiting());
    EXPECT_TRUE(form().delaySlider->isEnabled());
    EXPECT_TRUE(form().endButton->isEnabled());
    // After the delayed kill the selection returns to the first line.
    EXPECT_EQ(form().selectedLine(), 0);
    const std::vector<AnsiString> left = form().lines();
    EXPECT_EQ(std::count(left.begin(), left.end(), "Xorg"), 0);
    EXPECT_EQ(form().delaySlider->value(), 3); // the delay stays for the next kill
}

TEST_F(ProcessCleanerTest, ARefreshDuringTheWaitMakesTheFirstLineTheOneToEnd)
{
    form().delaySlider->setValue(5);
    select("xterm");
    form().endButton->click();
    // A refresh resets the selection to the first line, "apt" (315), so that is the one ended at
    // expiry.
    form().refreshButton->click();
    form().delayExpired();
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{315})); // "apt"
}

TEST_F(ProcessCleanerTest, TheTimerEndsTheWaitByItself)
{
    form().delaySlider->setValue(1);
    select("systemd");
    form().endButton->click();
    ASSERT_TRUE(form().isWaiting());
    // This test uses the real single-shot timer with a 1 s delay, polled for up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!form().isWaiting(), 10000);
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(form().endButton->isEnabled());
}

TEST_F(ProcessCleanerTest, ClosingTheWindowEndsThePendingKill)
{
    form().show();
    form().delaySlider->setValue(1);
    form().endButton->click();
    ASSERT_TRUE(form().isWaiting());
    // Returning hides the window and cancels the wait; waiting 1.3 s, past the 1 s delay, shows
    // that no kill fires afterwards.
    form().returnButton->click();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(form().isWaiting());
    QTest::qWait(1300);
    EXPECT_TRUE(processes.terminated.empty());
}

TEST_F(ProcessCleanerTest, WithoutASnapshotTheListStaysEmptyAndAKillDoesNothing)
{
    // With snapshots failing, the list is empty, no line is selected (-1) and the hint is empty.
    processes.snapshotsWork = false;
    EXPECT_EQ(form().taskList->count(), 0);
    EXPECT_EQ(form().selectedLine(), -1);
    EXPECT_EQ(form().taskList->toolTip(), QString());
    // Neither the immediate kill nor the 2 s delayed one ends anything, and the window is not left
    // waiting.
    form().endButton->click();
    form().delaySlider->setValue(2);
    form().endButton->click();
    form().delayExpired();
    EXPECT_FALSE(form().isWaiting());
    EXPECT_TRUE(processes.terminated.empty());
}

TEST_F(ProcessCleanerTest, KillingTheLastLinesLeavesAnEmptyListWithNothingSelected)
{
    // Keeping the first two entries added leaves "systemd" (1) and "bash" (310), which sort as
    // "bash", "systemd".
    processes.running.resize(2); // "systemd", "bash"
    form().endButton->click();
    form().endButton->click();
    EXPECT_EQ(form().taskList->count(), 0);
    EXPECT_EQ(form().taskList->toolTip(), QString());
    // The third click, on the empty list, ends nothing: only 310 and then 1 were terminated.
    form().endButton->click();
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{310, 1}));
}

TEST_F(ProcessCleanerTest, NoProcessesServiceNoList)
{
    // With no processes service the list stays empty and the end button has nothing to act on.
    services.processes = nullptr;
    EXPECT_EQ(form().taskList->count(), 0);
    form().endButton->click();
    EXPECT_EQ(form().taskList->count(), 0);
}

} // namespace
