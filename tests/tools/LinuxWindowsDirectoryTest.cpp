// The Windows directory of the drives service: the program's configuration folder, made when missing.
#include "platform/linux/LinuxDrives.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool isFolder(const std::string &path)
{
    struct stat info {
    };
    // stat follows links, so a link to a folder also counts as a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST(LinuxWindowsDirectory, IsTheConfigurationFolderOfTheProgram)
{
    TempFolder folder;
    const std::string configHome = folder.file("config");
    const ScopedEnv config("XDG_CONFIG_HOME", configHome.c_str());
    // With XDG_CONFIG_HOME set, the folder is that path plus "lumatrel", and the call to
    // windowsDirectory creates it.
    EXPECT_EQ(Platform::LinuxDrives().windowsDirectory(), configHome + "/lumatrel");
    EXPECT_TRUE(isFolder(configHome + "/lumatrel"));
}

TEST(LinuxWindowsDirectory, FallsBackToTheHomeConfigFolder)
{
    TempFolder folder;
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // The temporary path ends in a slash. It is cut so that HOME plus "/.config/lumatrel" has a
    // single slash, and the missing .config is made along the way.
    const std::string homeFolder = folder.path().substr(0, folder.path().size() - 1);
    const ScopedEnv home("HOME", homeFolder.c_str());
    const std::string expected = homeFolder + "/.config/lumatrel";
    EXPECT_EQ(Platform::LinuxDrives().windowsDirectory(), expected);
    EXPECT_TRUE(isFolder(expected));
}
