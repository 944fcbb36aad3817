#pragma once

#include <string>
#include <vector>

// The freedesktop.org trash: the home trash and one trash folder per mounted volume.
namespace FreedesktopTrash {

// $XDG_DATA_HOME/Trash (default ~/.local/share/Trash); empty when neither variable gives a home.
std::string homeTrash();

// The mount points of the mounted file systems, from /proc/self/mounts.
std::vector<std::string> mountPoints();

// The trash folders that exist: the home trash, and on each volume $topdir/.Trash/$uid where $topdir/.Trash
// is a real folder (not a link) with the sticky bit, $topdir/.Trash-$uid otherwise.
std::vector<std::string> trashFolders(const std::string &home, const std::vector<std::string> &volumes,
                                      unsigned uid);

// Removes everything in the folder's files/ and info/ and its directorysizes cache; symbolic links are
// removed as links, never followed. Returns false when something could not be removed.
bool emptyTrashFolder(const std::string &trash);

} // namespace FreedesktopTrash
