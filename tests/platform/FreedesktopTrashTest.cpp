#include "platform/linux/FreedesktopTrash.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A user id with no files of its own on a test machine.
constexpr unsigned kOtherUid = 65534;

void makeTrashedFile(const std::string &trash, const std::string &name)
{
    fs::create_directories(trash + "/files");
    fs::create_directories(trash + "/info");
    std::ofstream(trash + "/files/" + name) << "x";
    std::ofstream(trash + "/info/" + name + ".trashinfo") << "[Trash Info]\n";
}

void chownAll(const std::string &path, unsigned uid)
{
    ::lchown(path.c_str(), uid, uid);
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const auto &entry : fs::recursive_directory_iterator(path))
            ::lchown(entry.path().c_str(), uid, uid);
    }
}

TEST(FreedesktopTrash, FindsTheHomeTrashAndEachVolumesTrashFolder)
{
    TempFolder dir;
    const unsigned me = ::getuid();
    const std::string id = std::to_string(me);
    const std::string home = dir.file("home/Trash");
    fs::create_directories(home);
    // Volume a: a shared .Trash with the sticky bit holds the user's folder.
    fs::create_directories(dir.file("a/.Trash/" + id));
    ::chmod(dir.file("a/.Trash").c_str(), 01777);
    // Volume b: no shared folder, a per-user .Trash-$uid.
    fs::create_directories(dir.file("b/.Trash-" + id));
    // Volume c: a shared .Trash without the sticky bit is not trusted; only .Trash-$uid counts.
    fs::create_directories(dir.file("c/.Trash/" + id));
    fs::create_directories(dir.file("c/.Trash-" + id));
    // Volume d: .Trash is a link to a sticky folder elsewhere: never used.
    fs::create_directories(dir.file("elsewhere/" + id));
    ::chmod(dir.file("elsewhere").c_str(), 01777);
    fs::create_directories(dir.file("d"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("d/.Trash"));
    // Volume e: .Trash-$uid and .Trash/$uid are links to the user's folders: never used.
    fs::create_directories(dir.file("e/.Trash"));
    ::chmod(dir.file("e/.Trash").c_str(), 01777);
    fs::create_directory_symlink(dir.file("b/.Trash-" + id), dir.file("e/.Trash-" + id));
    fs::create_directory_symlink(dir.file("a/.Trash/" + id), dir.file("e/.Trash/" + id));

    const auto folders = FreedesktopTrash::trashFolders(
        home, {dir.file("a"), dir.file("b/"), dir.file("c"), dir.file("d"), dir.file("e"), dir.file("none")},
        me);
    const std::vector<std::string> expected = {home, dir.file("a/.Trash/" + id), dir.file("b/.Trash-" + id),
                                               dir.file("c/.Trash-" + id)};
    EXPECT_EQ(folders, expected);
}

TEST(FreedesktopTrash, UsesNoTrashFolderOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    TempFolder dir;
    const unsigned me = ::getuid();
    const std::string id = std::to_string(me);
    fs::create_directories(dir.file("home/Trash"));
    fs::create_directories(dir.file("a/.Trash/" + id));
    ::chmod(dir.file("a/.Trash").c_str(), 01777);
    fs::create_directories(dir.file("b/.Trash-" + id));
    makeTrashedFile(dir.file("b/.Trash-" + id), "theirs.txt");
    for (const char *folder : {"home/Trash", "a/.Trash/", "b/.Trash-"}) {
        const std::string path = dir.file(folder) + (folder[0] == 'h' ? "" : id);
        chownAll(path, kOtherUid);
    }
    EXPECT_EQ(FreedesktopTrash::trashFolders(dir.file("home/Trash"), {dir.file("a"), dir.file("b")}, me),
              std::vector<std::string>{});
    EXPECT_FALSE(FreedesktopTrash::emptyTrashFolder(dir.file("b/.Trash-" + id), me));
    EXPECT_TRUE(fs::exists(dir.file("b/.Trash-" + id + "/files/theirs.txt")));
}

TEST(FreedesktopTrash, EmptyingRemovesTrashedItemsButNeverFollowsLinks)
{
    TempFolder dir;
    const std::string trash = dir.file("Trash");
    makeTrashedFile(trash, "note.txt");
    fs::create_directories(trash + "/files/folder/sub/deeper");
    std::ofstream(trash + "/files/folder/sub/deep.txt") << "y";
    std::ofstream(trash + "/files/folder/sub/deeper/deepest.txt") << "y";
    ::mkfifo((trash + "/files/fifo").c_str(), 0600);
    std::ofstream(trash + "/directorysizes") << "4096 1 folder\n";
    // Trashed links to a folder the user keeps: the links go, the folder and its file stay.
    fs::create_directories(dir.file("keep"));
    std::ofstream(dir.file("keep/precious.txt")) << "z";
    fs::create_directory_symlink(dir.file("keep"), trash + "/files/link");
    fs::create_directory_symlink(dir.file("keep"), trash + "/files/folder/sub/link");

    EXPECT_TRUE(FreedesktopTrash::emptyTrashFolder(trash));
    EXPECT_TRUE(fs::is_empty(trash + "/files"));
    EXPECT_TRUE(fs::is_empty(trash + "/info"));
    EXPECT_FALSE(fs::exists(trash + "/directorysizes"));
    EXPECT_TRUE(fs::exists(dir.file("keep/precious.txt")));
}

// A user trashes read-only folders (a module cache, an unpacked archive): emptying removes them too. Run as
// an ordinary user, since root passes the permission checks anyway.
TEST(FreedesktopTrash, EmptyingRemovesReadOnlyFoldersOfTheUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user's process needs root to switch to uid " << kOtherUid;
    TempFolder dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string trash = dir.file("Trash");
    makeTrashedFile(trash, "note.txt");
    fs::create_directories(trash + "/files/cache/mod@v1/sub");
    std::ofstream(trash + "/files/cache/mod@v1/sub/go.mod") << "module m\n";
    chownAll(trash, kOtherUid);
    for (const char *folder : {"/files/cache/mod@v1/sub", "/files/cache/mod@v1", "/files/cache"})
        ::chmod((trash + folder).c_str(), 0555);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0)
            ::_exit(2);
        ::_exit(FreedesktopTrash::emptyTrashFolder(trash, kOtherUid) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot switch a process to uid " << kOtherUid;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_empty(trash + "/files"));
    EXPECT_TRUE(fs::is_empty(trash + "/info"));
}

// Another user swaps the trash's files/ for a link to the victim's folder, again and again, while the trash
// is emptied: whatever the timing, not one of the victim's files may go.
TEST(FreedesktopTrash, AnotherUserSwappingFilesForALinkDeletesNothingElsewhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user's process needs root to switch to uid " << kOtherUid;
    struct Case {
        const char *name;
        bool ownedByAttacker; // .Trash-$uid made by the other user on a volume everyone may write to
    };
    const Case cases[] = {{"foreign .Trash-$uid", true}, {"own trash folder open to everyone", false}};
    constexpr int kVictimFiles = 2000;
    const unsigned me = ::getuid();
    const std::string id = std::to_string(me);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string volume = dir.file("volume");
        const std::string victim = dir.file("victim");
        fs::create_directories(victim);
        fs::create_directories(volume);
        ::chmod(volume.c_str(), 01777);
        const std::string trash = volume + "/.Trash-" + id;
        fs::create_directories(trash + "/files");
        fs::create_directories(trash + "/info");
        for (int i = 0; i < kVictimFiles; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%04d", i);
            std::ofstream(victim + "/" + name) << "mine";
            // The trashed entries carry the victim's names, so a deletion that resolves files/ again hits
            // the victim's file of the same name.
            std::ofstream(trash + "/files/" + name) << "bait";
        }
        fs::create_directory_symlink(victim, trash + "/swap");
        if (c.ownedByAttacker)
            chownAll(trash, kOtherUid);
        else
            ::chmod(trash.c_str(), 0777);

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char ok = ::setgid(kOtherUid) == 0 && ::setuid(kOtherUid) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            if (ok != 'y')
                ::_exit(1);
            const std::string files = trash + "/files", swap = trash + "/swap", aside = trash + "/aside";
            for (;;) {
                if (::renameat2(AT_FDCWD, files.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) != 0) {
                    // No exchange on this file system: the same swap in three steps.
                    ::rename(files.c_str(), aside.c_str());
                    ::rename(swap.c_str(), files.c_str());
                    ::rename(aside.c_str(), swap.c_str());
                }
            }
        }
        ::close(ready[1]);
        char ok = 'n';
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        if (ok != 'y') {
            ::waitpid(child, nullptr, 0);
            GTEST_SKIP() << "cannot switch a process to uid " << kOtherUid;
        }

        for (int round = 0; round < 20; ++round) {
            for (const auto &folder : FreedesktopTrash::trashFolders({}, {volume}, me))
                FreedesktopTrash::emptyTrashFolder(folder, me);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        int survivors = 0;
        for (const auto &entry : fs::directory_iterator(victim))
            survivors += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(survivors, kVictimFiles);
    }
}

TEST(FreedesktopTrash, HomeTrashFollowsXdgDataHome)
{
    ScopedEnv environment("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(FreedesktopTrash::homeTrash(), "/data/home/Trash");
    environment.set("XDG_DATA_HOME", "relative");
    environment.set("HOME", "/home/u");
    EXPECT_EQ(FreedesktopTrash::homeTrash(), "/home/u/.local/share/Trash") << "a relative value is ignored";
}

} // namespace
