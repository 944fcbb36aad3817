// The kit's pie gauge as the memory optimizer uses it: progress kept within its range, the percentage done,
// and the filled part drawn clockwise from twelve o'clock.
#include "kit/PieGauge.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(PieGauge, ProgressStaysWithinTheRangeAndGivesThePercentage)
{
    PieGauge pie;
    pie.setMaxValue(4098);
    struct Case {
        std::int64_t progress;
        std::int64_t kept;
        int percent;
    };
    const Case cases[] = {{0, 0, 0},         {40, 40, 0},       {41, 41, 1}, {2048, 2048, 49},
                          {4098, 4098, 100}, {5000, 4098, 100}, {-3, 0, 0}};
    for (const Case &c : cases) {
        pie.setProgress(c.progress);
        EXPECT_EQ(pie.Progress(), c.kept) << c.progress;
        EXPECT_EQ(pie.percentDone(), c.percent) << c.progress;
    }
    pie.setProgress(511);
    pie.addProgress(1);
    pie.setMaxValue(512);
    EXPECT_EQ(pie.percentDone(), 100);
    pie.setMaxValue(100); // a smaller maximum takes the progress with it
    EXPECT_EQ(pie.Progress(), 100);
}

TEST(PieGauge, AnEmptyRangeIsNoPercentage)
{
    PieGauge pie;
    pie.setMaxValue(0);
    pie.addProgress(5);
    EXPECT_EQ(pie.percentDone(), 0);
}

TEST(PieGauge, TheDonePartGrowsClockwiseFromTwelveOClock)
{
    PieGauge pie;
    pie.resize(140, 129);
    pie.setForeColor(Qt::blue);
    pie.setBackColor(Qt::white);
    pie.setTextColor(Qt::red);
    pie.setMaxValue(100);
    pie.setProgress(25); // the quarter from twelve to three o'clock
    const QImage image = pie.grab().toImage();
    const auto colourAt = [&](double dx, double dy) { return image.pixelColor(int(70 + dx), int(64 + dy)); };
    EXPECT_EQ(colourAt(25, -30), QColor(Qt::blue));   // upper right
    EXPECT_EQ(colourAt(-25, -30), QColor(Qt::white)); // upper left
    EXPECT_EQ(colourAt(25, 30), QColor(Qt::white));   // lower right
    EXPECT_EQ(colourAt(-25, 30), QColor(Qt::white));  // lower left
}

} // namespace
