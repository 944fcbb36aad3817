#include "platform/linux/FreedesktopTrash.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace FreedesktopTrash {
namespace {

bool isRealFolder(const std::string &path)
{
    struct stat info {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isStickyRealFolder(const std::string &path)
{
    struct stat info {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
}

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

bool removeEntriesOf(const fs::path &folder)
{
    std::error_code error;
    if (!isRealFolder(folder.string()))
        return true;
    bool ok = true;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
        std::error_code removeError;
        // remove_all never follows a symbolic link: the link itself is what goes.
        fs::remove_all(entry.path(), removeError);
        ok = ok && !removeError;
    }
    return ok && !error;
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
        if (isRealFolder(folder) && seen.insert(folder).second)
            folders.push_back(folder);
    };
    if (!home.empty())
        add(home);
    const std::string id = std::to_string(uid);
    for (std::string top : volumes) {
        if (top.size() > 1 && top.back() == '/')
            top.pop_back();
        const std::string base = top == "/" ? std::string() : top;
        if (isStickyRealFolder(base + "/.Trash"))
            add(base + "/.Trash/" + id);
        add(base + "/.Trash-" + id);
    }
    return folders;
}

bool emptyTrashFolder(const std::string &trash)
{
    const fs::path root(trash);
    bool ok = removeEntriesOf(root / "files");
    ok = removeEntriesOf(root / "info") && ok;
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(root / "directorysizes", error)))
        fs::remove(root / "directorysizes", error);
    return ok && !error;
}

} // namespace FreedesktopTrash
