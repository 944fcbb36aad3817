/*
 * Checks how ProgramFiles picks portable or installed mode from the program folder, and where the
 * settings file, clip folder and page files go in each mode. TempFolder gives each test a scratch
 * folder, and ScopedEnv sets or unsets HOME and the XDG variables for one scope. chmod removes
 * write bits to make a folder read-only. Every test that does this sets the folder back to 0755
 * before it ends.
 */
#include "base/ProgramFiles.h"
#include "base/ProgramFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

using ProgramFiles::Mode;

// From the cases, the mode is portable only when the folder is writable and has no share/lumatrel
// beside it. Either a missing write bit or the data folder is enough to make it installed.
TEST(ProgramFiles, ModeFollowsWhetherTheProgramFolderIsTheUsers)
{
    struct Case {
        const char *name;
        mode_t folderMode;
        bool shareBeside; // ../share/lumatrel/ exists, as in an installation
        Mode expected;
    };
    const Case cases[] = {
        {"writable folder of its own: portable", 0755, false, Mode::Portable},
        {"no write bit at all (root too): installed", 0555, false, Mode::Installed},
        {"read-only with the data folder beside it: installed", 0555, true, Mode::Installed},
        {"writable bin folder of an installation (~/.local, or root's /usr): installed", 0755, true,
         Mode::Installed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        // The trailing slash matters here: modeOf and placesFor take a folder path that ends in a
        // separator, and they join names onto it directly.
        const std::string bin = root.file("bin/");
        std::filesystem::create_directories(bin);
        // root/share/lumatrel is ../share/lumatrel as seen from bin/, the layout an installation
        // has.
        if (c.shareBeside)
            std::filesystem::create_directories(root.file("share/lumatrel"));
        ::chmod(bin.c_str(), c.folderMode);
        EXPECT_EQ(ProgramFiles::modeOf(bin), c.expected);
        ::chmod(bin.c_str(), 0755);
    }
}

// A path that does not exist and a plain file both count as not writable. Only a real folder the
// user can write to passes.
TEST(ProgramFiles, AFolderThatIsMissingOrAFileIsNotWritable)
{
    TempFolder folder;
    folder.write("file", "x");
    EXPECT_FALSE(ProgramFiles::isWritableFolder(folder.file("missing/")));
    EXPECT_FALSE(ProgramFiles::isWritableFolder(folder.file("file")));
    EXPECT_TRUE(ProgramFiles::isWritableFolder(folder.path()));
}

TEST(ProgramFiles, XdgFoldersWithTheirDefaults)
{
    struct Case {
        const char *name;
        std::optional<std::string> configHome;
        std::optional<std::string> dataHome;
        std::string expectedConfig;
        std::string expectedData;
    };
    const Case cases[] = {
        {"both set", "/x/config", "/x/data", "/x/config", "/x/data"},
        {"unset: under the home folder", std::nullopt, std::nullopt, "/home/测试/.config",
         "/home/测试/.local/share"},
        {"empty counts as unset", "", "", "/home/测试/.config", "/home/测试/.local/share"},
        {"relative paths are ignored, as the base directory rules say", "config", "./data",
         "/home/测试/.config", "/home/测试/.local/share"},
    };
    // HOME is set once, outside the loop, so every fallback case resolves under /home/测试. The
    // non-ASCII name also checks that UTF-8 paths come through unchanged.
    const ScopedEnv home("HOME", "/home/测试");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A nullopt value unsets the variable, so the "unset" case really has no XDG_CONFIG_HOME.
        const ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        const ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(ProgramFiles::configHome(), c.expectedConfig);
        EXPECT_EQ(ProgramFiles::dataHome(), c.expectedData);
    }
}

TEST(ProgramFiles, PlacesOfEachMode)
{
    TempFolder root;
    std::filesystem::create_directories(root.file("usr/bin"));
    const AnsiString bin = Ansi::fromUtf8(root.file("usr/bin/"));
    const ScopedEnv config("XDG_CONFIG_HOME", root.file("配置"));
    const ScopedEnv data("XDG_DATA_HOME", root.file("data"));

    // In portable mode everything stays in the program folder. The clip folder uses the program's
    // backslash separator, so the result is compared without nativePath.
    const auto portable = ProgramFiles::placesFor(bin, Mode::Portable);
    EXPECT_EQ(portable.settingsFile, bin + "setup.ini");
    EXPECT_EQ(portable.clipFolder, bin + "clip\\");
    EXPECT_EQ(portable.pageFolder, bin);

    // Installed without a data folder (a read-only copy of a portable folder): the page files beside it.
    auto installed = ProgramFiles::placesFor(bin, Mode::Installed);
    // nativePath turns the backslash form into a native path. That is why these results are
    // compared against root.file paths with '/'.
    EXPECT_EQ(Ansi::nativePath(installed.settingsFile), root.file("配置/lumatrel/setup.ini"));
    EXPECT_EQ(Ansi::nativePath(installed.clipFolder), root.file("data/lumatrel/clip/"));
    EXPECT_EQ(installed.pageFolder, bin);

    // Once usr/share/lumatrel exists beside usr/bin, page files move there, while settings and
    // clips keep their XDG places.
    std::filesystem::create_directories(root.file("usr/share/lumatrel"));
    installed = ProgramFiles::placesFor(bin, Mode::Installed);
    EXPECT_EQ(Ansi::nativePath(installed.pageFolder), root.file("usr/share/lumatrel/"));
    EXPECT_EQ(Ansi::nativePath(installed.pageFolder + "skins\\1.skn"),
              root.file("usr/share/lumatrel/skins/1.skn"));
}

TEST(ProgramFiles, AnOverriddenProgramFolderIsPortable)
{
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0555);
    // The override wins over the folder's permissions: 0555 alone would give installed mode, as
    // the first test shows.
    setProgramFolderOverride(folder.path());
    EXPECT_EQ(ProgramFiles::mode(), Mode::Portable);
    EXPECT_EQ(ProgramFiles::settingsFile(), folder.path() + "setup.ini");
    EXPECT_EQ(ProgramFiles::clipFolder(), folder.path() + "clip\\");
    EXPECT_EQ(ProgramFiles::pageFile("dianzi.htm"), folder.path() + "dianzi.htm");
    EXPECT_TRUE(ProgramFiles::makeUserFolders());
    // Clearing the override lets later tests see the real program folder again.
    setProgramFolderOverride({});
    ::chmod(folder.path().c_str(), 0755);
}

} // namespace
