#pragma once

#include <string>
#include <vector>

// The freedesktop.org trash: the home trash and one trash folder per mounted volume.
namespace FreedesktopTrash {

// $XDG_DATA_HOME/Trash (default ~/.local/share/Trash); empty when neither variable gives a home.
std::string homeTrash();

// The mount points of the mounted file systems, from /proc/self/mounts.
std::vector<std::string> mountPoints();

// The trash folders of user `uid` that exist and may be used: the home trash, and on each volume
// $topdir/.Trash/$uid where $topdir/.Trash is a real folder (not a link) with the sticky bit, and
// $topdir/.Trash-$uid. A volume's trash folder must be a real folder, not a link; every trash folder must be
// owned by the user. On a volume everyone may write to, another user can create a folder of that name.
std::vector<std::string> trashFolders(const std::string &home, const std::vector<std::string> &volumes,
                                      unsigned uid);

// Removes everything in the folder's files/ and info/ and its directorysizes cache, after checking the folder
// again as trashFolders does. The removal works on folder descriptors opened without following links, so a
// link put in place of a folder while it runs is removed as a link, never followed. Returns false when
// something could not be removed or the folder is not a usable trash folder of the user.
bool emptyTrashFolder(const std::string &trash, unsigned uid);
bool emptyTrashFolder(const std::string &trash); // of the real user

} // namespace FreedesktopTrash
