/*
 * Gives each test its own configuration folders. The constructor makes <tmp>/home and
 * <tmp>/etc-xdg and points XDG_CONFIG_HOME and XDG_CONFIG_DIRS at them through the ScopedEnv
 * member, which puts the variables back when the object goes. The path helpers build the autostart
 * and hive paths under those two folders, and the static helpers write, read and test files for
 * the tests.
 */
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// The user's and the system's configuration folders moved into a temporary folder for the life of the
// object ($XDG_CONFIG_HOME = <tmp>/home, $XDG_CONFIG_DIRS = <tmp>/etc-xdg), so tests never meet the real
// user's files.
class TempXdgFolders
{
public:
    TempXdgFolders()
    {
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(system());
        m_environment.set("XDG_CONFIG_HOME", home());
        m_environment.set("XDG_CONFIG_DIRS", system());
    }
    TempXdgFolders(const TempXdgFolders &) = delete;
    TempXdgFolders &operator=(const TempXdgFolders &) = delete;

    std::string home() const { return m_folder.path() + "home"; }
    std::string system() const { return m_folder.path() + "etc-xdg"; }
    std::string userAutostart() const { return home() + "/autostart"; }
    std::string systemAutostart() const { return system() + "/autostart"; }
    std::string userHive() const { return home() + "/lumatrel/user.reg"; }
    std::string machineHive() const { return system() + "/lumatrel/machine.reg"; }
    const TempFolder &folder() const { return m_folder; }

    // Writes a file, making its folders.
    static void write(const std::string &path, const std::string &content)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // trunc replaces any earlier content, and the temporary stream is flushed and closed at
        // the end of the statement, before write returns.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    static std::optional<std::string> read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing or unreadable file gives nullopt, so a test can tell it apart from a file that
        // exists but is empty.
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string &path)
    {
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link still counts as existing; the
        // error_code form returns false instead of throwing.
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    }

private:
    // Declared before m_environment, so it is built first and destroyed last: the variables are
    // restored before the folder object goes.
    TempFolder m_folder;
    ScopedEnv m_environment;
};
