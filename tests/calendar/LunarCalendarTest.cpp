#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace LunarCalendar;

namespace {

struct Date {
    int year;
    int month;
    int day;
};

Date nextDay(Date d)
{
    if (++d.day > daysInMonth(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

std::string text(Date d)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

} // namespace

namespace LunarCalendar {
void PrintTo(const CellText &cell, std::ostream *out)
{
    *out << '"' << cell.text << '"' << (cell.festival ? " (festival)" : "");
}
} // namespace LunarCalendar

TEST(LunarCalendar, ConvertsTheEdgeDates)
{
    struct Case {
        const char *name;
        Date date;
        int value;
        const char *cell;
        bool festival;
    };
    const Case cases[] = {
        {"first day of the table", {1901, 1, 1}, 1111, "十一", false},
        {"lunar new year 1901", {1901, 2, 19}, 101, "春节", true},
        {"last day of the table", {2050, 12, 31}, 1118, "十八", false},
        {"after the table", {2051, 1, 1}, 0, "", false},
        {"before the table", {1900, 12, 31}, 0, "", false},
        {"first day of the leap 2nd month", {2004, 3, 21}, -201, "闰二", false},
        {"leap 11th month begins", {2033, 12, 22}, -1101, "闰冬", false},
        {"1 January in a leap month", {2034, 1, 1}, -1111, "十一", false},
        {"last day of the leap 11th month", {2034, 1, 19}, -1129, "廿九", false},
        {"12th month after the leap one", {2034, 1, 20}, 1201, "蜡月", false},
        {"ordinary day", {2005, 4, 4}, 226, "廿六", false},
        {"12th month of the old year", {2005, 1, 15}, 1206, "初六", false},
        {"lantern festival", {2005, 2, 23}, 115, "元宵", true},
        {"dragon boat festival", {2009, 5, 28}, 505, "端午", true},
        {"dragon boat festival of the mended 2013 record", {2013, 6, 12}, 505, "端午", true},
        {"5th day of a leap 5th month", {2009, 6, 27}, -505, "初五", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lunarDate(c.date.year, c.date.month, c.date.day), c.value);
        EXPECT_EQ(lunarCellText(c.date.year, c.date.month, c.date.day), (CellText{c.cell, c.festival}));
    }
}

TEST(LunarCalendar, GivesEveryTextOfADate)
{
    EXPECT_EQ(lunarDayText(2005, 4, 4), "廿六");
    EXPECT_EQ(lunarMonthText(2005, 4, 4), "二月");
    EXPECT_EQ(yearGanZhi(2005, 4, 4), "乙酉");
    EXPECT_EQ(monthGanZhi(2005, 4, 4), "己卯");
    EXPECT_EQ(shengXiaoText(2005), "鸡年");
    EXPECT_EQ(ganZhiText(2005, 4, 4), "乙酉 己卯   ");

    // The Gregorian year names the year also before the lunar new year.
    EXPECT_EQ(yearGanZhi(2005, 1, 15), "乙酉");
    EXPECT_EQ(shengXiaoText(2005), "鸡年");
    EXPECT_EQ(monthGanZhi(2005, 1, 15), "己丑");
    // The stem wraps: (5 + 7 - 2) mod 10 = 0.
    EXPECT_EQ(lunarMonthText(2005, 8, 10), "七月");
    EXPECT_EQ(monthGanZhi(2005, 8, 10), "甲申");
    // A leap month takes the stem-branch of the month it follows.
    EXPECT_EQ(monthGanZhi(2004, 3, 21), monthGanZhi(2004, 3, 20));
    EXPECT_EQ(lunarMonthText(2034, 1, 1), "闰冬");
    EXPECT_EQ(lunarMonthText(2034, 1, 20), "蜡月");
    EXPECT_EQ(lunarMonthText(1901, 2, 19), "一月");
}

TEST(LunarCalendar, NamesYearsAndFestivalsByTheGregorianDate)
{
    struct Case {
        int year;
        const char *ganZhi;
        const char *zodiac;
    };
    const Case cases[] = {{1901, "辛丑", "牛年"}, {1984, "甲子", "鼠年"}, {2043, "癸亥", "猪年"},
                          {2050, "庚午", "马年"}, {2051, "辛未", "羊年"}, {1900, "庚子", "鼠年"}};
    for (const Case &c : cases) {
        EXPECT_EQ(yearGanZhi(c.year, 6, 1), c.ganZhi) << c.year;
        EXPECT_EQ(shengXiaoText(c.year), c.zodiac) << c.year;
    }
    EXPECT_EQ(solarFestivalText(1, 1), "元旦");
    EXPECT_EQ(solarFestivalText(1, 2), "");
    EXPECT_EQ(solarFestivalText(2, 1), "");
}

TEST(LunarCalendar, GivesEmptyTextsOutsideTheTable)
{
    for (const Date d : {Date{1900, 12, 31}, Date{2051, 1, 1}}) {
        EXPECT_EQ(lunarMonthText(d.year, d.month, d.day), "");
        EXPECT_EQ(lunarDayText(d.year, d.month, d.day), "");
        EXPECT_EQ(monthGanZhi(d.year, d.month, d.day), "");
        EXPECT_EQ(lunarCellText(d.year, d.month, d.day), CellText{});
    }
}

// Dates the Gregorian calendar does not have, and years at the ends of int, are outside the table: no read
// past a table, no overflow (the sanitizer build checks both).
TEST(LunarCalendar, AnswersOutsideTheTableForImpossibleDates)
{
    struct Case {
        Date date;
        bool realDay; // a Gregorian date, only far outside the table
    };
    const Case cases[] = {
        {{2005, 0, 1}, false},       {{2005, 13, 1}, false},       {{2005, -1, 10}, false},
        {{2005, 4, 0}, false},       {{2005, 4, 31}, false},       {{2005, 2, 29}, false},
        {{2005, 1, 1000000}, false}, {{2005, 12, INT_MAX}, false}, {{2005, 1, INT_MIN}, false},
        {{2050, 12, 32}, false},     {{1901, 0, 31}, false},       {{2005, INT_MAX, 1}, false},
        {{INT_MIN, 13, 0}, false},   {{INT_MAX, 1, 1}, true},      {{INT_MIN, 1, 1}, true},
        {{INT_MAX, 12, 31}, true},   {{INT_MIN, 2, 29}, true},
    };
    for (const Case &c : cases) {
        const Date d = c.date;
        SCOPED_TRACE(text(d));
        EXPECT_EQ(lunarDate(d.year, d.month, d.day), 0);
        EXPECT_EQ(lunarMonthText(d.year, d.month, d.day), "");
        EXPECT_EQ(lunarDayText(d.year, d.month, d.day), "");
        EXPECT_EQ(monthGanZhi(d.year, d.month, d.day), "");
        EXPECT_EQ(lunarCellText(d.year, d.month, d.day), CellText{});
        if (c.realDay) {
            // The 400-year cycle of the Gregorian calendar is 146097 days, a whole number of weeks.
            EXPECT_EQ(dayOfWeek(d.year, d.month, d.day),
                      dayOfWeek(d.year > 0 ? d.year - 400 : d.year + 400, d.month, d.day));
            EXPECT_GE(dayOfWeek(d.year, d.month, d.day), 0);
        } else {
            EXPECT_EQ(dayOfWeek(d.year, d.month, d.day), -1);
        }
    }
    EXPECT_EQ(daysInMonth(2005, 0), 0);
    EXPECT_EQ(daysInMonth(2005, 13), 0);
    // The year names stay defined for every year.
    EXPECT_EQ(yearGanZhi(INT_MIN, 1, 1), yearGanZhi(INT_MIN + 60, 1, 1));
    EXPECT_EQ(shengXiaoText(INT_MIN), shengXiaoText(INT_MIN + 12));
    EXPECT_EQ(shengXiaoText(INT_MAX), shengXiaoText(INT_MAX - 12));
}

TEST(LunarCalendar, KnowsTheGregorianCalendar)
{
    EXPECT_EQ(dayOfWeek(2005, 4, 1), 5);
    EXPECT_EQ(dayOfWeek(1901, 1, 1), 2);
    EXPECT_EQ(dayOfWeek(2000, 2, 29), 2);
    EXPECT_EQ(dayOfWeek(2050, 12, 31), 6);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2004, 2), 29);
    EXPECT_EQ(daysInMonth(2005, 2), 28);
    EXPECT_EQ(daysInMonth(2005, 4), 30);
    EXPECT_EQ(daysInMonth(2005, 12), 31);
}

// Day by day, the lunar day grows by one, or restarts at 1 after day 29 or 30 in the next month (or in the
// leap month of the same number).
TEST(LunarCalendar, WalksEveryDayInOrder)
{
    int previous = lunarDate(1901, 1, 1);
    int breaks = 0;
    for (Date d = nextDay({1901, 1, 1}); d.year <= kLastYear; d = nextDay(d)) {
        const int value = lunarDate(d.year, d.month, d.day);
        const int month = std::abs(value) / 100, day = std::abs(value) % 100;
        const int lastMonth = std::abs(previous) / 100, lastDay = std::abs(previous) % 100;
        bool ok = false;
        if (day == lastDay + 1) {
            ok = month == lastMonth && (value < 0) == (previous < 0) && day <= 30;
        } else if (day == 1 && (lastDay == 29 || lastDay == 30)) {
            const bool toLeap = value < 0 && previous > 0 && month == lastMonth;
            const bool toNext = value > 0 && month == lastMonth % 12 + 1;
            ok = toLeap || toNext;
        }
        if (!ok && ++breaks <= 5)
            ADD_FAILURE() << text(d) << ": " << previous << " -> " << value;
        previous = value;
    }
    EXPECT_EQ(breaks, 0);
}

// The months computed from the new moons and the sun by scripts/lunar-oracle.py (days in the Beijing
// meridian's local mean time before 1929, UTC+8 after).
TEST(LunarCalendar, AgreesWithTheAstronomicalMonthsEveryDay)
{
    struct Start {
        Date date;
        int month;
        bool leap;
        int minutes; // local time of the new moon
    };
    std::vector<Start> starts;
    std::ifstream file(LUNAR_MONTHS_FILE);
    ASSERT_TRUE(file) << LUNAR_MONTHS_FILE;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        Start s{};
        int leap = 0, hours = 0, minutes = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%d %d %d %d:%d", &s.date.year, &s.date.month, &s.date.day,
                              &s.month, &leap, &hours, &minutes),
                  7)
            << line;
        s.leap = leap != 0;
        s.minutes = hours * 60 + minutes;
        starts.push_back(s);
    }
    ASSERT_GT(starts.size(), 1800u);

    // Months before 1929 whose new moon lies within minutes of midnight, where the computation cannot
    // overrule the table: the table starts them on the neighbouring day. From 1929 on the computation
    // decides every month (1989-08-02: new moon 00:05:37 UTC+8, the table follows it).
    struct Trusted {
        const char *computed;
        Date table;
    };
    const Trusted trusted[] = {
        {"1906-04-23", {1906, 4, 24}}, // new moon 16:06:30 UT, 23:52 local mean time, 00:06 UTC+8
    };
    for (const Trusted &t : trusted) {
        auto it = std::find_if(starts.begin(), starts.end(),
                               [&](const Start &s) { return text(s.date) == t.computed; });
        ASSERT_NE(it, starts.end()) << t.computed;
        EXPECT_LT(std::min(it->minutes, 24 * 60 - it->minutes), 10) << t.computed;
        EXPECT_LT(t.table.year, 1929) << "from 1929 on the computation decides: " << t.computed;
        it->date = t.table;
    }

    std::size_t next = 0; // the first month that begins after the day walked
    Start current{};
    int lunarDay = 0;
    int mismatches = 0;
    bool inRun = false;
    std::ostringstream report; // the first day of every run of differing days
    for (Date d{1900, 1, 1}; d.year <= kLastYear; d = nextDay(d)) {
        if (next < starts.size() && text(starts[next].date) == text(d)) {
            current = starts[next++];
            lunarDay = 0;
        }
        ++lunarDay;
        if (d.year < kFirstYear)
            continue;
        const int expected = (current.leap ? -1 : 1) * (current.month * 100 + lunarDay);
        const int value = lunarDate(d.year, d.month, d.day);
        if (value != expected) {
            ++mismatches;
            if (!inRun)
                report << "\n  " << text(d) << ": table " << value << ", sky " << expected;
        }
        inRun = value != expected;
    }
    EXPECT_EQ(mismatches, 0) << report.str();
}
