// The Windows directory of the drives service: the program's configuration folder, made when missing.
#include "platform/linux/LinuxDrives.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

bool isFolder(const std::string &path)
{
    struct stat info {
    };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TEST(LinuxWindowsDirectory, IsTheConfigurationFolderOfTheProgram)
{
    TempFolder folder;
    const std::string configHome = folder.file("config");
    const ScopedEnv config("XDG_CONFIG_HOME", configHome.c_str());
    EXPECT_EQ(Platform::LinuxDrives().windowsDirectory(), configHome + "/lumatrel");
    EXPECT_TRUE(isFolder(configHome + "/lumatrel"));
}

TEST(LinuxWindowsDirectory, FallsBackToTheHomeConfigFolder)
{
    TempFolder folder;
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const std::string homeFolder = folder.path().substr(0, folder.path().size() - 1);
    const ScopedEnv home("HOME", homeFolder.c_str());
    const std::string expected = homeFolder + "/.config/lumatrel";
    EXPECT_EQ(Platform::LinuxDrives().windowsDirectory(), expected);
    EXPECT_TRUE(isFolder(expected));
}
