#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and drives: the drive letters over the mounted file systems with their types, volume labels and free
// space, a wildcard directory search that stays on one file system, and the plain file operations of the
// temporary folder. Paths are native (UTF-8, '/'); callers holding ANSI text convert at the edge.
namespace Platform {

// The drive types, numbered as the system numbers them.
enum class DriveType : std::uint32_t {
    Unknown = 0,
    NoRootDir = 1, // no such drive
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct VolumeInformation {
    std::string volumeName; // the file system's label
    std::uint32_t serialNumber = 0;
    std::string fileSystemName;
};

// A drive's size in the system's terms: clusters of sectors of bytes; 64 bits, so nothing wraps above 4 GiB.
struct DiskFreeSpace {
    std::uint64_t sectorsPerCluster = 0;
    std::uint64_t bytesPerSector = 0;
    std::uint64_t freeClusters = 0; // free to the caller
    std::uint64_t totalClusters = 0;
};

// One hit of a directory search. A symbolic link is never a folder here, whatever it points to.
struct FoundFile {
    std::string name;
    bool isDirectory = false;
    std::uint64_t size = 0;
};

class Drives
{
public:
    virtual ~Drives() = default;

    // Drives are named by their letter, 'A' to 'Z' (lower case is taken as upper case).
    virtual DriveType driveType(char letter) = 0;
    virtual std::optional<VolumeInformation> volumeInformation(char letter) = 0;
    virtual std::optional<DiskFreeSpace> diskFreeSpace(char letter) = 0;
    // The folder the drive's file system is mounted on, ending in '/'; empty for no drive.
    virtual std::string rootFolder(char letter) = 0;

    // The entries of a folder whose names match the pattern ('*' any run of characters, '?' one character,
    // letters in either case, "*.*" everything: Wildcard::matchesFileName), "." and ".." left out, and so are
    // folders that belong to another file system (mount points). Nothing when the folder cannot be read.
    virtual std::vector<FoundFile> findFiles(const std::string &folder, const std::string &pattern) = 0;

    // The folder for temporary files, as the system gives it (with or without a trailing '/').
    virtual std::string tempPath() = 0;
    // The Windows directory: the program's configuration folder, $XDG_CONFIG_HOME/lumatrel
    // (~/.config/lumatrel when unset), without a trailing '/'. Made when missing, as the system's own folder
    // always exists.
    virtual std::string windowsDirectory() = 0;
    virtual bool directoryExists(const std::string &path) = 0;
    virtual bool createDirectory(const std::string &path) = 0;
    virtual bool removeDirectory(const std::string &path) = 0; // an empty folder only
    // Creates or truncates the file and writes the bytes: nothing when the file cannot be created, otherwise
    // the number of bytes written.
    virtual std::optional<std::size_t> writeFile(const std::string &path, std::string_view bytes) = 0;
    // Up to maxBytes from the start of the file; nothing when it cannot be opened or read.
    virtual std::optional<std::string> readFile(const std::string &path, std::size_t maxBytes) = 0;
    virtual bool deleteFile(const std::string &path) = 0;
};

} // namespace Platform
