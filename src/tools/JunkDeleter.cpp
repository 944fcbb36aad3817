/*
 * Deletes single hits by reopening their folders from the recorded Folder chain. Each folder is
 * opened relative to its parent with O_PATH and must match the device and inode the scan recorded.
 * The file is checked the same way before unlinkat removes it. The descriptor of the last folder
 * opened is kept, so hits in the same folder reuse it. The folder vector is only referenced, so it
 * must outlive the deleter.
 */
#include "tools/JunkDeleter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed fstat, a non-directory, or a different device or inode all count as a different folder.
bool sameFolder(int fd, const JunkScanner::Folder &folder)
{
    struct stat info {
    };
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev == folder.device &&
           info.st_ino == folder.inode;
}

} // namespace

JunkDeleter::JunkDeleter(const std::vector<JunkScanner::Folder> &folders) : m_folders(folders) {}

JunkDeleter::~JunkDeleter()
{
    if (m_openFd >= 0)
        ::close(m_openFd);
}

// Walks parent links up from index, then joins the names root first. A '/' is added only when the
// path does not already end in one, e.g. "/" then "tmp" gives "/tmp/". A parent below zero ends
// the walk, and an out-of-range index gives an empty string.
std::string JunkDeleter::folderPath(const std::vector<JunkScanner::Folder> &folders, std::uint32_t index)
{
    std::vector<const std::string *> names;
    for (std::int64_t at = index; at >= 0 && static_cast<std::size_t>(at) < folders.size();
         at = folders[static_cast<std::size_t>(at)].parent)
        names.push_back(&folders[static_cast<std::size_t>(at)].name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += **it;
        if (!path.ends_with('/'))
            path += '/';
    }
    return path;
}

std::string JunkDeleter::filePath(const std::vector<JunkScanner::Folder> &folders,
                                  const JunkScanner::Hit &hit)
{
    return folderPath(folders, hit.folder) + hit.name;
}

int JunkDeleter::openFolder(std::uint32_t index)
{
    // Consecutive hits in one folder reuse the open descriptor.
    if (m_openIndex == index)
        return m_openFd;
    if (m_openFd >= 0)
        ::close(m_openFd);
    // After any failure nothing stays cached, so the next hit walks from the root again.
    m_openFd = -1;
    m_openIndex = -1;
    if (index >= m_folders.size())
        return -1;

    std::vector<std::size_t> chain;
    for (std::int64_t at = index; at >= 0; at = m_folders[static_cast<std::size_t>(at)].parent)
        chain.push_back(static_cast<std::size_t>(at));

    // O_PATH: a folder the user may pass but not list still leads on, as it did for the scan's walk.
    int fd = ::open(m_folders[chain.back()].name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !sameFolder(fd, m_folders[chain.back()])) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // Each child is opened by name under its parent with O_NOFOLLOW, so a link put in a folder's
    // place fails either the open or the directory check in sameFolder.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        const JunkScanner::Folder &folder = m_folders[*it];
        const int next = ::openat(fd, folder.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        if (fd < 0 || !sameFolder(fd, folder)) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
    }
    m_openFd = fd;
    m_openIndex = index;
    return fd;
}

bool JunkDeleter::remove(const JunkScanner::Hit &hit)
{
    const int fd = openFolder(hit.folder);
    if (fd < 0)
        return false;
    struct stat info {
    };
    // The name must still be a non-directory with the recorded type bits, device and inode,
    // checked without following a link.
    if (::fstatat(fd, hit.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode) ||
        (info.st_mode & S_IFMT) != hit.type || info.st_dev != hit.device || info.st_ino != hit.inode)
        return false;
    // Without AT_REMOVEDIR unlinkat never removes a folder, and a link is removed itself, never followed.
    return ::unlinkat(fd, hit.name.c_str(), 0) == 0;
}
