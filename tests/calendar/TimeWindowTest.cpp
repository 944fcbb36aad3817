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
    void SetUp() override { form.FormCreate(); }

    void showAndWait()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
    }

    Platform::Services services;
    TimeWindow form{services};
};

} // namespace

TEST_F(TimeWindowTest, HoldsTheDatePanelClockAndCalendar)
{
    EXPECT_EQ(form.Name(), QStringLiteral("TimeWindow"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("系统时间检测"));
    EXPECT_EQ(form.width(), 317);
    EXPECT_EQ(form.Panel1->geometry(), QRect(8, 32, 148, 25));
    EXPECT_EQ(form.RxClock1->geometry(), QRect(160, 32, 148, 25));
    EXPECT_EQ(form.LdKalendar1->pos(), QPoint(8, 60));
    const QColor cream(248, 246, 230);
    EXPECT_EQ(form.Panel1->Color(), cream);
    EXPECT_EQ(form.RxClock1->Color(), cream);
    EXPECT_EQ(form.LdKalendar1->Color(), cream);
    EXPECT_EQ(form.Panel1->BevelOuter(), BevelPanel::Bevel::Raised);
    EXPECT_EQ(form.Panel1->BevelInner(), BevelPanel::Bevel::Lowered);
    EXPECT_EQ(QFontInfo(form.RxClock1->font()).pixelSize(), 13);
}

TEST_F(TimeWindowTest, ConfiguresTheCalendar)
{
    const MonthCalendar &k = *form.LdKalendar1;
    EXPECT_EQ(k.Options(), MonthCalendarOptions::all());
    EXPECT_TRUE(k.AutoSize());
    EXPECT_EQ(k.HSpace(), 4);
    EXPECT_EQ(k.VSpace(), 2);
    EXPECT_EQ(k.Border(), 10);
    EXPECT_EQ(k.Space(), 2);
    EXPECT_EQ(k.SundayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.SaturdayColor(), QColor(0, 128, 0));
    EXPECT_EQ(k.TodayColor(), QColor(0, 0, 255));
    EXPECT_EQ(k.HolidayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.WeekString(), QStringLiteral("星期"));
    EXPECT_EQ(k.BevelOuter(), BevelPanel::Bevel::Raised);
    EXPECT_EQ(k.BevelInner(), BevelPanel::Bevel::Lowered);
    EXPECT_TRUE(k.Bitmap().isNull());
    EXPECT_FALSE(k.OnClickDate);
    EXPECT_FALSE(k.OnDblClickDate);
    EXPECT_EQ(QFontInfo(k.FontNumber().font).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(k.FontTitle().font).pixelSize(), 14);
    EXPECT_EQ(k.FontTitle().color, QColor(0, 0, 128));
    EXPECT_EQ(QFontInfo(k.FontWord().font).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(k.FontWeek().font).pixelSize(), 12);
    EXPECT_EQ(k.FontWeek().color, QColor(0, 0, 0));
}

TEST_F(TimeWindowTest, OpensOnTodayWithTheDateInThePanel)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.LdKalendar1->Date().date(), today);
    EXPECT_EQ(form.Panel1->Caption(), TimeWindow::shortDateText(form.LdKalendar1->Date().date()));
    EXPECT_EQ(TimeWindow::shortDateText(QDate(2005, 4, 4)), QStringLiteral("2005-4-4"));
    EXPECT_EQ(TimeWindow::shortDateText(QDate(2026, 12, 12)), QStringLiteral("2026-12-12"));

    // Opened twice: the same date panel and month; only the clock moves.
    showAndWait();
    const QString caption = form.Panel1->Caption();
    const QDateTime date = form.LdKalendar1->Date();
    form.close();
    showAndWait();
    EXPECT_EQ(form.Panel1->Caption(), caption);
    EXPECT_EQ(form.LdKalendar1->Date(), date);
    // The clock shows the time of now.
    const QTime shown = QTime::fromString(form.RxClock1->Text(), QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(shown.isValid()) << form.RxClock1->Text().toStdString();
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
    const Case cases[] = {
        {"four rows", QDate(2009, 2, 10), 162, 256},
        {"six rows", QDate(2005, 7, 4), 218, 60 + 218 + 6},
        {"five rows", QDate(2005, 4, 4), 190, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.LdKalendar1->setDate(QDateTime(c.date, QTime(15, 44, 34)));
        QApplication::processEvents();
        EXPECT_EQ(form.LdKalendar1->height(), c.calendarHeight);
        EXPECT_EQ(form.height(), c.windowHeight);
        EXPECT_GE(form.height(), form.LdKalendar1->geometry().bottom() + 1);
    }
    EXPECT_EQ(form.captionStrip()->width(), 317);
}
