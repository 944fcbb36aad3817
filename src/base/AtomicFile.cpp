#include "base/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace AtomicFile {
namespace {

constexpr int kMaxLinkSteps = 40;

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

struct PathParts {
    std::string folder;
    std::string name;
};

PathParts splitPath(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file a chain of symbolic links at `path` ends in (the path itself when it is no link); nothing for a
// loop. Only the last component matters: the kernel follows links among the folders.
std::optional<std::string> resolveLinks(std::string path)
{
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        struct stat info {
        };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
            return std::nullopt;
        const std::string target(buffer.data(), static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : splitPath(path).folder + "/" + target;
    }
    return std::nullopt;
}

// Whether we may change the existing file. root passes every permission check, so for root a file without
// any write bit counts as read-only: someone made it so on purpose, and the rename would ignore it.
bool mayWrite(const std::string &path, const struct stat &info)
{
    if (::geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The umask, read without setting it: umask() can only be read by changing it for every thread.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    return 022;
}

std::string randomSuffix()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix(6, 'x');
    for (char &c : suffix)
        c = kChars[pick(generator)];
    return suffix;
}

// Removes temporaries of `name` whose writer is gone: a live writer holds a lock on its temporary for as long
// as the temporary has a name.
void removeStaleTemporaries(int folderFd, const std::string &name)
{
    const std::string prefix = temporaryPrefix(name);
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() == prefix.size() + 6 && entryName.compare(0, prefix.size(), prefix) == 0)
            candidates.push_back(entryName);
    }
    ::closedir(dir);
    for (const auto &candidate : candidates) {
        const int fd = ::openat(folderFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        }, named{};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(folderFd, candidate.c_str(), 0);
        ::close(fd);
    }
}

// A temporary file in the folder, locked, with its content and mode set, flushed. With O_TMPFILE it has no
// name yet (`name` stays empty); otherwise it is created under a temporary name.
int writeTemporary(int folderFd, const std::string &fileName, std::string &name, std::string_view content,
                   const struct stat *existing)
{
    int fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            name = temporaryPrefix(fileName) + randomSuffix();
            fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST)
                return -1;
        }
        if (fd < 0)
            return -1;
    }
    bool ok = ::flock(fd, LOCK_EX) == 0;
    if (existing) {
        // Owner first: changing it clears the set-id bits that the mode then puts back.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
            (void)!::fchown(fd, existing->st_uid, existing->st_gid);
        ok = ok && ::fchmod(fd, existing->st_mode & 07777) == 0;
    } else if (!name.empty()) {
        // The unnamed temporary was created with 0666 less the umask already.
        ok = ok && ::fchmod(fd, 0666 & ~currentUmask()) == 0;
    }
    ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
    if (!ok) {
        ::close(fd);
        if (!name.empty())
            ::unlinkat(folderFd, name.c_str(), 0);
        return -1;
    }
    return fd;
}

} // namespace

std::string temporaryPrefix(std::string_view fileName)
{
    return "." + std::string(fileName) + ".tmp-";
}

std::optional<std::string> read(const std::string &nativePath)
{
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool write(const std::string &nativePath, std::string_view content)
{
    if (nativePath.empty() || nativePath.find('\0') != std::string::npos)
        return false;
    const auto target = resolveLinks(nativePath);
    if (!target)
        return false;
    struct stat existing {
    };
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(existing.st_mode) || !mayWrite(*target, existing)))
        return false;

    const PathParts parts = splitPath(*target);
    const int folderFd = ::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    removeStaleTemporaries(folderFd, parts.name);

    std::string temporaryName;
    const int fd = writeTemporary(folderFd, parts.name, temporaryName, content, exists ? &existing : nullptr);
    bool ok = fd >= 0;
    if (ok && temporaryName.empty()) {
        // Give the unnamed file a name (locked already, so a clean-up leaves it alone), then rename it.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = temporaryPrefix(parts.name) + randomSuffix();
            // Through /proc for everyone; by the descriptor itself where /proc is missing (needs privilege).
            if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT && ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0)) {
                temporaryName = name;
                break;
            }
            if (errno != EEXIST)
                break;
        }
        ok = !temporaryName.empty();
    }
    if (ok) {
        ok = ::renameat(folderFd, temporaryName.c_str(), folderFd, parts.name.c_str()) == 0;
        if (!ok)
            ::unlinkat(folderFd, temporaryName.c_str(), 0);
        else
            ::fsync(folderFd);
    }
    if (fd >= 0)
        ::close(fd);
    ::close(folderFd);
    return ok;
}

} // namespace AtomicFile
