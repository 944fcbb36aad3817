// The memory optimizer on fake memory: its seven figures, the timer, and the tidy-up with its pie.
#include "fakes/FakeMemory.h"
#include "kit/PieGauge.h"
#include "tools/MemoryOptimizer.h"
#include "tools/MemoryTidy.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

// The fixture fills the fake memory with figures too large for 32-bit types and hands it to the
// form through services.
class MemoryOptimizerTest : public testing::Test
{
protected:
    MemoryOptimizerTest()
    {
        Platform::MemoryStatus &s = memory.memoryStatus;
        s.loadPercent = 37;
        s.totalPhysical = 64ull << 30;
        s.availablePhysical = 48ull << 30;
        s.totalPageFile = 3'221'225'472; // 3 GiB: beyond a signed 32-bit figure
        // 2147483648 is one past the signed 32-bit maximum.
        s.availablePageFile = 2'147'483'648;
        // 0x7FFFFFFFF000 prints as 140737488351232 and 0x7FFF00000000 as 140733193388032, both
        // beyond 32 bits.
        s.totalVirtual = 0x7FFFFFFFF000ull;
        s.availableVirtual = 0x7FFF00000000ull;
        services.memory = &memory;
    }

    // The form is made on first use, so a test can set the fake figures before creation, as the
    // physical-size test needs; onCreated runs once, right after construction.
    MemoryOptimizer &form()
    {
        if (!m_form) {
            m_form = std::make_unique<MemoryOptimizer>(services);
            m_form->onCreated();
        }
        return *m_form;
    }

    // Returns the text of one row's value label, creating the form if needed.
    QString value(MemoryOptimizer::Row row) { return form().valueLabels[row]->text(); }

    FakeMemory memory;
    Platform::Services services;

private:
    std::unique_ptr<MemoryOptimizer> m_form;
};

TEST_F(MemoryOptimizerTest, SevenRowsOfCaptionAndValue)
{
    MemoryOptimizer &f = form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("系统内存整理优化"));
    EXPECT_EQ(f.size(), QSize(368, 285));
    EXPECT_EQ(f.figuresFrame->geometry(), QRect(8, 32, 353, 209));
    struct Case {
        int top;
        const char *caption;
        int valueLeft;
    };
    // Each row gives its caption's top, the caption text and the left edge of its value; only the
    // load row's value sits at 103.
    const Case rows[] = {
        {16, "物理内存总量:", 106},  {40, "可用物理内存:", 106},  {65, "对换区的总量:", 106},
        {92, "可用的对换区:", 106},  {120, "虚拟内存总量:", 106}, {150, "可用虚拟内存:", 106},
        {181, "内存使用比率:", 103},
    };
    for (int row = 0; row < MemoryOptimizer::RowCount; ++row) {
        QLabel *caption = f.captionLabels[row];
        QLabel *valueLabel = f.valueLabels[row];
        EXPECT_EQ(caption->text(), QString::fromUtf8(rows[row].caption)) << row;
        EXPECT_EQ(caption->pos(), QPoint(8, rows[row].top)) << row;
        EXPECT_EQ(caption->parentWidget(), f.figuresFrame);
        EXPECT_EQ(valueLabel->pos(), QPoint(rows[row].valueLeft, rows[row].top)) << row;
        EXPECT_EQ(valueLabel->palette().color(QPalette::WindowText), QColor(Qt::blue)) << row;
        // Values use a smaller pixel font than their captions.
        EXPECT_LT(valueLabel->font().pixelSize(), caption->font().pixelSize()) << row;
    }
    EXPECT_EQ(f.pie->geometry(), QRect(198, 47, 140, 129));
    EXPECT_EQ(f.pie->parentWidget(), f.figuresFrame);
    EXPECT_EQ(f.pie->foreColor(), QColor(Qt::blue));
    EXPECT_EQ(f.pie->textColor(), QColor(Qt::red));
    EXPECT_TRUE(f.pie->font().bold());
    EXPECT_TRUE(f.pie->isHidden());
    EXPECT_EQ(f.tidyButton->text(), QStringLiteral("内存优化整理"));
    EXPECT_EQ(f.tidyButton->geometry(), QRect(45, 250, 116, 25));
    EXPECT_EQ(f.returnButton->text(), QStringLiteral("返回退出软件"));
    EXPECT_EQ(f.returnButton->geometry(), QRect(205, 250, 116, 25));
    EXPECT_EQ(f.refreshTimer->interval(), 1000);
    EXPECT_FALSE(f.refreshTimer->isActive()); // until the window is first shown
}

