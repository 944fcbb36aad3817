#pragma once

#include "base/AnsiText.h"

#include <string>
#include <string_view>

// Where the program's files are. Portable: the program folder is the user's, and setup.ini, the clip folder
// and the page files stay beside the executable. Installed (the executable in a system or package folder):
// the user's files go to the XDG base folders ($XDG_CONFIG_HOME/lumatrel/setup.ini,
// $XDG_DATA_HOME/lumatrel/clip/) and the page files are read from <prefix>/share/lumatrel/. Every part asks
// here; nothing else knows the difference. Paths are ANSI paths, as programFolder() gives them.
namespace ProgramFiles {

enum class Mode { Portable, Installed };

// The mode of the running program, decided once for its folder. A program folder set by
// setProgramFolderOverride() is portable.
Mode mode();

AnsiString settingsFile();
// With a trailing separator ("...\\clip\\"), as the clip store joins names to it.
AnsiString clipFolder();
// A page file by its relative name ("dianzi.htm", "skins\\1.skn").
AnsiString pageFile(std::string_view relativeName);

// The places for a program folder (an ANSI path with a trailing separator) in a mode.
struct Places {
    AnsiString settingsFile;
    AnsiString clipFolder;
    AnsiString pageFolder;
};
Places placesFor(const AnsiString &programFolder, Mode mode);

// Creates the folders the installed mode keeps the user's files in (the XDG ones 0700, as the base
// directory rules ask); nothing in the portable mode. False when one could not be made.
bool makeUserFolders();

// The decision for a program folder (a native path with a trailing slash): installed when the user cannot
// write it (for root: it has no write bit at all, or its file system is read-only) or when it is the bin
// folder of an installation, with ../share/lumatrel/ beside it.
Mode modeOf(const std::string &nativeProgramFolder);
bool isWritableFolder(const std::string &nativePath);
// ../share/lumatrel/ of a program folder, native, normalised, with a trailing slash.
std::string installedDataFolder(const std::string &nativeProgramFolder);

// $XDG_CONFIG_HOME and $XDG_DATA_HOME, or ~/.config and ~/.local/share when unset, empty or relative.
std::string configHome();
std::string dataHome();

} // namespace ProgramFiles
