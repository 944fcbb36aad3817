/*
 * Checks the month grid's arithmetic. measure turns options, spacing and text sizes into Metrics,
 * whose helpers give the control height for a row count, the text positions and the cell under a
 * point. cellOfDay and dayOfCell convert between day numbers and 1-based cells, and a 0 in a cell
 * or a day means none. Most cases use the window's settings and check values traced by hand from
 * them.
 */
#include "calendar/MonthCalendarLayout.h"
#include "calendar/LunarCalendar.h"

#include <gtest/gtest.h>

using namespace MonthCalendarLayout;

namespace {

// The time window's calendar: 12-pixel fonts (weekday name 36 wide, "初七" 24), a 14-pixel title.
const Spacing kWindowSpacing{4, 2, 10, 2};
// The sizes are weekday name 36 by 12, day number 7 by 12, lunar text 24 by 12, then the 14-pixel
// title height. The widest, 36, plus the spacing's first value, 4, gives 40-pixel columns.
const TextSizes kTwelvePixels{36, 12, 7, 12, 24, 12, 14};

Metrics windowMetrics(MonthCalendarOptions options = MonthCalendarOptions::all())
{
    return measure(options, kWindowSpacing, kTwelvePixels);
}

// Columns run 1 to 7 from Sunday, so a dayOfWeek of 0 lands in column 1. April 2005 starts on a
// Friday, which gives column 6.
int firstColumn(int year, int month)
{
    return LunarCalendar::dayOfWeek(year, month, 1) + 1;
}

// The last day's row is the number of rows the month fills. For February 2009 (first column 1, 28
// days) cellOfDay gives row 4.
int lastRow(int year, int month)
{
    return cellOfDay(firstColumn(year, month), LunarCalendar::daysInMonth(year, month)).row;
}

} // namespace

TEST(MonthCalendarLayout, MeasuresTheWindowsCalendar)
{
    const Metrics m = windowMetrics();
    EXPECT_EQ(m.columnWidth, 40);
    EXPECT_EQ(m.width(), 300);
    EXPECT_EQ(m.rowHeight, 28);
    EXPECT_EQ(m.weekTop, 28);
    // The grid starts 18 pixels of title and gap below the 10-pixel border, which puts the weekday
    // line at 28. The 12-pixel weekday line and a 2-pixel gap follow: 28 + 12 + 2 = 42.
    EXPECT_EQ(m.gridTop, 42);
    // April 2005: the 1st a Friday, 30 days, the last a Saturday in the fifth row.
    EXPECT_EQ(firstColumn(2005, 4), 6);
    EXPECT_EQ(cellOfDay(6, 30), (Cell{7, 5}));
    // The last row counts without its 2-pixel lower gap, then the border is added: 42 + 4 * 28 +
    // 26 + 10 = 190.
    EXPECT_EQ(m.heightFor(lastRow(2005, 4)), 190);
    EXPECT_EQ(m.titleLeft(), 12);
    EXPECT_EQ(m.titleRight(), 288);
    // weekdayLeft takes a 0-based weekday and centres the 36-wide name: 10 + 3 * 40 + (40 - 36) /
    // 2 = 132.
    EXPECT_EQ(m.weekdayLeft(3), 132);
    // textLeft takes a 1-based column and centres the given width: 10 + 40 + 8 = 58. For width 7
    // the excess 33 halves to 16, giving 26.
    EXPECT_EQ(m.textLeft(2, 24), 58);
    EXPECT_EQ(m.textLeft(1, 7), 26);
}

TEST(MonthCalendarLayout, HeightFollowsTheRowsOfTheMonth)
{
    struct Case {
        const char *name;
        int year;
        int month;
        int rows;
        int height;
    };
    const Case cases[] = {
        {"February starting on a Sunday", 2009, 2, 4, 162},
        {"five rows, last day a Saturday", 2005, 4, 5, 190},
        {"five rows", 2026, 12, 5, 190},
        {"six rows", 2005, 7, 6, 218},
        {"six rows from a Saturday 1st", 2006, 4, 6, 218},
    };
    const Metrics m = windowMetrics();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lastRow(c.year, c.month), c.rows);
        EXPECT_EQ(m.heightFor(c.rows), c.height);
    }
}

