// The memory tidy-up on fake memory: how many regions, how many progress steps, and that everything taken is
// given back whatever happens.
#include "fakes/FakeMemory.h"
#include "tools/MemoryTidy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

// Bytes in a mebibyte, used to write the fake machine's memory figures.
constexpr std::uint64_t MiB = 1024 * 1024;

// A fake with 64 GiB physical and 60 GiB available, so the availability margin does not stop any
// run that uses it and only the mebibyte count limits the regions.
FakeMemory plentyOfMemory()
{
    FakeMemory memory;
    memory.memoryStatus.totalPhysical = 64 * 1024 * MiB;
    memory.memoryStatus.availablePhysical = 60 * 1024 * MiB;
    return memory;
}

// Each case is traced as floor(bytes / MiB) + 1: 267,911,168 bytes is 255.5 MiB, giving 255 + 1 =
// 256, and an exact 2048 MiB still gains the extra one, giving 2049.
TEST(MemoryTidy, PhysicalSizeIsTheMebibytesRoundedDownPlusOne)
{
    struct Case {
        std::uint64_t bytes;
        std::int64_t mebibytes;
    };
    // The last case is 2^64 - 1 bytes: dividing by 2^20 and rounding down gives 2^44 - 1, and the
    // added one makes it exactly 2^44.
    const Case cases[] = {
        {267'911'168, 256}, // 255.5 MiB
        {2048 * MiB, 2049}, // exactly 2 GiB
        {0, 1},             // nothing known
        {MiB - 1, 1},
        {64ull * 1024 * MiB, 65537}, // beyond what 32 bits hold
        {0xFFFFFFFFFFFFFFFFull, (std::int64_t{1} << 44)},
    };
    // The byte count is streamed on failure so the failing case can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(MemoryTidy::physicalMebibytes(c.bytes), c.mebibytes) << c.bytes;
}

// A run takes one region per mebibyte and gives each back, with one progress step per commit and
// one per release, so 256 mebibytes give 2 x 256 = 512 steps.
TEST(MemoryTidy, A255AndAHalfMebibyteMachineTakes256RegionsIn512Steps)
{
    FakeMemory memory = plentyOfMemory();
    const std::int64_t mebibytes = MemoryTidy::physicalMebibytes(267'911'168);
    int steps = 0;
    int mostHeldAtAStep = 0;
    // The progress function runs once per step; sampling held.size() at each step records how many
    // regions were held at the same time.
    const int taken = MemoryTidy::run(memory, mebibytes, [&] {
        ++steps;
        mostHeldAtAStep = std::max(mostHeldAtAStep, int(memory.held.size()));
    });
    EXPECT_EQ(taken, 256);
    EXPECT_EQ(steps, 512); // the pie's maximum, 2 x 256: it reaches 100 %
    EXPECT_EQ(memory.commits, 256);
    EXPECT_EQ(memory.releases, 256);
    // All 256 regions are held together at one step, so none is released before the last one is
    // committed.
    EXPECT_EQ(mostHeldAtAStep, 256);
    EXPECT_TRUE(memory.held.empty());
}

TEST(MemoryTidy, Two048MebibytesAreCappedAt1024Regions)
{
    FakeMemory memory = plentyOfMemory();
    // physicalMebibytes gives 2049 here, so the cap of 1024, not the mebibyte count, sets how many
    // regions are taken.
    const std::int64_t mebibytes = MemoryTidy::physicalMebibytes(2048 * MiB);
    int steps = 0;
    EXPECT_EQ(MemoryTidy::run(memory, mebibytes, [&] { ++steps; }), 1024);
    EXPECT_EQ(steps, 2048); // of a pie maximum of 4098: about half
    // mostHeld is the fake's own peak count, and it matches the cap.
    EXPECT_EQ(memory.mostHeld, 1024);
    EXPECT_TRUE(memory.held.empty());
}

TEST(MemoryTidy, EveryByteOfEachRegionIsWrittenBeforeItsStep)
{
    FakeMemory memory = plentyOfMemory();
    int checked = 0;
    std::vector<void *> seen;
    MemoryTidy::run(memory, 3, [&] {
        // Held grows only on a commit step; on a release step held.size() is at most seen.size(),
        // so those steps are skipped.
        if (memory.held.size() > seen.size()) {
            // A commit step: the newest region is all zero although the heap handed out garbage.
            for (const auto &region : memory.held) {
                // Addresses already checked are skipped, so each region is checked once, at the
                // step right after its commit.
                if (std::find(seen.begin(), seen.end(), region.first) != seen.end())
                    continue;
                seen.push_back(region.first);
                const auto *bytes = static_cast<const unsigned char *>(region.first);
                EXPECT_EQ(region.second, MemoryTidy::kRegionBytes);
                EXPECT_TRUE(
                    std::all_of(bytes, bytes + region.second, [](unsigned char b) { return b == 0; }));
                ++checked;
            }
        }
    });
    // Three mebibytes give three regions, and each was found all zero at its commit step.
    EXPECT_EQ(checked, 3);
}

