#pragma once

#include "platform/Registry.h"

#include <string>
#include <vector>

// The Run keys as the desktop's autostart entries ("$XDG_CONFIG_HOME/autostart" for the user, "autostart"
// in each $XDG_CONFIG_DIRS folder for the system), read as the desktop reads them: a user entry hides the
// system entries of the same file name, and an entry with Hidden=true does not run. A value is an entry that
// runs: its name is the file name without ".desktop", its data the Exec line.
namespace AutostartFolders {

// Whether a key path is the Run key of either root.
bool isRunKey(const std::string &path);

// The entries that run, by name: the machine key lists the system entries no user entry overrides, the user
// key the user's own.
std::vector<std::string> valueNames(Platform::RegistryRoot root);
std::optional<std::string> command(Platform::RegistryRoot root, const std::string &name);

// Makes an entry stop running for this user and nothing else: a user entry is removed, or marked Hidden=true
// when a system entry of its name exists (which would run otherwise); a system entry gets a hidden user entry
// of its name. Nothing in a system folder is ever changed.
bool remove(Platform::RegistryRoot root, const std::string &name);

// Adds or changes a user entry that runs the command; the machine key takes no new entries.
bool setCommand(Platform::RegistryRoot root, const std::string &name, const std::string &command);

std::string userFolder();
std::vector<std::string> systemFolders();

} // namespace AutostartFolders
