// The kit's digital clock, tested here beside the time window that uses it.
#include "kit/KitStyle.h"
#include "kit/DigitalClock.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the regions a widget is painted in.
class PaintRegions : public QObject
{
public:
    // The filter is installed on the widget it watches, so it has to be constructed after that
    // widget and only records paints from then on.
    explicit PaintRegions(QWidget *w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint event go on to the clock, so recording never stops it
        // drawing.
        return false;
    }
};

class DigitalClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setFont(KitStyle::songTi(13));
        clock.setGeometry(0, 0, 148, 25);
        // Each refresh reads the fixture's now, so a test moves the clock's time by changing now
        // and calling refresh.
        clock.setTimeSource([this] { return now; });
        clock.show();
        // Waiting for exposure and then processing events finishes the first full paint. A
        // PaintRegions set up later then sees only the repaints a test causes.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
        QApplication::processEvents();
    }

    QDateTime now{QDate(2005, 4, 4), QTime(13, 5, 9)};
    DigitalClock clock;
};

} // namespace

TEST(RxClockText, ShowsHoursMinutesSecondsIn24Hours)
{
    EXPECT_EQ(DigitalClock::timeText(QTime(13, 5, 9)), QStringLiteral("13:05:09"));
    EXPECT_EQ(DigitalClock::timeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(DigitalClock::timeText(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
}

TEST(RxClockText, FindsTheChangedCharacters)
{
    EXPECT_EQ(DigitalClock::changedCharacters(QStringLiteral("13:05:09"), QStringLiteral("13:05:10")),
              (QList<int>{6, 7}));
    // 13:59:59 to 14:00:00 changes index 1 (3 to 4), indices 3 and 4 (59 to 00) and 6 and 7. Index
    // 0 stays '1'.
    EXPECT_EQ(DigitalClock::changedCharacters(QStringLiteral("13:59:59"), QStringLiteral("14:00:00")),
              (QList<int>{1, 3, 4, 6, 7}));
    EXPECT_EQ(DigitalClock::changedCharacters(QStringLiteral("13:05:09"), QStringLiteral("13:05:09")),
              QList<int>{});
    // With an empty old text, every index of the new text counts as changed.
    EXPECT_EQ(DigitalClock::changedCharacters(QString(), QStringLiteral("1:2")), (QList<int>{0, 1, 2}));
}

TEST_F(DigitalClockTest, CentresCellsAsWideAsEight)
{
    EXPECT_EQ(clock.text(), QStringLiteral("13:05:09"));
    EXPECT_EQ(clock.outerBevel(), DigitalClock::Bevel::Raised);
    EXPECT_EQ(clock.innerBevel(), DigitalClock::Bevel::Lowered);
    const int eight = clock.fontMetrics().horizontalAdvance(QLatin1Char('8'));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(clock.characterRect(i).width(), eight);
        if (i > 0) {
            EXPECT_EQ(clock.characterRect(i).left(), clock.characterRect(i - 1).right() + 1);
        }
    }
    // Inside the two bevels, the same room left and right (within the pixel an odd difference leaves).
    const int left = clock.characterRect(0).left() - 2;
    const int right = (clock.width() - 2) - (clock.characterRect(7).right() + 1);
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_EQ(clock.characterRect(0).top(), 2);
    EXPECT_EQ(clock.characterRect(0).height(), 25 - 4);
}

TEST_F(DigitalClockTest, RedrawsOnlyTheCharactersThatChanged)
{
    PaintRegions paints(&clock);
    now = now.addSecs(1); // 13:05:10
    clock.refresh();
    QApplication::processEvents();
    EXPECT_EQ(clock.text(), QStringLiteral("13:05:10"));
    EXPECT_EQ(paints.painted, QRegion(clock.characterRect(6)) + clock.characterRect(7));

    // A tick within the same second draws nothing.
    paints.painted = QRegion();
    clock.refresh();
    QApplication::processEvents();
    EXPECT_TRUE(paints.painted.isEmpty());
}

TEST_F(DigitalClockTest, RedrawsEverythingWhenTheSystemTimeIsSet)
{
    PaintRegions paints(&clock);
    // Only index 1 differs between 13:05:09 and 14:05:09, yet the whole rect must be repainted. A
    // jump like this is not treated as a normal tick.
    now = now.addSecs(3600); // the clock was set an hour ahead between two ticks
    clock.refresh();
    QApplication::processEvents();
    EXPECT_EQ(clock.text(), QStringLiteral("14:05:09"));
    EXPECT_EQ(paints.painted, QRegion(clock.rect()));
}

TEST_F(DigitalClockTest, TicksEvery450Milliseconds)
{
    EXPECT_EQ(DigitalClock::kInterval, 450);
    now = now.addSecs(1);
    // Within a few ticks the clock has read the new time by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock.text() == QStringLiteral("13:05:10"); }, 2000));
}

TEST_F(DigitalClockTest, DrawsTheTimeOnItsColour)
{
    clock.setColor(QColor(248, 246, 230));
    const QImage image = clock.grab().toImage();
    // The point (width/2, 3) lies inside both bevels and above the digits' ink, so it shows the
    // plain background.
    EXPECT_EQ(image.pixelColor(clock.width() / 2, 3), QColor(248, 246, 230));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255)); // the raised outer bevel
    EXPECT_EQ(image.pixelColor(1, 1), QColor(172, 168, 153)); // the lowered inner bevel
    // This counts pixels in the digit cells that differ from the background. More than 50 shows
    // that the text was really drawn.
    int ink = 0;
    const QRect digits = clock.characterRect(0).united(clock.characterRect(7));
    for (int y = digits.top(); y <= digits.bottom(); ++y) {
        for (int x = digits.left(); x <= digits.right(); ++x)
            ink += image.pixelColor(x, y) != QColor(248, 246, 230);
    }
    EXPECT_GT(ink, 50);
}
