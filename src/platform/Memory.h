#pragma once

#include <cstddef>
#include <cstdint>

// Memory figures of the system and of the process's address space.
namespace Platform {

// The memory status record, with every size in bytes and 64 bits wide (these machines have more than 4 GiB).
struct MemoryStatus {
    std::uint32_t loadPercent = 0; // percent of physical memory in use
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t totalPageFile = 0; // the commit limit: physical memory plus swap
    std::uint64_t availablePageFile = 0;
    std::uint64_t totalVirtual = 0; // the process's address space
    std::uint64_t availableVirtual = 0;
};

class Memory
{
public:
    virtual ~Memory() = default;

    virtual MemoryStatus status() = 0;

    // A fresh read-write region of `bytes` bytes of the process's own, backed by memory once written;
    // nullptr when none can be had. Every region is given back with releaseRegion and the same size.
    virtual void *commitRegion(std::size_t bytes) = 0;
    virtual void releaseRegion(void *region, std::size_t bytes) = 0;
};

} // namespace Platform
