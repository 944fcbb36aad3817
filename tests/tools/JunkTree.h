#pragma once

#include "support/TempFolder.h"
#include "tools/JunkDeleter.h"
#include "tools/JunkScanner.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A folder tree of the junk cleaner's tests under a fresh temporary folder.
class JunkTree
{
public:
    const std::string &root() const { return m_folder.path(); }
    std::string path(const std::string &relative) const { return m_folder.file(relative); }

    void folder(const std::string &relative) const
    {
        if (::mkdir(path(relative).c_str(), 0755) != 0)
            throw std::runtime_error("mkdir " + relative);
    }
    // A file of `size` bytes; sparse, so sizes beyond 2 GiB cost no disk.
    void file(const std::string &relative, std::uint64_t size = 0) const
    {
        const int fd = ::open(path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
            throw std::runtime_error("create " + relative);
        ::close(fd);
    }
    void link(const std::string &relative, const std::string &target) const
    {
        if (::symlink(target.c_str(), path(relative).c_str()) != 0)
            throw std::runtime_error("symlink " + relative);
    }
    bool exists(const std::string &relative) const
    {
        struct stat info {
        };
        return ::lstat(path(relative).c_str(), &info) == 0;
    }

private:
    TempFolder m_folder;
};

// Everything a scan reports, kept in order.
class CollectingSink : public JunkScanner::Sink
{
public:
    std::vector<std::string> entered;
    std::vector<JunkScanner::Folder> folders;
    std::vector<JunkScanner::Hit> hits;
    std::function<void()> afterHit; // lets a test ask for the stop at a chosen hit

    void folderEntered(const std::string &path) override { entered.push_back(path); }
    void folderAdded(const JunkScanner::Folder &folder) override { folders.push_back(folder); }
    void hitFound(const JunkScanner::Hit &hit) override
    {
        hits.push_back(hit);
        if (afterHit)
            afterHit();
    }

    // Each line as its full path below `root`.
    std::vector<std::string> lines(const std::string &root) const
    {
        std::vector<std::string> result;
        for (const JunkScanner::Hit &hit : hits)
            result.push_back(JunkDeleter::filePath(folders, hit).substr(root.size()));
        return result;
    }
};

// A whole scan of one root with the given patterns (the defaults when none are given).
inline CollectingSink scanTree(const std::string &root, const std::vector<std::string> &patterns = {})
{
    const JunkPatterns list(patterns.empty() ? JunkPatterns::defaults() : patterns);
    CollectingSink sink;
    std::atomic<bool> stop{false};
    JunkScanner scanner(list, sink, stop);
    scanner.scanDrive(root);
    return sink;
}
