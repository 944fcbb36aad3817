#pragma once

#include "platform/Drives.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Drive letters over the mounted file systems: C: is the root file system, D:, E:, ... the further file
// systems on block devices in mount order, then optical drives without a disc; network and pseudo file
// systems have no letter. Labels and serial numbers come from udev's by-label/by-uuid links or the file
// system's own superblock.
class LinuxDrives : public Drives
{
public:
    explicit LinuxDrives(std::string mountInfo = "/proc/self/mountinfo", std::string sysRoot = "/sys",
                         std::string devRoot = "/dev");

    DriveType driveType(char letter) override;
    std::optional<VolumeInformation> volumeInformation(char letter) override;
    std::optional<DiskFreeSpace> diskFreeSpace(char letter) override;
    std::string rootFolder(char letter) override;
    std::vector<FoundFile> findFiles(const std::string &folder, const std::string &pattern) override;

    std::string tempPath() override;
    std::string windowsDirectory() override;
    bool directoryExists(const std::string &path) override;
    bool createDirectory(const std::string &path) override;
    bool removeDirectory(const std::string &path) override;
    std::optional<std::size_t> writeFile(const std::string &path, std::string_view bytes) override;
    std::optional<std::string> readFile(const std::string &path, std::size_t maxBytes) override;
    bool deleteFile(const std::string &path) override;

    struct Mount {
        unsigned major = 0;
        unsigned minor = 0;
        std::string mountPoint;
        std::string fsType;
        std::string source;
    };
    // The mounts of a mountinfo text in mount order, their octal escapes undone.
    static std::vector<Mount> parseMountInfo(std::string_view text);

    // Label, serial number and file system name from the first 68 KiB of a volume (ext2/3/4, btrfs, XFS, FAT,
    // exFAT, NTFS, ISO 9660); nothing for an unknown file system.
    static std::optional<VolumeInformation> volumeFromSuperblock(std::span<const std::uint8_t> head);

    // The serial number a volume UUID stands for: the first 32 bits of the UUID, or the low 32 bits of a
    // 64-bit NTFS serial (16 hex digits without dashes).
    static std::uint32_t serialFromUuid(std::string_view uuid);

private:
    struct Slot {
        DriveType type = DriveType::NoRootDir;
        std::string mountPoint; // empty for a drive without a mounted medium
        std::string fsType;
        std::string device; // the native device path, when there is one
    };
    std::vector<Slot> drives(); // index 0 is C:
    Slot slot(char letter);
    std::string diskOf(unsigned major, unsigned minor, bool &found);

    std::string m_mountInfo;
    std::string m_sysRoot;
    std::string m_devRoot;
};

} // namespace Platform
