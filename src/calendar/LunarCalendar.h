#pragma once

// The Chinese lunar calendar of the Gregorian years 1901 to 2050: lunar month and day of a date, the
// stem-branch (干支) names of the year and the month, the zodiac animal, and the four festivals the month
// calendar shows. Pure look-ups in a 600-byte year table; no state.
//
// Texts are UTF-8. Every operation takes a Gregorian date; the time of day plays no part.

#include <array>
#include <cstdint>
#include <string>

namespace LunarCalendar {

inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2050;

// One record per Gregorian year from 1901: byte 0 = bit 7 set when 1 January lies in the 12th month (else
// the 11th), bits 0-6 its lunar day; bytes 1-2 = lengths of 16 consecutive months from that one (bit 15
// first; set = 30 days, clear = 29); byte 3 = leap month of the year, 0 for none.
using YearRecord = std::array<std::uint8_t, 4>;
extern const std::array<YearRecord, kLastYear - kFirstYear + 1> kYearTable;

// month * 100 + day in an ordinary month, -(month * 100 + day) in a leap month; 0 outside 1901-2050 and for
// a month or day that the Gregorian calendar does not have.
int lunarDate(int year, int month, int day);

// "一月" ... "十月", "冬月", "蜡月"; a leap month "闰" + name without "月" ("闰二", "闰冬"). Empty outside
// 1901-2050.
std::string lunarMonthText(int year, int month, int day);

// "初一" ... "三十"; empty outside 1901-2050.
std::string lunarDayText(int year, int month, int day);

// Stem-branch of the Gregorian year of the date (also before the lunar new year).
std::string yearGanZhi(int year, int month, int day);

// Stem-branch of the lunar month of the date; a leap month counts as the month it follows. Empty outside
// 1901-2050.
std::string monthGanZhi(int year, int month, int day);

// yearGanZhi, a blank, monthGanZhi, three blanks: the title line's text.
std::string ganZhiText(int year, int month, int day);

// Zodiac name of a Gregorian year ("鸡年" for 2005).
std::string shengXiaoText(int year);

// "元旦" for 1 January, else empty.
std::string solarFestivalText(int month, int day);

// What a calendar cell shows under the day number (when no solar festival applies): a festival name, the
// month text on a month's first day, else the day text.
struct CellText {
    std::string text;
    bool festival = false;
    bool operator==(const CellText &) const = default;
};
CellText lunarCellText(int year, int month, int day);

// Gregorian helpers shared with the month calendar. daysInMonth is 0 and dayOfWeek -1 for a month or day
// that does not exist.
bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfWeek(int year, int month, int day); // 0 = Sunday ... 6 = Saturday

} // namespace LunarCalendar
