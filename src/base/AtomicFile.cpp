/*
 * read opens the file without blocking and accepts only a regular file. write follows a chain of
 * links to its final file and refuses a target that is not a regular file or not writable. It then
 * removes stale temporaries and has StagedFile stage the content in the target's folder. The
 * staged file gets a temporary name, is renamed over the target through one folder descriptor, and
 * the folder is synced.
 */
#include "base/AtomicFile.h"

#include "base/StagedFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace AtomicFile {
namespace {

// A link loop reaches this limit and gives nothing.
constexpr int kMaxLinkSteps = 40;

// The file a chain of symbolic links at `path` ends in (the path itself when it is no link); nothing for a
// loop. Only the last component matters: the kernel follows links among the folders.
std::optional<std::string> resolveLinks(std::string path)
{
    for (int step = 0; step < kMaxLinkSteps; ++step) {
        struct stat info {
        };
        // A missing file ends the walk. A dangling link therefore yields its target path, and the
        // new file is created there while the link stays.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        // A length that fills the whole buffer may be cut short, so the chain is given up.
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
            return std::nullopt;
        const std::string target(buffer.data(), static_cast<std::size_t>(length));
        // A relative target is taken from the link's folder: "a/b" pointing to "c" continues at
        // "a/c".
        path = target.front() == '/' ? target : PathParts::of(path).folder + "/" + target;
    }
    return std::nullopt;
}

} // namespace

std::string temporaryPrefix(std::string_view fileName)
{
    return "." + std::string(fileName) + ".tmp-";
}

std::optional<std::string> read(const std::string &nativePath)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; fstat then checks the file
    // that was actually opened.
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
        // A read interrupted by a signal is retried.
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
    // A NUL inside the path would cut the C string short.
    if (nativePath.empty() || nativePath.find('\0') != std::string::npos)
        return false;
    const auto target = resolveLinks(nativePath);
    if (!target)
        return false;
    struct stat existing {
    };
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    // Any stat failure other than "no such file", such as a permission error, refuses the write
    // rather than creating a file.
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(existing.st_mode) || !StagedFile::mayWrite(AT_FDCWD, *target, existing)))
        return false;

    const PathParts parts = PathParts::of(*target);
    const int folderFd = ::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    const std::string prefix = temporaryPrefix(parts.name);
    StagedFile::removeStale(folderFd, prefix);

    StagedFile staged;
    bool ok = staged.stage(folderFd, prefix, content, StagedFile::Kind::Unnamed, exists ? &existing : nullptr,
                           true) &&
              staged.nameTemporary(folderFd, prefix);
    if (ok) {
        // Staging and renaming happen in the same folder through folderFd, so the target is
        // swapped in one step. A failed rename removes the staged file; a successful one is
        // followed by an fsync of the folder so that the rename itself reaches the disk.
        ok = ::renameat(folderFd, staged.name().c_str(), folderFd, parts.name.c_str()) == 0;
        if (!ok)
            ::unlinkat(folderFd, staged.name().c_str(), 0);
        else
            ::fsync(folderFd);
    }
    ::close(folderFd);
    return ok;
}

} // namespace AtomicFile
