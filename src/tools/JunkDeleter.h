#pragma once

#include "tools/JunkScanner.h"

#include <string>
#include <vector>

// Deletes files a junk scan found, and nothing else: the path is walked from the drive's root one folder at a
// time without following a link, each folder must still be the one the scan searched, and the name must
// still be the very file it found (same device, inode and type). A folder is never deleted.
class JunkDeleter
{
public:
    explicit JunkDeleter(const std::vector<JunkScanner::Folder> &folders);
    ~JunkDeleter();
    JunkDeleter(const JunkDeleter &) = delete;
    JunkDeleter &operator=(const JunkDeleter &) = delete;

    // False when the file is gone, is no longer what was found, lies behind a changed folder or a link, or
    // the system refuses (in use, write-protected folder).
    bool remove(const JunkScanner::Hit &hit);

    // Native paths as the file system spells them: a folder's ends in '/'.
    static std::string folderPath(const std::vector<JunkScanner::Folder> &folders, std::uint32_t index);
    static std::string filePath(const std::vector<JunkScanner::Folder> &folders, const JunkScanner::Hit &hit);

private:
    int openFolder(std::uint32_t index);

    const std::vector<JunkScanner::Folder> &m_folders;
    std::int64_t m_openIndex = -1; // the folder of the last deletion, kept open for its neighbours
    int m_openFd = -1;
};
