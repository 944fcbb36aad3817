#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// New content of a file, fully written, flushed and locked in the file's folder before it gets its real name,
// so a kill or a full disk never leaves a cut file under that name. The content waits in a file without a
// name (O_TMPFILE) where the file system has them, else in a temporary named prefix + six characters; the
// writer holds a lock on it for as long as it has a name, so a temporary whose writer is gone can be told
// from a live one and removed. What name the content finally gets, and whether it may replace a file, is the
// caller's rule.
class StagedFile
{
public:
    enum class Kind { Unnamed, Named };

    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Writes `content` to a new file in the folder: unnamed when `kind` is Unnamed and the file system
    // allows, otherwise under temporaryName(prefix). It gets the mode of `existing` (and, with `keepOwner`,
    // its owner where allowed) or 0666 less the umask. False on any failure, leaving no temporary behind.
    bool stage(int folderFd, std::string_view prefix, std::string_view content, Kind kind,
               const struct stat *existing = nullptr, bool keepOwner = false);

    // Gives the unnamed file a temporary name (it is locked already, so a clean-up leaves it alone), to be
    // renamed from. True at once when it has a name.
    bool nameTemporary(int folderFd, std::string_view prefix);

    // Links the unnamed file into the folder as `name`; fails with EEXIST when something has that name.
    bool linkAs(int folderFd, const std::string &name) const;

    int fd() const { return m_fd; }
    // The temporary name; empty while the file has none.
    const std::string &name() const { return m_name; }

    // prefix + six random letters or digits.
    static std::string temporaryName(std::string_view prefix);
    // Removes the temporaries named prefix + six characters whose writer is gone.
    static void removeStale(int folderFd, std::string_view prefix);
    // Whether the existing file may be changed. root passes every permission check, so for root a file
    // without any write bit counts as read-only: someone made it so on purpose, and a rename would ignore it.
    static bool mayWrite(int folderFd, const std::string &path, const struct stat &info);

private:
    void close();

    int m_fd = -1;
    std::string m_name;
};

// A path's folder ("." for a bare name, "/" at the root) and last component.
struct PathParts {
    std::string folder;
    std::string name;

    static PathParts of(const std::string &path);
};
