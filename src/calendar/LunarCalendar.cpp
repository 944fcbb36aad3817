#include "calendar/LunarCalendar.h"

#include <cstdlib>

namespace LunarCalendar {
namespace {

constexpr std::array<YearRecord, kLastYear - kFirstYear + 1>
makeTable(const std::array<std::uint32_t, kLastYear - kFirstYear + 1> &words)
{
    std::array<YearRecord, kLastYear - kFirstYear + 1> table{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        table[i] = {static_cast<std::uint8_t>(words[i] >> 24), static_cast<std::uint8_t>(words[i] >> 16),
                    static_cast<std::uint8_t>(words[i] >> 8), static_cast<std::uint8_t>(words[i])};
    }
    return table;
}

// 2013 reads 14AB5500: the new moon of 8 June 2013 fell at 23:56 China time, so the 4th month has 29 days and
// the 5th (端午 on 12 June) 30; the record once had them the other way round. 1989 reads 18A55D00: the new
// moon of 2 August 1989 fell at 00:05:37 China time, so the 6th month has 30 days and the 7th begins on
// 2 August; the record once began it a day early.
// clang-format off
constexpr std::array<std::uint32_t, kLastYear - kFirstYear + 1> kYearWords = {
    0x0B52BA00, 0x16A95D00, 0x83A93705, 0x0E749B00, 0x1AB65500, 0x87B55504, 0x1155AA00, 0x1CA6B500, 0x8AA57502, 0x1452BA00, // 1901-1910
    0x81526E06, 0x0DE93700, 0x18749700, 0x86EA9605, 0x106D5500, 0x1A35AA00, 0x884B6A02, 0x13A56D00, 0x1ED26E07, 0x0BD25E00, // 1911-1920
    0x17E92E00, 0x84D92D05, 0x0FDA9500, 0x195B5200, 0x8756D404, 0x114ADA00, 0x1CA55D00, 0x89A4BD02, 0x15D25D00, 0x82B25B06, // 1921-1930
    0x0DB52B00, 0x18BA9500, 0x86B6A505, 0x1056B400, 0x1A4ADA00, 0x8749BA03, 0x13A4BB00, 0x1EB25B07, 0x0B725700, 0x16752B00, // 1931-1940
    0x846D2A06, 0x0FAD5500, 0x1955AA00, 0x86556C04, 0x12C97600, 0x1C64B700, 0x8AE4AE02, 0x15EA5600, 0x83DA5507, 0x0D5B2A00, // 1941-1950
    0x18AD5500, 0x85AAD505, 0x10536A00, 0x1BA96D00, 0x88A95D03, 0x13D4AE00, 0x81D4AB08, 0x0CBA5500, 0x165AAA00, 0x8356AA06, // 1951-1960
    0x0FAAD500, 0x1952DA00, 0x8652BA04, 0x11A95D00, 0x1DD49B00, 0x8A749B03, 0x15B65500, 0x82AD5507, 0x0D55AA00, 0x18A5B500, // 1961-1970
    0x85A57505, 0x0F52B600, 0x1B693700, 0x89E93704, 0x13749700, 0x81EA9608, 0x0C6D5200, 0x162DAA00, 0x834B6A06, 0x0EA56D00, // 1971-1980
    0x1AD26E00, 0x87D25E04, 0x12E92E00, 0x1DEC960A, 0x0BDA9500, 0x155B5200, 0x8256D206, 0x0C2ADA00, 0x18A55D00, 0x85A4BD05, // 1981-1990
    0x10D25D00, 0x1BD92D00, 0x89B52B03, 0x14BA9500, 0x81B59508, 0x0B56B200, 0x162ADA00, 0x8349B605, 0x0E64BB00, 0x19B25B00, // 1991-2000
    0x876A5704, 0x12752B00, 0x1DB69500, 0x8AAD5502, 0x1555AA00, 0x82556C07, 0x0DC97600, 0x1764B700, 0x86E4AE05, 0x11EA5600, // 2001-2010
    0x1B6D2A00, 0x885AAA04, 0x14AB5500, 0x81AAD509, 0x0B52EA00, 0x16A96D00, 0x84A95D06, 0x0FD4AE00, 0x1AEA4D00, 0x87BA5504, // 2011-2020
    0x125AAA00, 0x1DAB5500, 0x8AA6D502, 0x1452DA00, 0x8252BA06, 0x0DA93B00, 0x18B49B00, 0x85749B05, 0x11B54D00, 0x1CD6A900, // 2021-2030
    0x8835AA03, 0x13A5B500, 0x81A5750B, 0x0B52B600, 0x16693700, 0x84E92F06, 0x10F49700, 0x1A754B00, 0x876D5205, 0x112D6900, // 2031-2040
    0x1D95B500, 0x8AA56D02, 0x15D26E00, 0x82D25E07, 0x0EE92E00, 0x19EA9600, 0x86DA9505, 0x105B4A00, 0x1CAB6900, 0x882AD803, // 2041-2050
};
// clang-format on

constexpr const char *kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char *kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};
constexpr const char *kMonthNames[12] = {"一", "二", "三", "四", "五", "六",
                                         "七", "八", "九", "十", "冬", "蜡"};
constexpr const char *kDayNames[30] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八",
                                       "初九", "初十", "十一", "十二", "十三", "十四", "十五", "十六",
                                       "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三", "廿四",
                                       "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
constexpr const char *kZodiac[12] = {"鼠年", "牛年", "虎年", "兔年", "龙年", "蛇年",
                                     "马年", "羊年", "猴年", "鸡年", "狗年", "猪年"};
constexpr const char *kMonthSuffix = "月";
constexpr const char *kLeapPrefix = "闰";

// A modulo that stays non-negative for negative years; 64-bit so that years near the limits of int do not
// overflow.
int floorMod(long long a, int n)
{
    const long long r = a % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

int dayOfYear(int year, int month, int day)
{
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kBefore[month - 1] + day + (month > 2 && isLeapYear(year) ? 1 : 0);
}

} // namespace

const std::array<YearRecord, kLastYear - kFirstYear + 1> kYearTable = makeTable(kYearWords);

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int dayOfWeek(int year, int month, int day)
{
    // Sakamoto's method: the year counts from March so that the leap day ends it.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return -1;
    const long long y = month < 3 ? year - 1LL : year;
    return floorMod(y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day, 7);
}

int lunarDate(int year, int month, int day)
{
    // Checked before any arithmetic: a month or day outside the Gregorian calendar would index past the
    // tables, and years near the limits of int would overflow.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return 0;
    const YearRecord &record = kYearTable[static_cast<std::size_t>(year - kFirstYear)];
    const int firstMonth = (record[0] & 0x80) ? 12 : 11;
    const int firstDay = record[0] & 0x7F;
    const unsigned lengths = (unsigned{record[1]} << 8) | record[2];
    const int leapMonth = record[3];
    auto length = [&](int k) { return (lengths >> (15 - k)) & 1u ? 30 : 29; };

    const int n = dayOfYear(year, month, day) - 1;
    int lunarMonth = firstMonth;
    int lunarDay = 0;
    bool leap = false;
    if (n <= length(0) - firstDay) {
        lunarDay = firstDay + n;
        // The first month is a leap month when the last day of the year before lies in one.
        leap = year > kFirstYear && lunarDate(year - 1, 12, 31) < 0;
    } else {
        // Months after the first are numbered from it as an ordinary month, also when it is a leap one.
        auto advance = [&] {
            if (!leap && lunarMonth == leapMonth) {
                leap = true;
            } else {
                lunarMonth = lunarMonth % 12 + 1;
                leap = false;
            }
        };
        int acc = length(0) - firstDay;
        int k = 1;
        advance();
        while (k < 15 && n > acc + length(k)) {
            acc += length(k);
            ++k;
            advance();
        }
        lunarDay = n - acc;
    }
    const int value = lunarMonth * 100 + lunarDay;
    return leap ? -value : value;
}

std::string lunarMonthText(int year, int month, int day)
{
    const int value = lunarDate(year, month, day);
    if (value == 0)
        return {};
    const char *name = kMonthNames[std::abs(value) / 100 - 1];
    return value < 0 ? std::string(kLeapPrefix) + name : std::string(name) + kMonthSuffix;
}

std::string lunarDayText(int year, int month, int day)
{
    const int value = lunarDate(year, month, day);
    if (value == 0)
        return {};
    return kDayNames[std::abs(value) % 100 - 1];
}

std::string yearGanZhi(int year, int, int)
{
    const int r = floorMod(year - 4LL, 60);
    return std::string(kStems[r % 10]) + kBranches[r % 12];
}

std::string monthGanZhi(int year, int month, int day)
{
    const int m = std::abs(lunarDate(year, month, day)) / 100;
    if (m == 0)
        return {};
    int k = 2 * (year % 5 - 2) - 1;
    if (k < 0)
        k += 10;
    return std::string(kStems[(k + m - 2) % 10]) + kBranches[(m + 1) % 12];
}

std::string ganZhiText(int year, int month, int day)
{
    return yearGanZhi(year, month, day) + " " + monthGanZhi(year, month, day) + "   ";
}

std::string shengXiaoText(int year)
{
    return kZodiac[floorMod(year - 4LL, 12)];
}

std::string solarFestivalText(int month, int day)
{
    return month == 1 && day == 1 ? "元旦" : "";
}

CellText lunarCellText(int year, int month, int day)
{
    const std::string dayText = lunarDayText(year, month, day);
    const std::string monthText = lunarMonthText(year, month, day);
    // Compared as texts: a leap month's text has no "月", so it never holds a festival.
    if (monthText == "一月" && dayText == "初一")
        return {"春节", true};
    if (monthText == "一月" && dayText == "十五")
        return {"元宵", true};
    if (monthText == "五月" && dayText == "初五")
        return {"端午", true};
    if (dayText == "初一")
        return {monthText, false};
    return {dayText, false};
}

} // namespace LunarCalendar
