#pragma once

// The month calendar's geometry as pure functions of the measured text sizes: column width, row height,
// the title, weekday and grid lines, the automatic size, cell positions and dates, and the hit test of the
// pointer. The control measures its fonts and asks these; the tests inject the sizes.

#include <cstdint>
#include <initializer_list>

// Which parts the month calendar draws; bit n of the set is member n.
enum MonthCalendarOption : std::uint8_t {
    lkoYang,       // day numbers
    lkoYin,        // lunar texts
    lkoMonthTitle, // year and month at the left of the title line
    lkoWeekTitle,  // the line of weekday names
    lkoShengXiao,  // zodiac name at the right of the title line
    lkoGanZhi,     // stem-branch names at the right of the title line
};

class MonthCalendarOptions
{
public:
    constexpr MonthCalendarOptions() = default;
    constexpr MonthCalendarOptions(std::initializer_list<MonthCalendarOption> members)
    {
        for (MonthCalendarOption m : members)
            m_bits |= bit(m);
    }
    static constexpr MonthCalendarOptions all()
    {
        return {lkoYang, lkoYin, lkoMonthTitle, lkoWeekTitle, lkoShengXiao, lkoGanZhi};
    }

    constexpr bool contains(MonthCalendarOption m) const { return (m_bits & bit(m)) != 0; }
    constexpr MonthCalendarOptions with(MonthCalendarOption m) const { return fromBits(m_bits | bit(m)); }
    constexpr MonthCalendarOptions without(MonthCalendarOption m) const { return fromBits(m_bits & ~bit(m)); }
    constexpr std::uint8_t bits() const { return m_bits; }
    constexpr bool operator==(const MonthCalendarOptions &) const = default;

private:
    static constexpr std::uint8_t bit(MonthCalendarOption m) { return static_cast<std::uint8_t>(1u << m); }
    static constexpr MonthCalendarOptions fromBits(unsigned bits)
    {
        MonthCalendarOptions o;
        o.m_bits = static_cast<std::uint8_t>(bits);
        return o;
    }
    std::uint8_t m_bits = 0;
};

namespace MonthCalendarLayout {

// The spacing properties.
struct Spacing {
    int hSpace = 16; // added to the widest text to give the column width
    int vSpace = 4;  // gap under the title, the weekday line and every row
    int border = 10; // margin on every side
    int space = 1;   // between a day number and its lunar text
};

// Sizes of the measured texts.
struct TextSizes {
    int weekW = 0; // the Sunday name, in the weekday font
    int weekH = 0;
    int numW = 0; // "0", in the number font
    int numH = 0;
    int wordW = 0; // "初七", in the lunar font
    int wordH = 0;
    int titleH = 0; // a title text, in the title font
};

// A cell of the grid: column 1 (Sunday) to 7, row from 1.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell &) const = default;
};

// What a paint measures and the mouse handling uses.
struct Metrics {
    MonthCalendarOptions options;
    Spacing spacing;
    TextSizes sizes;
    int columnWidth = 0;
    int rowHeight = 0;
    int titleTop = 0;   // the title line, when drawn
    int weekTop = 0;    // the weekday line, when drawn
    int gridTop = 0;    // top of the first row
    bool title = false; // whether the title line is drawn

    // 7 columns and the borders.
    int width() const;
    // Left edge of a text of a width centred in a column (1 to 7).
    int textLeft(int column, int textWidth) const;
    // Left edge of weekday name i (0 = Sunday): every name is placed as wide as the Sunday name.
    int weekdayLeft(int index) const;
    // Left edge of the month title, and the right edge the stem-branch and zodiac title ends at: the outer
    // edges of the first and the seventh weekday names.
    int titleLeft() const;
    int titleRight() const;
    // Top of a row; the lunar text's top within it.
    int rowTop(int row) const;
    int wordTop(int row) const;
    // The automatic height for a month whose last day lies in a row.
    int heightFor(int lastRow) const;

    // The cell under a point, each part 0 when the point hits no row or no column: the lower vSpace
    // pixels of a row and everything outside the middle band of a column (as wide as "初七") belong to none.
    Cell hitTest(int x, int y) const;
};

Metrics measure(MonthCalendarOptions options, const Spacing &spacing, const TextSizes &sizes);

// Where day d of a month lies, given the weekday column of its 1st (Sunday = 1).
Cell cellOfDay(int firstColumn, int day);

// The day of the month a cell shows, 0 when it shows none.
int dayOfCell(int firstColumn, int daysInMonth, Cell cell);

} // namespace MonthCalendarLayout
