#pragma once

#include "platform/Registry.h"

#include <set>
#include <string>

// The registry as files of the user's and the system's configuration folders (read anew for every access,
// written atomically):
// - HKEY_CURRENT_USER is "$XDG_CONFIG_HOME/lumatrel/user.reg", HKEY_LOCAL_MACHINE is "lumatrel/machine.reg"
//   in the first folder of $XDG_CONFIG_DIRS (/etc/xdg); a key opens for writing only where the file system
//   lets this user replace the file, so the machine's keys are read-only without administrator rights.
// - Running copies of the program change a hive one at a time (a lock on its folder), each on the latest
//   content.
// - A hive file that does not parse is never written over; the first key opened in it raises an error that
//   names the file, later ones just do not open.
// - The two Run keys ("Software\Microsoft\Windows\CurrentVersion\Run") are the desktop's autostart folders:
//   see AutostartFolders.
class LinuxRegistry : public Platform::Registry
{
public:
    bool openKey(Platform::RegistryRoot root, const std::string &path, bool create) override;
    std::vector<std::string> valueNames(Platform::RegistryRoot root, const std::string &path) override;
    std::optional<Platform::RegistryValue> value(Platform::RegistryRoot root, const std::string &path,
                                                 const std::string &name) override;
    bool setValue(Platform::RegistryRoot root, const std::string &path, const std::string &name,
                  const Platform::RegistryValue &value) override;
    bool deleteValue(Platform::RegistryRoot root, const std::string &path, const std::string &name) override;

    // The file that holds a root's keys.
    static std::string hivePath(Platform::RegistryRoot root);

private:
    // Raises the error about a damaged hive the first time it is met.
    void reportDamage(const std::string &path);

    std::set<std::string> m_reported;
};