TEST_F(MemoryOptimizerTest, ShowingFillsEveryFigureIn64BitsAndStartsTheTimer)
{
    form().show();
    EXPECT_EQ(value(MemoryOptimizer::TotalPhysical), QStringLiteral("68719476736 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailablePhysical), QStringLiteral("51539607552 B"));
    EXPECT_EQ(value(MemoryOptimizer::TotalPageFile), QStringLiteral("3221225472 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailablePageFile), QStringLiteral("2147483648 B"));
    EXPECT_EQ(value(MemoryOptimizer::TotalVirtual), QStringLiteral("140737488351232 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailableVirtual), QStringLiteral("140733193388032 B"));
    EXPECT_EQ(value(MemoryOptimizer::MemoryLoad), QStringLiteral("37 %"));
    EXPECT_TRUE(form().refreshTimer->isActive());
}

TEST_F(MemoryOptimizerTest, EachTickRefreshesTheFourChangingFiguresOnly)
{
    form().show();
    Platform::MemoryStatus &s = memory.memoryStatus;
    s.totalPhysical = 1;
    s.availablePhysical = 2;
    s.totalPageFile = 3;
    s.availablePageFile = 4;
    s.totalVirtual = 5;
    s.availableVirtual = 6;
    s.loadPercent = 99;
    // Waiting for one more query than before the change means the timer has fired at least once.
    const int queries = memory.queries;
    QTRY_VERIFY_WITH_TIMEOUT(memory.queries > queries, 5000); // one real tick
    // The totals keep their first values while the available figures and the load follow the new
    // status.
    EXPECT_EQ(value(MemoryOptimizer::TotalPhysical), QStringLiteral("68719476736 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailablePhysical), QStringLiteral("2 B"));
    EXPECT_EQ(value(MemoryOptimizer::TotalPageFile), QStringLiteral("3221225472 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailablePageFile), QStringLiteral("4 B"));
    EXPECT_EQ(value(MemoryOptimizer::TotalVirtual), QStringLiteral("140737488351232 B"));
    EXPECT_EQ(value(MemoryOptimizer::AvailableVirtual), QStringLiteral("6 B"));
    EXPECT_EQ(value(MemoryOptimizer::MemoryLoad), QStringLiteral("99 %"));
}

TEST_F(MemoryOptimizerTest, ThePhysicalSizeIsTakenAtCreation)
{
    // 267911168 bytes are 255.5 MiB and give 256, so the size is not cut down to 255.
    memory.memoryStatus.totalPhysical = 267'911'168;
    EXPECT_EQ(form().physicalMebibytes(), 256);
    // A later change followed by showing does not alter the size: it was read once, at creation.
    memory.memoryStatus.totalPhysical = 8ull << 30;
    form().show();
    EXPECT_EQ(form().physicalMebibytes(), 256);
}

// Each case gives a machine size, the pie's maximum during the run, and its progress and percent
// at the end.
struct RunCase {
    std::uint64_t totalPhysical;
    std::int64_t maximum;
    std::int64_t endProgress;
    int endPercent;
};

class MemoryOptimizerRun : public MemoryOptimizerTest, public testing::WithParamInterface<RunCase>
{
};

TEST_P(MemoryOptimizerRun, ThePieCountsEveryCommitAndReleaseAndIsHiddenAfterwards)
{
    const RunCase c = GetParam();
    memory.memoryStatus.totalPhysical = c.totalPhysical;
    memory.memoryStatus.availablePhysical = c.totalPhysical;
    form().show();

    // Seen from inside the run, through its message processing: a second click there starts nothing.
    bool pieShown = false;
    // These start values fail the checks if the callback never runs: timerRan is true, pieShown
    // false and the commit count -1.
    bool timerRan = true;
    std::int64_t maximum = 0;
    int commitsAtSecondClick = -1;
    // A zero-delay timer fires only when events are processed, which happens during the click's
    // run, so the callback sees the run from inside.
    QTimer::singleShot(0, &form(), [&] {
        pieShown = form().pie->isVisible();
        timerRan = form().refreshTimer->isActive();
        maximum = form().pie->MaxValue();
        commitsAtSecondClick = memory.commits;
        form().tidyButton->click();
    });
    form().tidyButton->click();

    EXPECT_TRUE(pieShown);
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_GE(commitsAtSecondClick, 1);
    // Each region gives one commit step and one release step, so the commit count is half the
    // final progress; a second run would double it.
    EXPECT_EQ(memory.commits, c.endProgress / 2); // one run only
    EXPECT_EQ(form().pie->Progress(), c.endProgress);
    // In the 2 GiB case 2048 of 4098 is 49.98 %, shown as 49, so the percent is rounded down.
    EXPECT_EQ(form().pie->percentDone(), c.endPercent);
    EXPECT_TRUE(form().pie->isHidden());
    EXPECT_TRUE(form().refreshTimer->isActive());
    // Every region is given back and the tidy-up no longer counts as busy.
    EXPECT_TRUE(memory.held.empty());
    EXPECT_FALSE(MemoryTidy::busy());
}

INSTANTIATE_TEST_SUITE_P(Machines, MemoryOptimizerRun,
                         testing::Values(RunCase{267'911'168, 512, 512, 100}, // 255.5 MiB: the pie fills up
                                         RunCase{2048 * MiB, 4098, 2048, 49}, // 2 GiB: about half
                                         RunCase{100 * MiB, 202, 202, 100}));

TEST_F(MemoryOptimizerTest, ARunThatCannotCommitEverythingStillReleasesAll)
{
    memory.memoryStatus.totalPhysical = 200 * MiB;
    memory.memoryStatus.availablePhysical = 200 * MiB;
    // The fake stops committing after 50 regions. The run still releases all 50, and the pie ends
    // at 100, two steps per region.
    memory.regionsBeforeFailure = 50;
    form().show();
    form().tidyButton->click();
    EXPECT_EQ(memory.commits, 50);
    EXPECT_EQ(memory.releases, 50);
    EXPECT_EQ(form().pie->Progress(), 100);
    EXPECT_TRUE(form().pie->isHidden());
}

TEST_F(MemoryOptimizerTest, EscapeAndTheReturnButtonCloseTheWindowOnly)
{
    form().show();
    form().activateWindow();
    // Waiting for activation makes sure the Escape key reaches this window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_Escape);
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(form().refreshTimer->isActive()); // it goes on while hidden
    form().show();
    // The return button hides the window as well.
    form().returnButton->click();
    EXPECT_FALSE(form().isVisible());
}

} // namespace
