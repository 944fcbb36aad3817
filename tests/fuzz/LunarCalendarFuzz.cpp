// The lunar engine: any year, month and day.
#include "calendar/LunarCalendar.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    // takeInt reads four bytes high byte first and zero-fills what is missing, so year, month and
    // day range over every int, zero and negatives included; for example, bytes 00 00 07 E8 give
    // year 2024.
    const int year = input.takeInt();
    const int month = input.takeInt();
    const int day = input.takeInt();

    (void)LunarCalendar::lunarDate(year, month, day);
    (void)LunarCalendar::lunarMonthText(year, month, day);
    (void)LunarCalendar::lunarDayText(year, month, day);
    (void)LunarCalendar::yearGanZhi(year, month, day);
    (void)LunarCalendar::monthGanZhi(year, month, day);
    (void)LunarCalendar::ganZhiText(year, month, day);
    (void)LunarCalendar::shengXiaoText(year);
    (void)LunarCalendar::solarFestivalText(month, day);
    (void)LunarCalendar::lunarCellText(year, month, day);
    return 0;
}
