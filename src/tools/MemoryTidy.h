#pragma once

#include "platform/Memory.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The memory tidy-up: take as much memory as the machine has (at most 1 GiB), one mebibyte at a time,
// write every byte of it, then give it all back, so that other programs' idle pages go out to make room.
namespace MemoryTidy {

inline constexpr std::size_t kRegionBytes = 1024 * 1024;
inline constexpr int kMostRegions = 1024;

// The physical memory in mebibytes as the optimizer keeps it: the total in bytes shifted right by 20 bits,
// plus 1.
std::int64_t physicalMebibytes(std::uint64_t totalPhysicalBytes);

// The available physical memory a run never goes below: a tenth of the physical memory, so that the
// kernel's out-of-memory killer never has to pick this program or another.
std::uint64_t safetyMargin(const Platform::MemoryStatus &status);

// True while a run is going on.
bool busy();

// One run over min(mebibytes, 1024) regions: each is committed, zero-filled and followed by a progress call;
// then each is released and followed by a progress call. A region that cannot be had, or one that would
// take the available memory below the safety margin, ends the taking early; whatever was taken is released
// in every case. A call while a run is going on (from inside its progress calls) returns at once. Returns
// how many regions were taken.
int run(Platform::Memory &memory, std::int64_t mebibytes, const std::function<void()> &progress);

} // namespace MemoryTidy