TEST(MemoryTidy, ARegionThatCannotBeHadEndsTheRunWithEverythingReleased)
{
    FakeMemory memory = plentyOfMemory();
    // The fake refuses the 101st commit, so the run stops taking there but still releases the 100
    // it holds, with 100 + 100 = 200 steps.
    memory.regionsBeforeFailure = 100;
    int steps = 0;
    EXPECT_EQ(MemoryTidy::run(memory, 256, [&] { ++steps; }), 100);
    EXPECT_EQ(steps, 200);
    EXPECT_EQ(memory.commits, 100);
    EXPECT_EQ(memory.releases, 100);
    EXPECT_TRUE(memory.held.empty());
    // The busy flag is cleared on this early end as well.
    EXPECT_FALSE(MemoryTidy::busy());
}

TEST(MemoryTidy, TheAvailableMemoryNeverFallsBelowATenthOfPhysicalMemory)
{
    FakeMemory memory;
    // With regionsUseMemory set, held regions lower the fake's available figure, so the margin
    // check sees what the run itself has taken.
    memory.regionsUseMemory = true;
    memory.memoryStatus.totalPhysical = 1000 * MiB;
    memory.memoryStatus.availablePhysical = 300 * MiB; // the margin is 100 MiB: 200 regions may be taken
    std::uint64_t leastAvailable = memory.memoryStatus.availablePhysical;
    // 1001 mebibytes would allow 1001 regions, but the margin stops the run after 200.
    EXPECT_EQ(MemoryTidy::run(
                  memory, 1001,
                  [&] { leastAvailable = std::min(leastAvailable, memory.status().availablePhysical); }),
              200);
    // The lowest reading equals the margin exactly: taking stops when the margin is reached, not
    // one region past it.
    EXPECT_EQ(leastAvailable, 100 * MiB);
    EXPECT_TRUE(memory.held.empty());

    // With availability already at the margin, no region is taken and the progress function never
    // runs.
    memory.memoryStatus.availablePhysical = 100 * MiB; // at the margin already: nothing is taken
    int steps = 0;
    EXPECT_EQ(MemoryTidy::run(memory, 1001, [&] { ++steps; }), 0);
    EXPECT_EQ(steps, 0);
}

TEST(MemoryTidy, ACallDuringARunReturnsAtOnce)
{
    FakeMemory memory = plentyOfMemory();
    int inner = -1;
    bool busyInside = false;
    int steps = 0;
    MemoryTidy::run(memory, 4, [&] {
        ++steps;
        busyInside = MemoryTidy::busy();
        // The inner < 0 guard makes only the first step start a nested run.
        if (inner < 0) {
            const int commitsBefore = memory.commits;
            // An empty progress function is accepted, here and in the last call of this test.
            inner = MemoryTidy::run(memory, 4, {});
            EXPECT_EQ(memory.commits, commitsBefore);
        }
    });
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(busyInside);
    // The outer run of 4 regions still makes its 8 steps; the nested call added none.
    EXPECT_EQ(steps, 8);
    EXPECT_FALSE(MemoryTidy::busy());
    EXPECT_EQ(MemoryTidy::run(memory, 2, {}), 2); // and the next run is a whole one
}

TEST(MemoryTidy, AProgressCallThatThrowsLeavesNothingHeld)
{
    FakeMemory memory = plentyOfMemory();
    int steps = 0;
    EXPECT_THROW(MemoryTidy::run(memory, 10,
                                 [&] {
                                     // The fifth step is the fifth commit, since every commit
                                     // comes before any release, so five regions are held when the
                                     // throw leaves the run.
                                     if (++steps == 5)
                                         throw std::runtime_error("stop");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(memory.commits, 5);
    EXPECT_EQ(memory.releases, 5);
    EXPECT_TRUE(memory.held.empty());
    EXPECT_FALSE(MemoryTidy::busy());
}

TEST(MemoryTidy, NoMebibytesNoWork)
{
    FakeMemory memory = plentyOfMemory();
    int steps = 0;
    // Zero and negative mebibyte counts both return 0 with no step and no commit.
    EXPECT_EQ(MemoryTidy::run(memory, 0, [&] { ++steps; }), 0);
    EXPECT_EQ(MemoryTidy::run(memory, -5, [&] { ++steps; }), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(memory.commits, 0);
}

} // namespace
