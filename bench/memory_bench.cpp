// The memory tidy-up of 1,024 MiB on this machine's memory service (regions mapped one mebibyte at a time,
// zero-filled, released, with the safety-margin check before each), beside a plain memset of one fresh
// 1,024 MiB mapping in the same process.
#include "platform/linux/LinuxMemory.h"
#include "tools/MemoryTidy.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <vector>

namespace {

// Times one call of `work` on the monotonic clock, so changes to the wall clock cannot skew the
// figure; the result is in milliseconds.
double milliseconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the samples by value, so sorting leaves the caller's vector untouched; with 5 runs index 2
// is the middle sample. Both callers pass exactly kRuns values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    constexpr int kMebibytes = 1024;
    // Widening to size_t first makes the product 1,073,741,824 bytes in size_t arithmetic rather
    // than int.
    constexpr std::size_t kBytes = std::size_t(kMebibytes) * 1024 * 1024;
    constexpr int kRuns = 5;
    Platform::LinuxMemory memory;

    // Read once before any run, so the printed figures describe memory before the first tidy-up.
    const Platform::MemoryStatus status = memory.status();
    std::printf("physical %llu MiB, available %llu MiB, safety margin %llu MiB\n",
                (unsigned long long)(status.totalPhysical >> 20),
                (unsigned long long)(status.availablePhysical >> 20),
                (unsigned long long)(MemoryTidy::safetyMargin(status) >> 20));

    std::vector<double> tidy;
    std::vector<double> plain;
    // Each run resets steps and overwrites regions, so the printout shows the last run's counts.
    int regions = 0;
    int steps = 0;
    for (int run = 0; run < kRuns; ++run) {
        tidy.push_back(milliseconds([&] {
            steps = 0;
            regions = MemoryTidy::run(memory, kMebibytes, [&] { ++steps; });
        }));
        // Runs right after each tidy-up in the same loop, so both see similar conditions. A failed
        // mapping returns early and records only the time of the failed call.
        plain.push_back(milliseconds([&] {
            void *block = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED)
                return;
            std::memset(block, 0, kBytes);
            ::munmap(block, kBytes);
        }));
    }
    const double tidyMs = median(tidy);
    const double plainMs = median(plain);
    std::printf("tidy-up of %d MiB: %d regions, %d progress steps, %.1f ms (median of %d)\n", kMebibytes,
                regions, steps, tidyMs, kRuns);
    std::printf("plain memset of %d MiB (fresh mapping): %.1f ms (median of %d)\n", kMebibytes, plainMs,
                kRuns);
    // Above 1 the tidy-up is slower than the memset.
    std::printf("ratio tidy-up / memset: %.2f\n", tidyMs / plainMs);
    return 0;
}
