#include "base/AtomicFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Counts the process's umask changes: the test executable's own umask comes before the C library's.
namespace {
std::atomic<int> umaskCalls{0};
}

extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

TEST(AtomicFile, ReplacesContentAndKeepsPermissions)
{
    TempFolder dir;
    dir.write("a.ini", "old");
    ::chmod(dir.file("a.ini").c_str(), 0640);
    ASSERT_TRUE(AtomicFile::write(dir.file("a.ini"), "new content"));
    EXPECT_EQ(dir.read("a.ini"), "new content");
    struct stat info {
    };
    ::stat(dir.file("a.ini").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(AtomicFile, FailsWithoutTouchingWhatCannotBeReplaced)
{
    TempFolder dir;
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(AtomicFile::write(dir.file("folder"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_FALSE(AtomicFile::write(dir.file("missing/sub.ini"), "x"));
    EXPECT_FALSE(AtomicFile::read(dir.file("folder")).has_value());
    EXPECT_FALSE(AtomicFile::read(dir.file("none")).has_value());
}

// Writers killed at any moment of a write leave no temporary file for good: the next write removes what they
// left, and the file always holds one whole version.
TEST(AtomicFile, KilledWritersLeaveNoTemporaryBehind)
{
    TempFolder dir;
    const std::string path = dir.file("setup.ini");
    const std::string versions[] = {"[dialog]\r\ndialog=1\r\n" + std::string(20000, 'a'),
                                    "[dialog]\r\ndialog=0\r\n" + std::string(30000, 'b')};
    ASSERT_TRUE(AtomicFile::write(path, versions[0]));
    for (int kill = 0; kill < 250; ++kill) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            (void)!::write(started[1], "s", 1);
            for (int n = 0;; ++n)
                AtomicFile::write(path, versions[n % 2]);
        }
        ::close(started[1]);
        char byte = 0;
        (void)!::read(started[0], &byte, 1);
        ::close(started[0]);
        // Spread the kills over the phases of a write.
        ::usleep(static_cast<useconds_t>((kill * 37) % 400));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto content = AtomicFile::read(path);
        ASSERT_TRUE(content == versions[0] || content == versions[1]) << "torn after kill " << kill;
    }
    // Beside them: a temporary of a writer still at work (it holds the lock) and the user's own files.
    const std::string busy = dir.file(AtomicFile::temporaryPrefix("setup.ini") + "busy01");
    const int busyFd = ::open(busy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    dir.write("setup.ini.backup", "mine");
    dir.write(AtomicFile::temporaryPrefix("setup.ini") + "longer-name", "mine");
    ASSERT_TRUE(AtomicFile::write(path, versions[1]));
    EXPECT_TRUE(dir.exists(AtomicFile::temporaryPrefix("setup.ini") + "busy01"));
    EXPECT_TRUE(dir.exists("setup.ini.backup"));
    EXPECT_TRUE(dir.exists(AtomicFile::temporaryPrefix("setup.ini") + "longer-name"));
    ::close(busyFd);
    ::unlink(busy.c_str());
    ::unlink(dir.file("setup.ini.backup").c_str());
    ::unlink(dir.file(AtomicFile::temporaryPrefix("setup.ini") + "longer-name").c_str());
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"setup.ini"});
}

// A new file gets 0666 less the umask, and a write never sets the umask: it is the whole process's, and a
// file another thread creates in that moment would get the mode of the moment.
TEST(AtomicFile, NewFilesFollowTheUmaskWhichAWriteNeverSets)
{
    TempFolder dir;
    const mode_t saved = ::umask(027);
    umaskCalls = 0;
    for (const char *name : {"new.ini", "other.ini"}) {
        ASSERT_TRUE(AtomicFile::write(dir.file(name), "x"));
        struct stat info {
        };
        ASSERT_EQ(::stat(dir.file(name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u) << name;
    }
    ASSERT_TRUE(AtomicFile::write(dir.file("new.ini"), "y"));
    const int calls = umaskCalls;
    ::umask(saved);
    EXPECT_EQ(calls, 0) << "the umask was changed during a write";
}

} // namespace
