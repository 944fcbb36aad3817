/*
 * Checks the time window built by onCreated. A date panel and a digital clock sit side by side
 * above a month calendar, all in one cream colour. The calendar is set up with the spacing and
 * 12-pixel fonts that the layout tests assume. The panel shows the calendar's date through
 * shortDateText, and both survive a reopen while the clock follows the current time. The window's
 * height follows the calendar's.
 */
#include "kit/BevelPanel.h"
#include "calendar/MonthCalendar.h"
#include "calendar/TimeWindow.h"
#include "kit/CaptionStrip.h"
#include "kit/DigitalClock.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TimeWindowTest : public ::testing::Test
{
protected:
    // Every test starts from a window already built but not shown; tests that need painting or
    // resizing call showAndWait.
    void SetUp() override { form.onCreated(); }

    void showAndWait()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
    }

    Platform::Services services;
    // Members are built in declaration order, so services exists before the window is constructed
    // from it.
    TimeWindow form{services};
};

} // namespace

TEST_F(TimeWindowTest, HoldsTheDatePanelClockAndCalendar)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("TimeWindow"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("系统时间检测"));
    // The panel and clock split the top row (x 8 to 156 and 160 to 308), and the 300-wide calendar
    // below spans the same 8 to 308.
    EXPECT_EQ(form.width(), 317);
    EXPECT_EQ(form.datePanel()->geometry(), QRect(8, 32, 148, 25));
    EXPECT_EQ(form.clock()->geometry(), QRect(160, 32, 148, 25));
    EXPECT_EQ(form.calendar()->pos(), QPoint(8, 60));
    const QColor cream(248, 246, 230);
    EXPECT_EQ(form.datePanel()->color(), cream);
    EXPECT_EQ(form.clock()->color(), cream);
    EXPECT_EQ(form.calendar()->color(), cream);
    EXPECT_EQ(form.datePanel()->outerBevel(), BevelPanel::Bevel::Raised);
    EXPECT_EQ(form.datePanel()->innerBevel(), BevelPanel::Bevel::Lowered);
    EXPECT_EQ(QFontInfo(form.clock()->font()).pixelSize(), 13);
}

TEST_F(TimeWindowTest, ConfiguresTheCalendar)
{
    const MonthCalendar &k = *form.calendar();
    EXPECT_EQ(k.options(), MonthCalendarOptions::all());
    EXPECT_TRUE(k.autoSize());
    EXPECT_EQ(k.hSpace(), 4);
    EXPECT_EQ(k.vSpace(), 2);
    EXPECT_EQ(k.border(), 10);
    EXPECT_EQ(k.space(), 2);
    EXPECT_EQ(k.sundayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.saturdayColor(), QColor(0, 128, 0));
    EXPECT_EQ(k.todayColor(), QColor(0, 0, 255));
    EXPECT_EQ(k.holidayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.weekString(), QStringLiteral("星期"));
    EXPECT_EQ(k.outerBevel(), BevelPanel::Bevel::Raised);
    EXPECT_EQ(k.innerBevel(), BevelPanel::Bevel::Lowered);
    EXPECT_TRUE(k.bitmap().isNull());
    EXPECT_FALSE(k.onDateClicked);
    EXPECT_FALSE(k.onDateDoubleClicked);
    EXPECT_EQ(QFontInfo(k.fontNumber().font).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(k.fontTitle().font).pixelSize(), 14);
    EXPECT_EQ(k.fontTitle().color, QColor(0, 0, 128));
    EXPECT_EQ(QFontInfo(k.fontWord().font).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(k.fontWeek().font).pixelSize(), 12);
    EXPECT_EQ(k.fontWeek().color, QColor(0, 0, 0));
}

TEST_F(TimeWindowTest, OpensOnTodayWithTheDateInThePanel)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.calendar()->date().date(), today);
    // shortDateText joins year, month and day with hyphens and no zero padding.
    EXPECT_EQ(form.datePanel()->caption(), TimeWindow::shortDateText(form.calendar()->date().date()));
    EXPECT_EQ(TimeWindow::shortDateText(QDate(2005, 4, 4)), QStringLiteral("2005-4-4"));
    EXPECT_EQ(TimeWindow::shortDateText(QDate(2026, 12, 12)), QStringLiteral("2026-12-12"));

    // Opened twice: the same date panel and month; only the clock moves.
    showAndWait();
    const QString caption = form.datePanel()->caption();
    const QDateTime date = form.calendar()->date();
    form.close();
    // The values were captured after the first show, so a second show must not reset the panel or
    // the calendar's date.
    showAndWait();
    EXPECT_EQ(form.datePanel()->caption(), caption);
    EXPECT_EQ(form.calendar()->date(), date);
    // The clock shows the time of now.
    const QTime shown = QTime::fromString(form.clock()->text(), QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(shown.isValid()) << form.clock()->text().toStdString();
    // Two seconds allow for the clock's last tick before this read.
    EXPECT_LE(std::abs(shown.secsTo(QTime::currentTime())), 2);
}

TEST_F(TimeWindowTest, GrowsToHoldASixRowMonth)
{
    showAndWait();
    struct Case {
        const char *name;
        QDate date;
        int calendarHeight;
        int windowHeight;
    };
    // The height is the calendar's top 60, plus the calendar height and 6. For a 190-high calendar
    // that is 256, which four rows keep too. The last case shows the window shrinks back after six
    // rows.
    const Case cases[] = {
        {"four rows", QDate(2009, 2, 10), 162, 256},
        {"six rows", QDate(2005, 7, 4), 218, 60 + 218 + 6},
        {"five rows", QDate(2005, 4, 4), 190, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.calendar()->setDate(QDateTime(c.date, QTime(15, 44, 34)));
        QApplication::processEvents();
        EXPECT_EQ(form.calendar()->height(), c.calendarHeight);
        EXPECT_EQ(form.height(), c.windowHeight);
        // In every case the calendar's bottom edge lies inside the window.
        EXPECT_GE(form.height(), form.calendar()->geometry().bottom() + 1);
    }
    // The caption strip keeps the full 317-pixel width through the resizes.
    EXPECT_EQ(form.captionStrip()->width(), 317);
}
