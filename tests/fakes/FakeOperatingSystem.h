#pragma once

#include "platform/OperatingSystem.h"

// A system with a given version record, display devices and refresh rate; counts taskbar hiding.
class FakeOperatingSystem : public Platform::OperatingSystem
{
public:
    Platform::OsVersionInfo version;
    std::vector<Platform::DisplayDevice> devices;
    std::optional<std::uint32_t> frequency;
    int taskbarHidden = 0;

    Platform::OsVersionInfo versionInfo() override { return version; }
    std::vector<Platform::DisplayDevice> displayDevices() override { return devices; }
    std::optional<std::uint32_t> currentDisplayFrequency() override { return frequency; }
    void hideTaskbarButton() override { ++taskbarHidden; }
};
