#pragma once

#include "platform/Memory.h"

#include <string>
#include <string_view>

namespace Platform {

// The memory status from /proc: meminfo for the machine, the process's own status and maps for its address
// space (or its address-space limit when one is set). Regions are private anonymous mappings.
class LinuxMemory : public Memory
{
public:
    explicit LinuxMemory(std::string procRoot = "/proc");

    MemoryStatus status() override;
    void *commitRegion(std::size_t bytes) override;
    void releaseRegion(void *region, std::size_t bytes) override;

    // The machine's part of the status from the text of /proc/meminfo: physical memory, and the commit limit
    // as physical memory plus swap.
    static MemoryStatus fromMeminfo(std::string_view meminfo);

private:
    std::string m_procRoot;
};

} // namespace Platform
