#pragma once

#include "tools/JunkPatterns.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The junk search of one drive: every folder of the drive's file system, depth first, each folder read once
// and every pattern tried on each of its names. What it reports is what searching the folder once per
// pattern would report: for each pattern in list order the files it matches (a file matched by two patterns
// comes twice), then the subfolders, each in byte order of the names. Folders are never reported but always
// entered; a symbolic link is never followed and another file system mounted inside is left alone.
class JunkScanner
{
public:
    // A folder on the way to a hit, with the identity it had when it was searched, so that a deletion can
    // tell whether a path still leads to the same place.
    struct Folder {
        std::int64_t parent = -1; // index of the folder holding this one; -1 for a drive's root folder
        std::string name;         // one name as the file system spells it; a root's full path ("/mnt/d/")
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    // One result line: a file whose name matched a pattern.
    struct Hit {
        std::uint32_t folder = 0; // index into the folders reported
        std::string name;         // the bytes of the name, unchanged
        std::uint64_t size = 0;   // bytes; 0 for anything but a regular file
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint32_t type = 0;    // the file type bits of its mode (regular file, link, ...)
        std::uint32_t pattern = 0; // index of the pattern that found it
    };

    class Sink
    {
    public:
        virtual ~Sink() = default;
        // A folder is being searched: the root as given, else the parent's path, '/' and the name.
        virtual void folderEntered(const std::string &path) = 0;
        // A folder a hit lies in (and each folder above it), once, before the first hit in it; numbered from
        // 0 in the order given, over all drives of one scanner.
        virtual void folderAdded(const Folder &folder) = 0;
        virtual void hitFound(const Hit &hit) = 0;
    };

    // `stop` is read at every folder and hit, and often enough while a large folder is read and sorted.
    JunkScanner(const JunkPatterns &patterns, Sink &sink, const std::atomic<bool> &stop);
    ~JunkScanner();
    JunkScanner(const JunkScanner &) = delete;
    JunkScanner &operator=(const JunkScanner &) = delete;

    // Searches the drive whose root folder is `root` (a native path); returns when done or stopped. A root
    // that cannot be opened yields nothing.
    void scanDrive(const std::string &root);

private:
    struct Frame {
        std::string name;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t index = -1; // in the reported folders, once reported
    };
    struct Stopped {
    };

    void scanFolder(int fd, const std::string &path);
    std::uint32_t reportFolders();
    void checkStop() const;

    const JunkPatterns &m_patterns;
    Sink &m_sink;
    const std::atomic<bool> &m_stop;
    std::uint64_t m_driveDevice = 0;
    std::vector<Frame> m_frames; // the folders from the drive's root down to the one being searched
    std::int64_t m_nextFolder = 0;
    std::vector<char> m_buffer;
};
