#pragma once

#include <string>
#include <vector>

// The freedesktop.org configuration folders, from the environment at each call (so tests can move them).
namespace XdgConfigFolders {

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute; no trailing slash.
std::string home();

// The absolute folders of $XDG_CONFIG_DIRS in order of importance, or /etc/xdg when there are none.
std::vector<std::string> dirs();

// Creates a folder and its missing parents with the given mode; whether it exists afterwards.
bool makeFolders(const std::string &path, unsigned mode);

} // namespace XdgConfigFolders
