/*
 * Writes clip files without leaving half-written content under a clip name. Both createExclusive
 * and replace open the target folder once, stage the content in a temporary file there, then link
 * or rename it into place and fsync the folder. createExclusive never replaces an existing name;
 * replace swaps in the new content for an existing regular file. capture appends CR LF to a
 * dropped text and tries its clip name, then numbered variants, until it writes a new file, finds
 * the same text already stored or fails.
 */
#include "clips/ClipStore.h"

#include "base/AppError.h"
#include "base/AtomicFile.h"
#include "base/ProgramFiles.h"
#include "base/StagedFile.h"
#include "clips/ClipNaming.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClipStore {
namespace {

// A descriptor closed when it goes.
class Descriptor
{
public:
    // Owns the descriptor; -1 means none and is never closed.
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is forbidden so that one descriptor is closed once.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

StagedFile::Kind kindOf(Staging staging)
{
    return staging == Staging::Unnamed ? StagedFile::Kind::Unnamed : StagedFile::Kind::Named;
}

// Gives a named temporary the name `name` without replacing what has it: a hard link where the file system
// has them, else a rename that refuses to replace. Fails with EEXIST when something has that name.
bool linkNamed(int folderFd, const std::string &temporary, const std::string &name)
{
    // linkat never replaces an existing name; it fails with EEXIST instead.
    if (::linkat(folderFd, temporary.c_str(), folderFd, name.c_str(), 0) == 0)
        return true;
    // Only errors meaning the file system refuses hard links lead to the rename; any other error,
    // EEXIST included, returns false with errno left for the caller.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    return ::renameat2(folderFd, temporary.c_str(), folderFd, name.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

AnsiString clipFolder()
{
    return ProgramFiles::clipFolder();
}

AnsiString clipFileAnsiPath(const AnsiString &clipName, const AnsiString &folder)
{
    // The folder is concatenated as it is, so it must already end in its separator.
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
    // lstat does not follow links, so a link counts as existing even when its target is gone; only
    // a folder is not a file.
    return nativePath.find('\0') == std::string::npos && ::lstat(nativePath.c_str(), &info) == 0 &&
           !S_ISDIR(info.st_mode);
}

bool holds(const std::string &nativePath, std::string_view content)
{
    struct stat info {
    };
    // The size is compared before reading, so a file of another length is rejected without being
    // read.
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
    const PathParts parts = PathParts::of(nativePath);
    // Every later step addresses the folder through this descriptor, so all of them work in the
    // same folder.
    const Descriptor folder(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return CreateResult::Failed;
    // Taken already: no need to write the content first.
    struct stat there {
    };
    // With AT_SYMLINK_NOFOLLOW, any entry, even a dangling link, counts as taken.
    if (::fstatat(folder.get(), parts.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return CreateResult::Exists;
    // Only an absent entry lets the write go on; any other stat error fails.
    if (errno != ENOENT)
        return CreateResult::Failed;

    StagedFile::removeStale(folder.get(), kTemporaryPrefix);
    StagedFile staged;
    if (!staged.stage(folder.get(), kTemporaryPrefix, content, kindOf(staging)))
        return CreateResult::Failed;
    // An empty name means an unnamed temporary, which is given its name through linkAs; a named
    // one goes through linkNamed.
    const bool linked = staged.name().empty() ? staged.linkAs(folder.get(), parts.name)
                                              : linkNamed(folder.get(), staged.name(), parts.name);
    // errno is saved now because the unlinkat below may change it.
    const int linkError = errno;
    // After a hard link both names point to the file, so removing the temporary name leaves the
    // clip in place.
    if (!staged.name().empty())
        ::unlinkat(folder.get(), staged.name().c_str(), 0); // gone already when it was renamed
    if (linked) {
        ::fsync(folder.get());
        return CreateResult::Written;
    }
    // EEXIST reports a name taken during the write, so capture moves on to the next number.
    return linkError == EEXIST ? CreateResult::Exists : CreateResult::Failed;
}

bool replace(const std::string &nativePath, std::string_view content, Staging staging)
{
    if (nativePath.find('\0') != std::string::npos)
        return false;
    const PathParts parts = PathParts::of(nativePath);
    const Descriptor folder(::open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return false;
    struct stat existing {
    };
    const bool exists = ::fstatat(folder.get(), parts.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // Only an existing regular file that mayWrite accepts is replaced; folders, links and devices
    // are refused.
    if (exists && (!S_ISREG(existing.st_mode) || !StagedFile::mayWrite(folder.get(), parts.name, existing)))
        return false;

    StagedFile::removeStale(folder.get(), kTemporaryPrefix);
    StagedFile staged;
    // The existing file's stat goes to the staging when there is one.
    if (!staged.stage(folder.get(), kTemporaryPrefix, content, kindOf(staging),
                      exists ? &existing : nullptr) ||
        !staged.nameTemporary(folder.get(), kTemporaryPrefix))
        return false;
    // rename replaces the name in one step, so a reader sees either the old or the new content; on
    // failure the temporary is removed.
    if (::renameat(folder.get(), staged.name().c_str(), folder.get(), parts.name.c_str()) != 0) {
        ::unlinkat(folder.get(), staged.name().c_str(), 0);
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
    // A zero byte would end the text early, so each one is shown as '?'.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return formatMessage("写 %s 失败", shown);
}

Result capture(std::string_view droppedText, const AnsiString &folder)
{
    Result result;
    // A text of only blanks stores nothing and returns a default Result.
    if (Ansi::trimView(droppedText).empty())
        return result;
    const AnsiString clipName = ClipNaming::clipName(droppedText);
    std::string content;
    content.reserve(droppedText.size() + 2);
    content.append(droppedText);
    // Every stored clip ends in CR LF, as joinLines writes it.
    content.append("\r\n");
    std::string path;
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        // Example: clip name "abc" is tried as "abc", then "abc(2)", "abc(3)" and so on up to
        // kMaxNameNumber.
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
            // A failure stops the search at once and reports the unnumbered name with the path
            // that failed.
            return {Outcome::Failed, clipName, writeFailedText(path)};
        }
    }
    // Reached only when every numbered name holds another text; the message names the last path
    // tried.
    return {Outcome::Failed, clipName, writeFailedText(path)};
}

} // namespace ClipCapture