TEST(MonthCalendarLayout, RowsAndTitleFollowTheOptions)
{
    struct Case {
        const char *name;
        MonthCalendarOptions options;
        int rowHeight;
        int gridTop;
        int wordTopOfRow1;
        int heightOfFiveRows;
    };
    // all is const and reused across cases, so without returns a changed copy and leaves all as it
    // is.
    const MonthCalendarOptions all = MonthCalendarOptions::all();
    // A row has 12 pixels per text line drawn, a 2-pixel gap only between two lines, and always a
    // 2-pixel lower gap. With only one title option gone the title line stays, so the grid keeps
    // 42. With no title option the grid rises 18 to 24, and without the weekday line it rises 14
    // more to 10.
    const Case cases[] = {
        {"all", all, 28, 42, 56, 190},
        {"no lunar text", all.without(lkoYin), 14, 42, 42 + 12 + 2, 42 + 4 * 14 + 12 + 10},
        {"no day number", all.without(lkoYang), 14, 42, 42, 42 + 4 * 14 + 12 + 10},
        {"neither", all.without(lkoYang).without(lkoYin), 2, 42, 42, 42 + 4 * 2 + 10},
        {"no weekday line", all.without(lkoWeekTitle), 28, 28, 42, 176},
        {"stem-branch title alone", {lkoYang, lkoYin, lkoWeekTitle, lkoGanZhi}, 28, 42, 56, 190},
        {"zodiac title alone", {lkoYang, lkoYin, lkoWeekTitle, lkoShengXiao}, 28, 42, 56, 190},
        {"no title", {lkoYang, lkoYin, lkoWeekTitle}, 28, 24, 38, 172},
        {"nothing above the grid", {lkoYang, lkoYin}, 28, 10, 24, 158},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Metrics m = windowMetrics(c.options);
        EXPECT_EQ(m.rowHeight, c.rowHeight);
        EXPECT_EQ(m.gridTop, c.gridTop);
        EXPECT_EQ(m.wordTop(1), c.wordTopOfRow1);
        EXPECT_EQ(m.heightFor(5), c.heightOfFiveRows);
        EXPECT_EQ(m.columnWidth, 40); // the weekday width counts even without the weekday line
    }
}

TEST(MonthCalendarLayout, ColumnTakesTheWidestText)
{
    // The column is the widest text plus the spacing's first value: 16 + 30 = 46, and with a
    // 7-wide number 16 + 24 = 40.
    EXPECT_EQ(measure(MonthCalendarOptions::all(), {16, 4, 10, 1}, {20, 12, 30, 12, 24, 12, 14}).columnWidth,
              46);
    EXPECT_EQ(measure(MonthCalendarOptions::all(), {16, 4, 10, 1}, {20, 12, 7, 12, 24, 12, 14}).columnWidth,
              40);
    // A text wider than its column starts left of the column, by half the excess truncated toward zero.
    const Metrics narrow = measure(MonthCalendarOptions::all(), {0, 4, 10, 1}, {10, 12, 7, 12, 13, 12, 14});
    EXPECT_EQ(narrow.columnWidth, 13);
    // With no padding, the 13-wide lunar text sets the column, and the 10-wide name starts at 10 +
    // 3 / 2 = 11.
    EXPECT_EQ(narrow.weekdayLeft(0), 11);
    EXPECT_EQ(narrow.textLeft(1, 20), 10 + (13 - 20) / 2);
    EXPECT_EQ(narrow.textLeft(1, 20), 7);
}

