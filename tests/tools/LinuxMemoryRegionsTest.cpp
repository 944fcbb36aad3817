// Memory regions of the Linux memory service: real mappings that can be written and given back, none for a
// size no machine has, and a small tidy-up on this machine.
#include "platform/linux/LinuxMemory.h"
#include "tools/MemoryTidy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LinuxMemoryRegions, ARegionIsWritableMemoryOfItsOwn)
{
    Platform::LinuxMemory memory;
    void *a = memory.commitRegion(MemoryTidy::kRegionBytes);
    void *b = memory.commitRegion(MemoryTidy::kRegionBytes);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::memset(a, 0xA5, MemoryTidy::kRegionBytes);
    std::memset(b, 0x5A, MemoryTidy::kRegionBytes);
    const auto *bytes = static_cast<const unsigned char *>(a);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[MemoryTidy::kRegionBytes - 1], 0xA5);
    memory.releaseRegion(a, MemoryTidy::kRegionBytes);
    memory.releaseRegion(b, MemoryTidy::kRegionBytes);
    memory.releaseRegion(nullptr, MemoryTidy::kRegionBytes); // nothing to give back
}

TEST(LinuxMemoryRegions, ASizeBeyondTheAddressSpaceIsRefused)
{
    Platform::LinuxMemory memory;
    EXPECT_EQ(memory.commitRegion(std::size_t{1} << 62), nullptr);
}

TEST(LinuxMemoryRegions, ASmallTidyUpOnThisMachine)
{
    Platform::LinuxMemory memory;
    const Platform::MemoryStatus status = memory.status();
    ASSERT_GT(status.availablePhysical, MemoryTidy::safetyMargin(status) + 16 * MemoryTidy::kRegionBytes);
    int steps = 0;
    EXPECT_EQ(MemoryTidy::run(memory, 16, [&] { ++steps; }), 16);
    EXPECT_EQ(steps, 32);
}

} // namespace
