#pragma once

#include "platform/PhysicalMemory.h"

#include <string>

namespace Platform {

// Physical memory through /dev/mem, which the kernel opens to the administrator only (and with its strict
// setting only for the first megabyte and device areas, where the BIOS lies).
class LinuxPhysicalMemory : public PhysicalMemory
{
public:
    explicit LinuxPhysicalMemory(std::string devMem = "/dev/mem");

    PhysicalRead read(std::uint64_t address, std::span<std::uint8_t> buffer) override;

private:
    std::string m_devMem;
};

} // namespace Platform
