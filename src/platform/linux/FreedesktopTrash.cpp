#include "platform/linux/FreedesktopTrash.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace FreedesktopTrash {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept : m_fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
};

// /proc/self/mounts escapes blanks and a few other bytes as \ooo.
std::string unescapeMountField(const std::string &field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string octal = field.substr(i + 1, 3);
            if (octal.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(octal, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct PathParts {
    std::string parent;
    std::string name;
};

PathParts splitPath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A folder `name` inside the open folder, never through a link.
Descriptor openSubfolder(int parentFd, const std::string &name)
{
    return Descriptor(::openat(parentFd, name.c_str(), kFolderFlags | O_NOFOLLOW));
}

// Opens a trash folder of user `uid` the way the freedesktop trash allows it to be used: on a volume, the
// last step (and the shared .Trash) is taken without following links and .Trash must carry the sticky bit;
// the home trash lies among the user's own folders, where links are the user's choice. In every case the
// folder must belong to the user.
Descriptor openTrashFolder(const std::string &trash, unsigned uid)
{
    const std::string id = std::to_string(uid);
    const PathParts parts = splitPath(trash);
    Descriptor folder;
    if (parts.name == ".Trash-" + id) {
        const Descriptor top(::open(parts.parent.c_str(), kFolderFlags));
        if (!top.valid())
            return {};
        folder = openSubfolder(top.get(), parts.name);
    } else if (parts.name == id && splitPath(parts.parent).name == ".Trash") {
        const Descriptor top(::open(splitPath(parts.parent).parent.c_str(), kFolderFlags));
        if (!top.valid())
            return {};
        const Descriptor shared = openSubfolder(top.get(), ".Trash");
        struct stat info {
        };
        if (!shared.valid() || ::fstat(shared.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !(info.st_mode & S_ISVTX))
            return {};
        folder = openSubfolder(shared.get(), id);
    } else {
        folder = Descriptor(::open(trash.c_str(), kFolderFlags));
    }
    struct stat info {
    };
    if (!folder.valid() || ::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
        return {};
    return folder;
}

bool removeEntry(int parentFd, const std::string &name);

// Removes every entry of the open folder. The names are read first: removing while reading may skip some.
bool removeContents(int folderFd)
{
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return false;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    bool ok = errno == 0;
    ::closedir(dir);
    for (const auto &name : names)
        ok = removeEntry(folderFd, name) && ok;
    return ok;
}

// Removes one entry of the open folder; a folder with everything in it, a link or any other file as itself.
bool removeEntry(int parentFd, const std::string &name)
{
    if (::unlinkat(parentFd, name.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const Descriptor folder = openSubfolder(parentFd, name);
    if (!folder.valid()) {
        // Replaced by a link or a file since: remove that, never what it points to.
        if (errno == ELOOP || errno == ENOTDIR)
            return ::unlinkat(parentFd, name.c_str(), 0) == 0 || errno == ENOENT;
        return errno == ENOENT;
    }
    // A trashed read-only folder of the user's (a module cache, an unpacked archive) is opened up first: its
    // entries cannot go otherwise.
    struct stat info {
    };
    if (::fstat(folder.get(), &info) == 0 && info.st_uid == ::geteuid() &&
        (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(folder.get(), (info.st_mode & 07777) | S_IRWXU);
    const bool ok = removeContents(folder.get());
    return (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
}

// Empties files/ or info/ of an open trash folder; a missing one has nothing to remove.
bool removeEntriesOf(int trashFd, const std::string &name)
{
    const Descriptor folder = openSubfolder(trashFd, name);
    if (!folder.valid())
        return errno == ENOENT;
    return removeContents(folder.get());
}

} // namespace

std::string homeTrash()
{
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        return std::string(dataHome) + "/Trash";
    const char *home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/Trash";
    return {};
}

std::vector<std::string> mountPoints()
{
    std::vector<std::string> points;
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (fields >> device >> mountPoint)
            points.push_back(unescapeMountField(mountPoint));
    }
    return points;
}

std::vector<std::string> trashFolders(const std::string &home, const std::vector<std::string> &volumes,
                                      unsigned uid)
{
    std::vector<std::string> folders;
    std::set<std::string> seen;
    auto add = [&](const std::string &folder) {
        if (openTrashFolder(folder, uid).valid() && seen.insert(folder).second)
            folders.push_back(folder);
    };
    if (!home.empty())
        add(home);
    const std::string id = std::to_string(uid);
    for (std::string top : volumes) {
        if (top.size() > 1 && top.back() == '/')
            top.pop_back();
        const std::string base = top == "/" ? std::string() : top;
        add(base + "/.Trash/" + id);
        add(base + "/.Trash-" + id);
    }
    return folders;
}

bool emptyTrashFolder(const std::string &trash, unsigned uid)
{
    const Descriptor folder = openTrashFolder(trash, uid);
    if (!folder.valid())
        return false;
    bool ok = removeEntriesOf(folder.get(), "files");
    ok = removeEntriesOf(folder.get(), "info") && ok;
    struct stat info {
    };
    if (::fstatat(folder.get(), "directorysizes", &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        ok = (::unlinkat(folder.get(), "directorysizes", 0) == 0 || errno == ENOENT) && ok;
    return ok;
}

bool emptyTrashFolder(const std::string &trash)
{
    return emptyTrashFolder(trash, ::getuid());
}

} // namespace FreedesktopTrash
