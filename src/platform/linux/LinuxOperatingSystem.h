#pragma once

#include "platform/OperatingSystem.h"

#include <string>
#include <string_view>

namespace Platform {

// The version record from uname and os-release, display adapters from DRM and the PCI id database, the
// refresh rate through XRandR, and the taskbar through the window manager's state hints.
class LinuxOperatingSystem : public OperatingSystem
{
public:
    explicit LinuxOperatingSystem(std::string sysRoot = "/sys",
                                  std::string pciIds = "/usr/share/misc/pci.ids",
                                  std::string osRelease = "/etc/os-release");

    OsVersionInfo versionInfo() override;
    std::vector<DisplayDevice> displayDevices() override;
    std::optional<std::uint32_t> currentDisplayFrequency() override;
    void hideTaskbarButton() override;

    // The record from the kernel's release ("6.1.0-18-amd64") and version ("#1 SMP ...") and the text of
    // os-release.
    static OsVersionInfo makeVersionInfo(std::string_view release, std::string_view version,
                                         std::string_view osRelease);
    // The refresh rate of a display mode from its timings, to the nearest hertz; nothing for a mode without
    // timings (a virtual screen's).
    static std::optional<std::uint32_t> modeRefreshRate(std::uint64_t dotClock, unsigned hTotal,
                                                        unsigned vTotal, bool doubleScan, bool interlace);
    // A value of an os-release text, its quoting and escapes undone; empty when missing.
    static std::string osReleaseValue(std::string_view osRelease, std::string_view key);

private:
    std::string m_sysRoot;
    std::string m_pciIds;
    std::string m_osRelease;
};

} // namespace Platform
