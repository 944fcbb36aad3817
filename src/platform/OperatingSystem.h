#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The operating system's own identification and its display: the version record, the display adapters,
// the refresh rate of the current mode, and the program's taskbar entry.
namespace Platform {

// platformId values. The first three are the Windows ones; Linux reports a value of its own.
inline constexpr std::uint32_t kPlatformWin32s = 0;
inline constexpr std::uint32_t kPlatformWindows9x = 1;
inline constexpr std::uint32_t kPlatformWindowsNt = 2;
inline constexpr std::uint32_t kPlatformLinux = 0x4C; // 'L', clear of every Windows value

// The version record. On Linux: the kernel's major and minor version, its build number (the "#N" of the
// kernel's version string), servicePack the full kernel release, distribution the distribution's name.
struct OsVersionInfo {
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = 0;
    std::string servicePack;
    std::string distribution;
};

// One display device of the enumeration, in enumeration order; the texts may hold NUL bytes and are cut by
// the reader.
struct DisplayDevice {
    std::string deviceName;   // "\\.\Display1" for the primary adapter
    std::string deviceString; // the adapter's name
    std::uint32_t stateFlags = 0;
};

inline constexpr std::uint32_t DISPLAY_DEVICE_PRIMARY_DEVICE = 4;

class OperatingSystem
{
public:
    virtual ~OperatingSystem() = default;

    virtual OsVersionInfo versionInfo() = 0;

    virtual std::vector<DisplayDevice> displayDevices() = 0;

    // The refresh rate of the primary display's current mode in hertz; nothing when it cannot be asked.
    virtual std::optional<std::uint32_t> currentDisplayFrequency() = 0;

    // Removes the program's button from the taskbar, for the windows that exist and those shown later.
    virtual void hideTaskbarButton() = 0;
};

} // namespace Platform
