#include "base/ProgramFiles.h"

#include "base/ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProgramFiles {
namespace {

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::string xdgFolder(const char *variable, const char *fallbackUnderHome)
{
    if (const char *value = std::getenv(variable); value && value[0] == '/')
        return value;
    return homeFolder() + "/" + fallbackUnderHome;
}

bool isDirectory(const std::string &nativePath)
{
    struct stat info {
    };
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool portable()
{
    return mode() == Mode::Portable;
}

// Makes the folder and its missing parents; the ones made here get `mode`.
bool makeFolders(const std::string &nativePath, mode_t mode)
{
    std::string sofar;
    for (const auto &part : std::filesystem::path(nativePath)) {
        if (part.empty())
            continue;
        sofar =
            part == "/" ? "/" : (sofar.empty() || sofar.back() == '/' ? sofar : sofar + "/") + part.string();
        if (!isDirectory(sofar) && ::mkdir(sofar.c_str(), mode) != 0 &&
            !(errno == EEXIST && isDirectory(sofar)))
            return false;
    }
    return isDirectory(nativePath);
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string dataHome()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

bool isWritableFolder(const std::string &nativePath)
{
    struct stat info {
    };
    if (::stat(nativePath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // root passes every permission check: a folder without any write bit was made read-only on purpose. The
    // access check still tells a read-only file system.
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0)
        return false;
    return ::faccessat(AT_FDCWD, nativePath.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string installedDataFolder(const std::string &nativeProgramFolder)
{
    const std::filesystem::path folder =
        (std::filesystem::path(nativeProgramFolder) / ".." / "share" / "lumatrel").lexically_normal();
    return withoutTrailingSlash(folder.string()) + "/";
}

Mode modeOf(const std::string &nativeProgramFolder)
{
    if (!isWritableFolder(nativeProgramFolder))
        return Mode::Installed;
    // Installed into a prefix the user may write (~/.local, or by root): user files still stay out of bin/.
    if (isDirectory(installedDataFolder(nativeProgramFolder)))
        return Mode::Installed;
    return Mode::Portable;
}

Mode mode()
{
    if (hasProgramFolderOverride())
        return Mode::Portable;
    static const Mode decided = modeOf(Ansi::nativePath(programFolder()));
    return decided;
}

Places placesFor(const AnsiString &programFolder, Mode mode)
{
    if (mode == Mode::Portable)
        return {programFolder + "setup.ini", programFolder + "clip\\", programFolder};
    // A read-only copy of a portable folder (a CD, a read-only share) has its page files beside it.
    const std::string data = installedDataFolder(Ansi::nativePath(programFolder));
    return {Ansi::fromNativePath(configHome() + "/lumatrel/") + "setup.ini",
            Ansi::fromNativePath(dataHome() + "/lumatrel/") + "clip\\",
            isDirectory(data) ? Ansi::fromNativePath(data) : programFolder};
}

AnsiString settingsFile()
{
    return placesFor(programFolder(), mode()).settingsFile;
}

AnsiString clipFolder()
{
    return placesFor(programFolder(), mode()).clipFolder;
}

AnsiString pageFile(std::string_view relativeName)
{
    return placesFor(programFolder(), mode()).pageFolder + AnsiString(relativeName);
}

bool makeUserFolders()
{
    if (portable())
        return true;
    const bool config = makeFolders(configHome(), 0700) && makeFolders(configHome() + "/lumatrel", 0700);
    const bool data = makeFolders(dataHome(), 0700) && makeFolders(dataHome() + "/lumatrel", 0700);
    return config && data;
}

} // namespace ProgramFiles
