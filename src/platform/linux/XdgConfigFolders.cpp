/*
 * Reads the freedesktop.org configuration locations from the environment on every call and creates
 * folder chains. Nothing is cached, so a changed variable shows at the next call.
 */
#include "platform/linux/XdgConfigFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace XdgConfigFolders {

std::string home()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over for the HOME fallback; with HOME unset as well the
    // result is "/.config".
    if (configHome && configHome[0] == '/')
        return configHome;
    const char *homeFolder = std::getenv("HOME");
    return std::string(homeFolder ? homeFolder : "") + "/.config";
}

std::vector<std::string> dirs()
{
    std::vector<std::string> folders;
    const char *configDirs = std::getenv("XDG_CONFIG_DIRS");
    std::string_view rest = configDirs ? configDirs : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Relative entries are ignored: the base directory rules allow absolute paths only.
        if (!folder.empty() && folder.front() == '/')
            folders.emplace_back(folder);
        // npos marks the last entry, so "/a::rel:/b" yields "/a" and "/b", and a trailing colon
        // adds nothing.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

bool makeFolders(const std::string &path, unsigned mode)
{
    struct stat info {
    };
    // An existing path succeeds only as a folder; a plain file of that name fails.
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::size_t slash = path.find_last_of('/');
    // Parents are created first, recursively; slash > 0 stops at the root, so "/a/b" recurses to
    // "/a" and no further.
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), mode))
        return false;
    // EEXIST counts as success, for a folder that appeared between the stat and the mkdir.
    return ::mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

} // namespace XdgConfigFolders
