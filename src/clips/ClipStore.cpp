#include "clips/ClipStore.h"

#include "base/AppError.h"
#include "base/AtomicFile.h"
#include "base/ProgramFiles.h"
#include "clips/ClipNaming.h"

#include <algorithm>
#include <cerrno>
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

namespace ClipStore {
namespace {

constexpr int kNameAttempts = 100;

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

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

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The umask, read without setting it: umask() changes it for every thread while it is read.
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

std::string temporaryName()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string name(kTemporaryPrefix);
    for (int i = 0; i < 6; ++i)
        name += kChars[pick(generator)];
    return name;
}

bool isTemporaryName(std::string_view name)
{
    return name.size() == kTemporaryPrefix.size() + 6 &&
           name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix;
}

// Removes our temporaries whose writer is gone: a live writer holds a lock on its temporary for as long as
// the temporary has a name.
void removeStaleTemporaries(int folderFd)
{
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
        if (isTemporaryName(entry->d_name))
            candidates.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string &candidate : candidates) {
        const Descriptor fd(
            ::openat(folderFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.get() < 0)
            continue;
        struct stat opened {
        }, named{};
        if (::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(folderFd, candidate.c_str(), 0);
    }
}

// A file in the folder holding `content`, flushed and locked; `name` stays empty for an unnamed one.
struct StagedFile {
    Descriptor fd;
    std::string name;
};

bool stage(int folderFd, std::string_view content, Staging staging, const struct stat *existing,
           StagedFile &out)
{
    if (staging == Staging::Unnamed) {
        out.fd.reset(::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (out.fd.get() < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    if (out.fd.get() < 0) {
        for (int attempt = 0; attempt < kNameAttempts && out.fd.get() < 0; ++attempt) {
            out.name = temporaryName();
            out.fd.reset(::openat(folderFd, out.name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (out.fd.get() < 0 && errno != EEXIST) {
                out.name.clear();
                return false;
            }
        }
        if (out.fd.get() < 0) {
            out.name.clear();
            return false;
        }
    }
    bool ok = ::flock(out.fd.get(), LOCK_EX) == 0;
    if (existing)
        ok = ok && ::fchmod(out.fd.get(), existing->st_mode & 07777) == 0;
    else if (!out.name.empty()) // the unnamed file got 0666 less the umask already
        ok = ok && ::fchmod(out.fd.get(), 0666 & ~currentUmask()) == 0;
    ok = ok && writeAll(out.fd.get(), content) && ::fsync(out.fd.get()) == 0;
    if (!ok && !out.name.empty()) {
        ::unlinkat(folderFd, out.name.c_str(), 0);
        out.name.clear();
    }
    return ok;
}

// Gives an unnamed file the name `name` in the folder; fails with EEXIST when something has that name.
bool linkUnnamed(int fd, int folderFd, const std::string &name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, by the descriptor itself (needs privilege).
    return errno == ENOENT && ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives a named temporary the name `name` without replacing what has it: a hard link where the file system
// has them, else a rename that refuses to replace. Fails with EEXIST when something has that name.
bool linkNamed(int folderFd, const std::string &temporary, const std::string &name)
{
    if (::linkat(folderFd, temporary.c_str(), folderFd, name.c_str(), 0) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    return ::renameat2(folderFd, temporary.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0;
}

// Whether we may change the existing file. root passes every permission check, so for root a file without
// any write bit counts as read-only: someone made it so on purpose.
bool mayWrite(int folderFd, const std::string &name, const struct stat &info)
{
    if (::geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    return ::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

AnsiString clipFolder()
{
    return ProgramFiles::clipFolder();
}

AnsiString clipFileAnsiPath(const AnsiString &clipName, const AnsiString &folder)
{
    return folder + clipName + ".txt";
}

std::string clipFilePath(const AnsiString &clipName, const AnsiString &folder)
{
    return Ansi::nativePath(clipFileAnsiPath(clipName, folder));
}

bool fileExists(const std::string &nativePath)
{
    struct stat info {
    };
    return nativePath.find('\0') == std::string::npos && ::lstat(nativePath.c_str(), &info) == 0 &&
           !S_ISDIR(info.st_mode);
}

bool holds(const std::string &nativePath, std::string_view content)
{
    struct stat info {
    };
    if (nativePath.find('\0') != std::string::npos || ::lstat(nativePath.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != content.size())
        return false;
    const auto stored = AtomicFile::read(nativePath);
    return stored && *stored == content;
}

CreateResult createExclusive(const std::string &nativePath, std::string_view content, Staging staging)
{
    // A zero byte would end the path early and name another file.
    if (nativePath.find('\0') != std::string::npos)
        return CreateResult::Failed;
    const PathParts parts = splitPath(nativePath);
    const Descriptor folder(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return CreateResult::Failed;
    // Taken already: no need to write the content first.
    struct stat there {
    };
    if (::fstatat(folder.get(), parts.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return CreateResult::Exists;
    if (errno != ENOENT)
        return CreateResult::Failed;

    removeStaleTemporaries(folder.get());
    StagedFile staged;
    if (!stage(folder.get(), content, staging, nullptr, staged))
        return CreateResult::Failed;
    const bool linked = staged.name.empty() ? linkUnnamed(staged.fd.get(), folder.get(), parts.name)
                                            : linkNamed(folder.get(), staged.name, parts.name);
    const int linkError = errno;
    if (!staged.name.empty())
        ::unlinkat(folder.get(), staged.name.c_str(), 0); // gone already when it was renamed
    if (linked) {
        ::fsync(folder.get());
        return CreateResult::Written;
    }
    return linkError == EEXIST ? CreateResult::Exists : CreateResult::Failed;
}

bool replace(const std::string &nativePath, std::string_view content, Staging staging)
{
    if (nativePath.find('\0') != std::string::npos)
        return false;
    const PathParts parts = splitPath(nativePath);
    const Descriptor folder(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return false;
    struct stat existing {
    };
    const bool exists = ::fstatat(folder.get(), parts.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && (!S_ISREG(existing.st_mode) || !mayWrite(folder.get(), parts.name, existing)))
        return false;

    removeStaleTemporaries(folder.get());
    StagedFile staged;
    if (!stage(folder.get(), content, staging, exists ? &existing : nullptr, staged))
        return false;
    if (staged.name.empty()) {
        // The unnamed file gets a short temporary name (locked already) to be renamed from.
        for (int attempt = 0; attempt < kNameAttempts && staged.name.empty(); ++attempt) {
            const std::string name = temporaryName();
            if (linkUnnamed(staged.fd.get(), folder.get(), name))
                staged.name = name;
            else if (errno != EEXIST)
                return false;
        }
        if (staged.name.empty())
            return false;
    }
    if (::renameat(folder.get(), staged.name.c_str(), folder.get(), parts.name.c_str()) != 0) {
        ::unlinkat(folder.get(), staged.name.c_str(), 0);
        return false;
    }
    ::fsync(folder.get());
    return true;
}

} // namespace ClipStore

namespace ClipCapture {

std::string writeFailedText(const std::string &nativePath)
{
    std::string shown = nativePath;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return formatMessage("写 %s 失败", shown);
}

Result capture(std::string_view droppedText, const AnsiString &folder)
{
    Result result;
    if (Ansi::trimView(droppedText).empty())
        return result;
    const AnsiString clipName = ClipNaming::clipName(droppedText);
    std::string content;
    content.reserve(droppedText.size() + 2);
    content.append(droppedText);
    content.append("\r\n");
    std::string path;
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const AnsiString name = number == 1 ? clipName : clipName + "(" + std::to_string(number) + ")";
        path = ClipStore::clipFilePath(name, folder);
        switch (ClipStore::createExclusive(path, content)) {
        case ClipStore::CreateResult::Written:
            return {Outcome::Stored, name, {}};
        case ClipStore::CreateResult::Exists:
            // The same text dropped again is stored once; another text's file keeps its name.
            if (ClipStore::holds(path, content))
                return {Outcome::AlreadyStored, name, {}};
            break;
        case ClipStore::CreateResult::Failed:
            return {Outcome::Failed, clipName, writeFailedText(path)};
        }
    }
    return {Outcome::Failed, clipName, writeFailedText(path)};
}

} // namespace ClipCapture
