// Converting every day of 1901-2050 to its lunar date (and to a calendar cell's text): best and median of
// repeated runs.
#include "calendar/LunarCalendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Times 21 full passes over every day from kFirstYear to kLastYear and prints the fastest and the
// median, which for 21 sorted runs is index 10, the exact middle.
template <typename Convert> void measure(const char *what, Convert convert)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> runs;
    // The checksum adds every conversion's result across all runs and is printed, so the calls'
    // results are used and cannot be dropped as dead work.
    long checksum = 0;
    int days = 0;
    for (int run = 0; run < 21; ++run) {
        // days is reset each run, so the printed count is the days of one pass.
        days = 0;
        const auto start = Clock::now();
        for (int year = LunarCalendar::kFirstYear; year <= LunarCalendar::kLastYear; ++year) {
            for (int month = 1; month <= 12; ++month) {
                // The month's length is computed once, before its days are walked.
                for (int day = 1, last = LunarCalendar::daysInMonth(year, month); day <= last; ++day) {
                    checksum += convert(year, month, day);
                    ++days;
                }
            }
        }
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%-14s %d days: best %.2f ms, median %.2f ms (checksum %ld)\n", what, days, runs.front(),
                runs[runs.size() / 2], checksum);
}

} // namespace

int main()
{
    measure("LunarDate", [](int y, int m, int d) { return long{LunarCalendar::lunarDate(y, m, d)}; });
    measure("LunarCellText", [](int y, int m, int d) {
        return static_cast<long>(LunarCalendar::lunarCellText(y, m, d).text.size());
    });
    return 0;
}
