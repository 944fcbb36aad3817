/*
 * Stands in for the platform's drive and file services with state held in memory. Drive queries
 * read `drives` by letter, findFiles reads `folders`, and files and directories live in `files`
 * and `directories`, keyed by full path with '/' separators. Creating a file or directory needs
 * its parent, as computed by parent, to be in `directories`, so a test builds trees downward from
 * "/tmp". Successful changes append to `log`, and the failure switches and `writeLimit` let a test
 * make creation fail or writes come up short.
 */
#pragma once

#include "base/Wildcard.h"
#include "platform/Drives.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Drives and files held in memory. Every change to the files is written to `log` in order ("mkdir <path>",
// "write <path>", "delete <path>", "rmdir <path>"); failures can be switched on.
class FakeDrives : public Platform::Drives
{
public:
    struct Drive {
        Platform::DriveType type = Platform::DriveType::NoRootDir;
        std::optional<Platform::VolumeInformation> volume;
        std::optional<Platform::DiskFreeSpace> space;
        std::string root;
    };
    std::map<char, Drive> drives;
    std::map<std::string, std::vector<Platform::FoundFile>> folders; // what findFiles lists per folder

    std::string temp = "/tmp/";
    std::string windows = "/tmp/lumatrel"; // a real folder where a window writes through the file system
    std::set<std::string> directories{"/tmp"};
    std::map<std::string, std::string> files;
    bool createDirectoryFails = false;
    bool createFileFails = false;
    std::optional<std::size_t> writeLimit; // bytes a write gets through
    std::vector<std::string> log;

    Platform::DriveType driveType(char letter) override { return drive(letter).type; }
    std::optional<Platform::VolumeInformation> volumeInformation(char letter) override
    {
        return drive(letter).volume;
    }
    std::optional<Platform::DiskFreeSpace> diskFreeSpace(char letter) override { return drive(letter).space; }
    std::string rootFolder(char letter) override { return drive(letter).root; }

    std::vector<Platform::FoundFile> findFiles(const std::string &folder, const std::string &pattern) override
    {
        std::vector<Platform::FoundFile> hits;
        // Folders are looked up by exact string, so a trailing slash or a different case misses
        // and yields no hits.
        const auto it = folders.find(folder);
        if (it == folders.end())
            return hits;
        for (const Platform::FoundFile &file : it->second) {
            if (Wildcard::matchesFileName(pattern, file.name))
                hits.push_back(file);
        }
        return hits;
    }

    std::string tempPath() override { return temp; }
    std::string windowsDirectory() override { return windows; }
    bool directoryExists(const std::string &path) override { return directories.count(path) > 0; }
    bool createDirectory(const std::string &path) override
    {
        // Fails when a directory or file already sits at the path or the parent directory is
        // missing; nothing is logged on failure.
        if (createDirectoryFails || directories.count(path) || files.count(path) ||
            !directories.count(parent(path)))
            return false;
        directories.insert(path);
        log.push_back("mkdir " + path);
        return true;
    }
    bool removeDirectory(const std::string &path) override
    {
        if (!directories.count(path))
            return false;
        // Any file directly inside the directory blocks removal.
        for (const auto &entry : files) {
            if (parent(entry.first) == path)
                return false;
        }
        directories.erase(path);
        log.push_back("rmdir " + path);
        return true;
    }
    std::optional<std::size_t> writeFile(const std::string &path, std::string_view bytes) override
    {
        if (createFileFails || directories.count(path) || !directories.count(parent(path)))
            return std::nullopt;
        // With writeLimit 4, a 10-byte write stores the first 4 bytes and returns 4, so the caller
        // sees a short write; an existing file is replaced, not appended to.
        const std::size_t written = writeLimit ? std::min(*writeLimit, bytes.size()) : bytes.size();
        files[path] = std::string(bytes.substr(0, written));
        log.push_back("write " + path);
        return written;
    }
    std::optional<std::string> readFile(const std::string &path, std::size_t maxBytes) override
    {
        const auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        // A file longer than maxBytes is cut to maxBytes; a shorter one comes back whole.
        return it->second.substr(0, maxBytes);
    }
    bool deleteFile(const std::string &path) override
    {
        if (!files.erase(path))
            return false;
        log.push_back("delete " + path);
        return true;
    }

    static std::string parent(const std::string &path)
    {
        const std::size_t slash = path.find_last_of('/');
        // Examples: "/tmp/a/b" gives "/tmp/a"; "/tmp" (slash at index 0) and a name with no slash
        // both give "/", which `directories` does not hold by default, so top-level paths cannot
        // be created.
        return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
    }

private:
    Drive &drive(char letter)
    {
        static Drive none;
        // Reset on each call so an unknown letter reports a default Drive (NoRootDir, no volume,
        // no space, empty root), even if an earlier caller changed the shared fallback through the
        // returned reference.
        none = Drive{};
        // Lower-case letters are shifted to upper case, so 'c' finds the entry stored under 'C';
        // an entry stored under a lower-case key is never reached by a lower-case request.
        const auto it = drives.find(letter >= 'a' && letter <= 'z' ? char(letter - 32) : letter);
        return it == drives.end() ? none : it->second;
    }
};
