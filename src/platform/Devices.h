#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The disks of the machine as the disk probes see them: the ATA identify block of a disk.
namespace Platform {

// The 512 bytes of IDENTIFY DEVICE data: 256 little-endian words as the ATA standard lays them out.
using IdentifyBlock = std::array<std::uint8_t, 512>;

class Devices
{
public:
    virtual ~Devices() = default;

    // The identify block of a disk by number (0 is the first, the system's disk); nothing when the disk is
    // missing or does not answer.
    virtual std::optional<IdentifyBlock> identifyDisk(int driveNumber) = 0;
};

} // namespace Platform
