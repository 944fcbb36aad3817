#pragma once

#include "platform/Memory.h"

#include <cstdlib>
#include <map>

// A memory status given by the test, and regions from the heap that can be made to run out. With
// `regionsUseMemory` each region held counts against the available physical memory of the status.
class FakeMemory : public Platform::Memory
{
public:
    Platform::MemoryStatus memoryStatus;
    int queries = 0;

    int regionsBeforeFailure = -1; // commits that succeed before every further one fails; -1: no limit
    bool regionsUseMemory = false;
    int commits = 0;  // successful commits
    int releases = 0; // regions given back
    int mostHeld = 0; // the most regions held at one time
    std::map<void *, std::size_t> held;

    Platform::MemoryStatus status() override
    {
        ++queries;
        Platform::MemoryStatus status = memoryStatus;
        if (regionsUseMemory) {
            std::uint64_t used = 0;
            for (const auto &region : held)
                used += region.second;
            status.availablePhysical = used < status.availablePhysical ? status.availablePhysical - used : 0;
        }
        return status;
    }

    void *commitRegion(std::size_t bytes) override
    {
        if (regionsBeforeFailure >= 0 && commits >= regionsBeforeFailure)
            return nullptr;
        void *region = std::malloc(bytes);
        if (!region)
            return nullptr;
        ++commits;
        held[region] = bytes;
        if (int(held.size()) > mostHeld)
            mostHeld = int(held.size());
        return region;
    }

    void releaseRegion(void *region, std::size_t bytes) override
    {
        const auto it = held.find(region);
        if (it == held.end() || it->second != bytes)
            return; // not ours, or the wrong size: left for the test to notice
        held.erase(it);
        std::free(region);
        ++releases;
    }

    ~FakeMemory() override
    {
        for (const auto &region : held)
            std::free(region.first);
    }
};