TEST(MonthCalendarLayout, HitTestsTheMiddleBandOfEachCell)
{
    // Columns are 40 wide from x = 10; the sensitive band of a column is x' mod 40 in 9 ... 31 (8 < . < 32).
    // Rows are 28 high from y = 42; the lower 2 pixels of a row belong to none (y' mod 28 < 26).
    struct Case {
        const char *name;
        int x;
        int y;
        Cell cell;
    };
    // Column and row are judged separately, so a point above the grid keeps column 1 with row 0.
    // The grid top's own pixel row is in no row, yet y = 70, the top of row 2, is. Rows have no
    // upper bound (y' = 206 gives row 8), but columns past the seventh give 0.
    const Case cases[] = {
        {"middle of the first cell", 30, 55, {1, 1}},
        {"left edge of the band", 19, 55, {1, 1}},
        {"just left of the band", 18, 55, {0, 1}},
        {"right edge of the band", 41, 55, {1, 1}},
        {"just right of the band", 42, 55, {0, 1}},
        {"seventh column", 10 + 6 * 40 + 20, 55, {7, 1}},
        {"right of the seventh column", 10 + 7 * 40 + 20, 55, {0, 1}},
        {"left border", 5, 55, {0, 1}},
        {"grid top itself", 30, 42, {1, 0}},
        {"first pixel row", 30, 43, {1, 1}},
        {"last pixel row of the text", 30, 42 + 25, {1, 1}},
        {"lower vSpace of row 1", 30, 42 + 26, {1, 0}},
        {"lower vSpace of row 1, last pixel", 30, 42 + 27, {1, 0}},
        {"top of row 2", 30, 42 + 28, {1, 2}},
        {"above the grid", 30, 20, {1, 0}},
        {"sixth row", 70, 42 + 5 * 28 + 10, {2, 6}},
        {"below the rows", 70, 42 + 7 * 28 + 10, {2, 8}},
    };
    const Metrics m = windowMetrics();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.hitTest(c.x, c.y), c.cell);
    }
    // Nothing is hit before the first paint has measured.
    EXPECT_EQ(Metrics{}.hitTest(30, 55), (Cell{0, 0}));
}

TEST(MonthCalendarLayout, HitTestStartsBelowATitleWithoutMonth)
{
    // The stem-branch and zodiac names still hold the title line, so y = 30 lies on the weekday
    // line and hits no row.
    const Metrics m = windowMetrics(MonthCalendarOptions::all().without(lkoMonthTitle));
    EXPECT_EQ(m.gridTop, 42);
    EXPECT_EQ(m.hitTest(30, 30).row, 0);
    EXPECT_EQ(m.hitTest(30, 43).row, 1);
}

TEST(MonthCalendarLayout, MapsCellsToDays)
{
    // April 2005: the 1st in column 6 (Friday), 30 days.
    struct Case {
        Cell cell;
        int day;
    };
    // The cases follow day = (row - 1) * 7 + column - 6 + 1, with 0 outside 1 to 30. So {2, 3} is
    // 7 + 2 - 5 = 11, and {1, 6} would be 31.
    const Case cases[] = {
        {{6, 1}, 1}, {{7, 1}, 2}, {{1, 2}, 3}, {{5, 1}, 0},  {{7, 5}, 30},
        {{1, 6}, 0}, {{0, 1}, 0}, {{1, 0}, 0}, {{2, 3}, 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dayOfCell(6, 30, c.cell), c.day) << c.cell.column << "," << c.cell.row;
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(dayOfCell(3, 31, cellOfDay(3, day)), day);
}

TEST(MonthCalendarLayout, OptionsAreABitSet)
{
    EXPECT_EQ(MonthCalendarOptions::all().bits(), 0x3F);
    EXPECT_EQ(MonthCalendarOptions({lkoYang, lkoWeekTitle}).bits(), 0x09);
    EXPECT_TRUE(MonthCalendarOptions::all().contains(lkoGanZhi));
    EXPECT_FALSE(MonthCalendarOptions::all().without(lkoGanZhi).contains(lkoGanZhi));
    EXPECT_EQ(MonthCalendarOptions{}.with(lkoYin), MonthCalendarOptions({lkoYin}));
}
