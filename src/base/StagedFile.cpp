/*
 * Stages file content in the target folder before it gets its real name. stage() opens an unnamed
 * O_TMPFILE or an exclusively created temporary, locks it with flock, gives it the mode (and,
 * where asked, the owner) and writes and fsyncs the content. An unnamed file then enters the
 * folder through linkAs, or through nameTemporary under a random temporary name to rename from.
 * The lock held while a temporary has a name lets removeStale tell abandoned temporaries from live
 * ones. All calls on one object take the same folder descriptor.
 */
#include "base/StagedFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixLength = 6;

// A short write continues with the rest and EINTR retries; a write of zero bytes counts as failure
// so the loop cannot spin.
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

// The umask, read without setting it: umask() can only be read by changing it for every thread.
mode_t currentUmask()
{
    // The field is read as octal, e.g. "Umask:\t0022" gives 022; without the line the usual 022 is
    // assumed.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    return 022;
}

} // namespace

PathParts PathParts::of(const std::string &path)
{
    // Examples: "/etc" gives {"/", "etc"}, "a/b" gives {"a", "b"}, "x" gives {".", "x"}, and a
    // trailing slash leaves an empty name.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

StagedFile::~StagedFile()
{
    close();
}

void StagedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::string StagedFile::temporaryName(std::string_view prefix)
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Each thread seeds its own generator. sizeof kChars counts the NUL, so the pick spans indexes
    // 0 to 61.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string name(prefix);
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        name += kChars[pick(generator)];
    return name;
}

void StagedFile::removeStale(int folderFd, std::string_view prefix)
{
    // fdopendir takes over the descriptor it gets and closedir closes it, so a duplicate keeps
    // folderFd open for the openat calls below.
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    // Names are collected first and removed after the listing is closed, so nothing is unlinked
    // while the directory is being read.
    std::vector<std::string> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() == prefix.size() + kSuffixLength && entryName.substr(0, prefix.size()) == prefix)
            candidates.emplace_back(entryName);
    }
    ::closedir(dir);
    for (const std::string &candidate : candidates) {
        const int fd =
            ::openat(folderFd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        }, named{};
        // Only a regular file of ours that nobody holds locked, and still the one under that name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(folderFd, candidate.c_str(), 0);
        ::close(fd);
    }
}

bool StagedFile::mayWrite(int folderFd, const std::string &path, const struct stat &info)
{
    if (::geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    // AT_EACCESS checks with the effective IDs, the ones the later write runs under.
    return ::faccessat(folderFd, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool StagedFile::stage(int folderFd, std::string_view prefix, std::string_view content, Kind kind,
                       const struct stat *existing, bool keepOwner)
{
    // Drops any file from an earlier stage() so the object holds one file at a time.
    close();
    m_name.clear();
    if (kind == Kind::Unnamed) {
        m_fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // Only the errors meaning O_TMPFILE is unsupported fall through to a named temporary; any
        // other error fails at once.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    // EEXIST retries with a new random name, up to 100 times; any other error stops the loop.
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        m_name = temporaryName(prefix);
        m_fd = ::openat(folderFd, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_name.clear();
        return false;
    }
    // The lock is taken before the content is written and held until close().
    bool ok = ::flock(m_fd, LOCK_EX) == 0;
    if (existing) {
        // Owner first: changing it clears the set-id bits that the mode then puts back.
        if (keepOwner && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()))
            (void)!::fchown(m_fd, existing->st_uid, existing->st_gid);
        ok = ok && ::fchmod(m_fd, existing->st_mode & 07777) == 0;
    } else if (!m_name.empty()) {
        // The unnamed file got 0666 less the umask already.
        ok = ok && ::fchmod(m_fd, 0666 & ~currentUmask()) == 0;
    }
    // fsync before the file gets any name, so its content is on disk before it can replace
    // anything.
    ok = ok && writeAll(m_fd, content) && ::fsync(m_fd) == 0;
    if (!ok) {
        close();
        // Only a named temporary needs unlinking; an unnamed file vanishes on close.
        if (!m_name.empty())
            ::unlinkat(folderFd, m_name.c_str(), 0);
        m_name.clear();
    }
    return ok;
}

bool StagedFile::linkAs(int folderFd, const std::string &name) const
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    // Linking /proc/self/fd/N with AT_SYMLINK_FOLLOW links the open file itself; an existing name
    // fails with EEXIST.
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc, by the descriptor itself (needs privilege).
    return errno == ENOENT && ::linkat(m_fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0;
}

bool StagedFile::nameTemporary(int folderFd, std::string_view prefix)
{
    // A name already set skips the loop; a name taken (EEXIST) retries with another random one, up
    // to 100 times.
    for (int attempt = 0; attempt < kNameAttempts && m_name.empty(); ++attempt) {
        const std::string name = temporaryName(prefix);
        if (linkAs(folderFd, name))
            m_name = name;
        else if (errno != EEXIST)
            return false;
    }
    return !m_name.empty();
}
