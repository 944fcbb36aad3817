#include <fstream>
#include "platform/linux/FreedesktopTrash.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void makeTrashedFile(const std::string &trash, const std::string &name)
{
    fs::create_directories(trash + "/files");
    fs::create_directories(trash + "/info");
    std::ofstream(trash + "/files/" + name) << "x";
    std::ofstream(trash + "/info/" + name + ".trashinfo") << "[Trash Info]\n";
}

TEST(FreedesktopTrash, FindsTheHomeTrashAndEachVolumesTrashFolder)
{
    TempFolder dir;
    const std::string home = dir.file("home/Trash");
    fs::create_directories(home);
    // Volume a: a shared .Trash with the sticky bit holds the user's folder.
    fs::create_directories(dir.file("a/.Trash/1000"));
    ::chmod(dir.file("a/.Trash").c_str(), 01777);
    // Volume b: no shared folder, a per-user .Trash-1000.
    fs::create_directories(dir.file("b/.Trash-1000"));
    // Volume c: a shared .Trash without the sticky bit is not trusted; only .Trash-1000 counts.
    fs::create_directories(dir.file("c/.Trash/1000"));
    fs::create_directories(dir.file("c/.Trash-1000"));
    // Volume d: .Trash is a link to a sticky folder elsewhere: never used.
    fs::create_directories(dir.file("elsewhere/1000"));
    ::chmod(dir.file("elsewhere").c_str(), 01777);
    fs::create_directories(dir.file("d"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("d/.Trash"));

    const auto folders = FreedesktopTrash::trashFolders(
        home, {dir.file("a"), dir.file("b/"), dir.file("c"), dir.file("d"), dir.file("none")}, 1000);
    const std::vector<std::string> expected = {home, dir.file("a/.Trash/1000"), dir.file("b/.Trash-1000"),
                                               dir.file("c/.Trash-1000")};
    EXPECT_EQ(folders, expected);
}

TEST(FreedesktopTrash, EmptyingRemovesTrashedItemsButNeverFollowsLinks)
{
    TempFolder dir;
    const std::string trash = dir.file("Trash");
    makeTrashedFile(trash, "note.txt");
    fs::create_directories(trash + "/files/folder/sub");
    std::ofstream(trash + "/files/folder/sub/deep.txt") << "y";
    std::ofstream(trash + "/directorysizes") << "4096 1 folder\n";
    // A trashed link to a folder the user keeps: the link goes, the folder and its file stay.
    fs::create_directories(dir.file("keep"));
    std::ofstream(dir.file("keep/precious.txt")) << "z";
    fs::create_directory_symlink(dir.file("keep"), trash + "/files/link");

    EXPECT_TRUE(FreedesktopTrash::emptyTrashFolder(trash));
    EXPECT_TRUE(fs::is_empty(trash + "/files"));
    EXPECT_TRUE(fs::is_empty(trash + "/info"));
    EXPECT_FALSE(fs::exists(trash + "/directorysizes"));
    EXPECT_TRUE(fs::exists(dir.file("keep/precious.txt")));
}

TEST(FreedesktopTrash, HomeTrashFollowsXdgDataHome)
{
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(FreedesktopTrash::homeTrash(), "/data/home/Trash");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(FreedesktopTrash::homeTrash(), "/home/u/.local/share/Trash") << "a relative value is ignored";
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
