#pragma once

#include "platform/Devices.h"

#include <vector>

// Disk 0 answers with the given identify block, or not at all.
class FakeDevices : public Platform::Devices
{
public:
    std::optional<Platform::IdentifyBlock> disk0;
    std::vector<int> asked;

    std::optional<Platform::IdentifyBlock> identifyDisk(int driveNumber) override
    {
        asked.push_back(driveNumber);
        return driveNumber == 0 ? disk0 : std::nullopt;
    }
};
