// The hardware probes on this machine: the clock measurement against the kernel's figure, and how long each
// report of the hardware window keeps the interface waiting.
#include "platform/linux/LinuxServices.h"
#include "sysinfo/HardwareReport.h"
#include "sysinfo/HardwareProbes.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Returns the value after the colon on the first "cpu MHz" line, which is the first listed
// processor's; 0 when the file cannot be read or holds no such line.
double kernelMHz()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind starting at position 0 can only match at the start of the line, so this is a
        // prefix test.
        if (line.rfind("cpu MHz", 0) == 0)
            return std::stod(line.substr(line.find(':') + 1));
    }
    return 0;
}

// The whole series is timed as one span and divided by `runs`, so per-call jitter averages out;
// `runs` must be above zero.
void timed(const char *name, int runs, const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
    std::printf("%-28s %10.3f ms per call (%d calls)\n", name, ms, runs);
}

} // namespace

int main()
{
    Platform::LinuxServices platform;
    const Platform::Services services = platform.services();

    std::printf("kernel's clock: %.3f MHz\n", kernelMHz());
    // Three measurements in a row show how far the measured clock varies from call to call,
    // against the single figure from the kernel above.
    for (int i = 0; i < 3; ++i)
        std::printf("measured clock: %.3f MHz\n", HardwareProbes::cpuSpeedMHz(*services.processor));

    timed("overall report (整体信息)", 50, [&] { HardwareReport::overall(services); });
    timed("disk report (硬盘信息)", 50, [&] { HardwareReport::diskInfo(services); });
    timed("BIOS report (主板信息)", 50, [&] { HardwareReport::motherboard(services); });
    timed("system report (操作系统)", 50, [&] { HardwareReport::systemType(services); });
    timed("adapter report (显卡类型)", 50, [&] { HardwareReport::displayAdapter(services); });
    timed("refresh report (刷新频率)", 10, [&] { HardwareReport::refreshRate(services); });
    timed("memory status", 200, [&] { services.memory->status(); });
    timed("CPU features (CPU信息2)", 1000, [&] { HardwareReport::cpuFeatures(services); });
    return 0;
}
