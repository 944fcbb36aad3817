/*
 * Runs the memory tidy-up through a Platform::Memory. run commits, zero-fills and then releases 1
 * MiB regions. A RunGuard holds the region pointers and the busy flag for the length of a run, and
 * its destructor releases whatever is still held on any exit. busy and the check at the start of
 * run keep a run from starting inside its own progress calls.
 */
#include "tools/MemoryTidy.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace MemoryTidy {

namespace {

// Set only by RunGuard's constructor, and cleared by its destructor.
bool g_busy = false;

// Gives back whatever a run holds and clears the busy flag, also when a progress call throws.
class RunGuard
{
public:
    explicit RunGuard(Platform::Memory &memory) : m_memory(memory) { g_busy = true; }
    ~RunGuard()
    {
        // Releases in reverse order whatever releaseAll did not reach. After releaseAll the count
        // is 0, so this does nothing.
        while (m_count > 0)
            m_memory.releaseRegion(m_regions[--m_count], kRegionBytes);
        g_busy = false;
    }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    // At most kMostRegions calls are made, because run clamps the number of regions it wants to
    // that value.
    void hold(void *region) { m_regions[m_count++] = region; }
    int count() const { return m_count; }
    void releaseAll(const std::function<void()> &progress)
    {
        for (int i = 0; i < m_count; ++i) {
            void *region = m_regions[i];
            m_regions[i] = nullptr;
            m_memory.releaseRegion(region, kRegionBytes);
            if (progress)
                progress();
        }
        m_count = 0;
    }

private:
    Platform::Memory &m_memory;
    std::array<void *, kMostRegions> m_regions{};
    int m_count = 0;
};

} // namespace

std::int64_t physicalMebibytes(std::uint64_t totalPhysicalBytes)
{
    // An example: 8 GiB is 8589934592 bytes; shifted right by 20 that is 8192, and plus 1 gives
    // 8193.
    return static_cast<std::int64_t>(totalPhysicalBytes >> 20) + 1;
}

std::uint64_t safetyMargin(const Platform::MemoryStatus &status)
{
    return status.totalPhysical / 10;
}

bool busy()
{
    return g_busy;
}

int run(Platform::Memory &memory, std::int64_t mebibytes, const std::function<void()> &progress)
{
    if (g_busy)
        return 0;
    RunGuard held(memory);
    const int wanted = static_cast<int>(std::clamp<std::int64_t>(mebibytes, 0, kMostRegions));
    for (int i = 0; i < wanted; ++i) {
        const Platform::MemoryStatus status = memory.status();
        // An example: with 16 GiB total the margin is about 1.6 GiB. Taking stops once the
        // available memory is below that plus 1 MiB.
        if (status.availablePhysical < safetyMargin(status) + kRegionBytes)
            break;
        void *region = memory.commitRegion(kRegionBytes);
        if (!region)
            break;
        held.hold(region);
        // Writing each byte makes the committed region take up real pages.
        std::memset(region, 0, kRegionBytes);
        if (progress)
            progress();
    }
    // The count is read before releaseAll, which resets it to zero.
    const int taken = held.count();
    held.releaseAll(progress);
    return taken;
}

} // namespace MemoryTidy
