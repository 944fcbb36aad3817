/*
 * Tests ClipCapture::capture and the ClipStore file helpers on a clip folder inside a temporary
 * folder. It covers naming and CRLF storage, duplicate detection and "(n)" suffixes, blank texts,
 * reported failures, exclusive creation that never follows what is already there, in-place
 * replacement, and recovery from a writer killed partway through a file. The kill tests fork a
 * child under a file-size limit. Its SIGXFSZ handler tells the parent through a pipe and then
 * waits to be killed, so the file is left cut at exactly the limit. Store paths are given in ANSI
 * form ending in a backslash, while the test reads files back by their UTF-8 names.
 */
#include "clips/ClipStore.h"

#include "base/ProgramFolder.h"
#include "clips/ClipNaming.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kTenHanzi =
    "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4";

// A program folder of the test's own with its clip folder.
class ClipStoreTest : public ::testing::Test
{
protected:
    // Each test gets a fresh, empty clip folder.
    void SetUp() override { ASSERT_EQ(::mkdir(folder.file("clip").c_str(), 0777), 0); }

    // The clip folder path the store takes ends in a backslash. The last test shows clipFilePath
    // turning that separator into '/'.
    AnsiString clipFolder() const { return Ansi::fromUtf8(folder.path()) + "clip\\"; }
    ClipCapture::Result capture(std::string_view text) const
    {
        return ClipCapture::capture(text, clipFolder());
    }
    std::string clipFile(const std::string &utf8Name) const { return folder.read("clip/" + utf8Name); }
    // Counts regular files only.
    int clipCount() const
    {
        int count = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder.file("clip")))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    // Lists every entry, including directories, links and temporaries. The names are sorted so the
    // checks do not depend on directory order.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder.file("clip")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

// A global, because the SIGXFSZ handler can reach the pipe's write end no other way.
int g_killPipe = -1;

// In the child: the write has reached the file size limit, so it is in the middle of the file. Tell the
// parent and wait there for its kill.
void stopMidWrite(int)
{
    const char stopped = 'x';
    [[maybe_unused]] const auto ignored = ::write(g_killPipe, &stopped, 1);
    for (;;)
        ::pause();
}

// Runs `write` in a child process and kills it (SIGKILL) once it has written `killAt` bytes of a file.
void killMidWrite(const std::function<void()> &write, rlim_t killAt)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        g_killPipe = fds[1];
        std::signal(SIGXFSZ, stopMidWrite);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // A write past this limit fails and raises SIGXFSZ, leaving killAt bytes in the file. With
        // killAt set to 1, only the first byte is written.
        const rlimit limit{killAt, killAt};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the atexit handlers and stdio flushes the child inherited from the test
        // process, so they do not run twice.
        write();
        ::_exit(0); // the write ended without reaching the limit: the parent sees a plain exit
    }
    ::close(fds[1]);
    char stopped = 0;
    const bool reachedLimit = ::read(fds[0], &stopped, 1) == 1;
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(reachedLimit) << "the child finished its write before the kill";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Each text is stored untrimmed, with CRLF appended, under its clipName. Lone LFs inside stay as
// they are. Twenty excluded bytes give the empty name, so the file is ".txt".
TEST_F(ClipStoreTest, StoresTheUntrimmedTextWithCrLf)
{
    struct Case {
        const char *name;
        std::string text;
        std::string fileName; // UTF-8, in the clip folder
    };
    const Case cases[] = {
        {"abc", "abc", "abc.txt"},
        {"the example", "Hello world, this is a test", "Helloworld,thisis.txt"},
        {"blanks around", "  padded text \t", "paddedtext.txt"},
        {"ten hanzi", kTenHanzi + "\xB8\xFC\xB6\xE0", "中文中文中文中文中文.txt"},
        {"lone LF breaks kept as sent", "line one\nline two\n", "lineonelinetwo.txt"},
        {"twenty excluded bytes then text", std::string(20, '.') + "text", ".txt"},
    };
    for (const Case &c : cases) {
        const auto result = capture(c.text);
        EXPECT_EQ(result.outcome, ClipCapture::Outcome::Stored) << c.name;
        EXPECT_TRUE(result.addsItem()) << c.name;
        EXPECT_TRUE(result.named()) << c.name;
        EXPECT_TRUE(result.inClipFolder()) << c.name;
        EXPECT_EQ(result.name, ClipNaming::clipName(c.text)) << c.name;
        EXPECT_TRUE(result.errorText.empty()) << c.name;
        EXPECT_EQ(clipFile(c.fileName), c.text + "\r\n") << c.name;
    }
}

// The file holds the three letters, then CR and LF, and nothing else.
TEST_F(ClipStoreTest, AbcIsStoredAsExactlyFiveBytes)
{
    capture("abc");
    EXPECT_EQ(clipFile("abc.txt"), std::string("a\x62\x63\r\n"));
    EXPECT_EQ(clipFile("abc.txt").size(), 5u);
}

// A second, different text with the same name gets "(2)" before ".txt", and the first file is
// kept. Two texts with empty names make ".txt" and "(2).txt".
TEST_F(ClipStoreTest, ADifferentTextOfTheSameNameNeverOverwritesTheFirst)
{
    struct Case {
        const char *name;
        std::string first;
        std::string second;
        std::string fileName;
        std::string secondFileName;
        AnsiString secondName;
    };
    const Case cases[] = {
        {"same first twenty bytes", "same first twenty by", "same first twenty byXXX",
         "samefirsttwentyby.txt", "samefirsttwentyby(2).txt", "samefirsttwentyby(2)"},
        {"empty names", std::string(20, ' ') + "one", std::string(20, '*') + "two", ".txt", "(2).txt", "(2)"},
        {"differ only in excluded bytes", "a.b.c", "abc", "abc.txt", "abc(2).txt", "abc(2)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(capture(c.first).outcome, ClipCapture::Outcome::Stored) << c.name;
        const auto second = capture(c.second);
        EXPECT_EQ(second.outcome, ClipCapture::Outcome::Stored) << c.name;
        EXPECT_EQ(second.name, c.secondName) << c.name;
        EXPECT_TRUE(second.addsItem()) << c.name;
        EXPECT_TRUE(second.inClipFolder()) << c.name;
        EXPECT_EQ(clipFile(c.fileName), c.first + "\r\n") << c.name;
        EXPECT_EQ(clipFile(c.secondFileName), c.second + "\r\n") << c.name;
    }
}

// Capturing the same text again returns AlreadyStored with the first name and writes nothing. "
// abc" is a different text from "abc", so it gets abc(2).
TEST_F(ClipStoreTest, TheSameTextDroppedAgainIsStoredOnce)
{
    for (const std::string &text : {std::string("abc"), std::string("  abc"), std::string(20, '.') + "x"}) {
        const auto first = capture(text);
        const auto again = capture(text);
        EXPECT_EQ(again.outcome, ClipCapture::Outcome::AlreadyStored) << text;
        EXPECT_EQ(again.name, first.name) << text;
        EXPECT_FALSE(again.addsItem()) << text;
        EXPECT_TRUE(again.inClipFolder()) << text;
        EXPECT_TRUE(again.errorText.empty()) << text;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{".txt", "abc(2).txt", "abc.txt"}))
        << "\"  abc\" is another text than \"abc\"";
    // A stored clip the user has edited since holds another text: the drop is stored beside it.
    folder.write("clip/abc.txt", "abc edited\r\n");
    // After the edit, "abc" matches neither abc.txt nor abc(2).txt by content, so it takes the
    // next free name, abc(3).
    const auto afterEdit = capture("abc");
    EXPECT_EQ(afterEdit.outcome, ClipCapture::Outcome::Stored);
    EXPECT_EQ(afterEdit.name, "abc(3)");
}

// A text made only of blanks and control bytes gets no name, adds no item and writes no file.
TEST_F(ClipStoreTest, BlankTextStoresNothing)
{
    for (const std::string &text : {std::string(), std::string("   "), std::string(" \t\r\n\x01 ")}) {
        const auto result = capture(text);
        EXPECT_EQ(result.outcome, ClipCapture::Outcome::Blank);
        EXPECT_FALSE(result.named());
        EXPECT_FALSE(result.addsItem());
        EXPECT_FALSE(result.inClipFolder());
    }
    EXPECT_EQ(clipCount(), 0);
}

// The caption goes through a UTF-8 round trip. It must map back to the very path that was written,
// so the conversion loses nothing for names that clipName makes.
TEST_F(ClipStoreTest, ANameCutInsideACharacterOpensTheFileThatWasWritten)
{
    const std::string text = "a" + kTenHanzi; // byte 20 is the lead byte of the tenth character
    const auto result = capture(text);
    ASSERT_EQ(result.outcome, ClipCapture::Outcome::Stored);
    EXPECT_EQ(result.name, "a" + kTenHanzi.substr(0, 18)) << "the cut character is left out";
    const std::string written = ClipStore::clipFilePath(result.name, clipFolder());
    EXPECT_TRUE(ClipStore::fileExists(written));
    // The item's caption goes through Qt's text and back before the click opens it.
    const AnsiString caption = Ansi::fromUtf8(Ansi::toUtf8(result.name));
    EXPECT_EQ(ClipStore::clipFilePath(caption, clipFolder()), written);
    EXPECT_EQ(entries(), std::vector<std::string>{"a中文中文中文中文中.txt"});
    EXPECT_EQ(folder.read("clip/a中文中文中文中文中.txt"), text + "\r\n");
}

// The name comes from the first twenty bytes, "big " plus 16 x; dropping the space leaves 19
// bytes. The comparison runs inside EXPECT_TRUE so a failure does not print megabytes of text.
TEST_F(ClipStoreTest, BigTextIsStoredWhole)
{
    const std::string text = "big " + std::string(10 * 1024 * 1024, 'x');
    ASSERT_EQ(capture(text).outcome, ClipCapture::Outcome::Stored);
    const std::string content = clipFile("big" + std::string(16, 'x') + ".txt");
    EXPECT_EQ(content.size(), text.size() + 2);
    EXPECT_TRUE(content == text + "\r\n");
}

// Each case must fail before anything is written: a NUL byte in the name, a missing folder, a
// plain file where the folder should be, and a path of over 5000 bytes. Each prepare step runs
// just before its own case. The error text must start with the write prefix and name a ".txt"
// file.
TEST_F(ClipStoreTest, FailuresAreReportedAndWriteNothing)
{
    struct Case {
        const char *name;
        std::function<void(const TempFolder &)> prepare;
        AnsiString folderSuffix;
        std::string text;
    };
    const Case cases[] = {
        {"a zero byte inside the name", [](const TempFolder &) {}, "clip\\", std::string("ab\0cd", 5)},
        {"clip folder missing", [](const TempFolder &) {}, "gone\\", "abc"},
        {"a file where the clip folder should be", [](const TempFolder &f) { f.write("plain", "x"); },
         "plain\\", "abc"},
        {"a path longer than the system takes", [](const TempFolder &) {}, std::string(5000, 'd') + "\\",
         "abc"},
    };
    for (const Case &c : cases) {
        c.prepare(folder);
        const AnsiString clipFolder = Ansi::fromUtf8(folder.path()) + c.folderSuffix;
        const auto result = ClipCapture::capture(c.text, clipFolder);
        EXPECT_EQ(result.outcome, ClipCapture::Outcome::Failed) << c.name;
        EXPECT_FALSE(result.addsItem()) << c.name;
        EXPECT_FALSE(result.inClipFolder()) << c.name;
        EXPECT_EQ(result.errorText.rfind("写 ", 0), 0u) << c.name << ": " << result.errorText;
        EXPECT_NE(result.errorText.find(".txt 失败"), std::string::npos)
            << c.name << ": " << result.errorText;
    }
    EXPECT_EQ(clipCount(), 0);
    // The plain file that stood in for the folder must be left untouched.
    EXPECT_EQ(folder.read("plain"), "x");
}

// createExclusive must report Exists for an existing file, for a dangling symlink and for a
// directory, under both staging modes. It must write a new name normally. The link's target never
// appearing shows that the link was not followed.
TEST_F(ClipStoreTest, ExclusiveCreationNeverWritesThroughWhatIsThere)
{
    folder.write("clip/old.txt", "old");
    ASSERT_EQ(::symlink(folder.file("target").c_str(), folder.file("clip/link.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(folder.file("clip/dir.txt").c_str(), 0777), 0);
    for (const auto staging : {ClipStore::Staging::Unnamed, ClipStore::Staging::Named}) {
        for (const char *name : {"old.txt", "link.txt", "dir.txt"})
            EXPECT_EQ(ClipStore::createExclusive(folder.file("clip/") + name, "new", staging),
                      ClipStore::CreateResult::Exists)
                << name;
        EXPECT_EQ(ClipStore::createExclusive(folder.file("clip/fresh.txt"), "fresh", staging),
                  ClipStore::CreateResult::Written);
        EXPECT_EQ(folder.read("clip/fresh.txt"), "fresh");
        ASSERT_EQ(::unlink(folder.file("clip/fresh.txt").c_str()), 0);
    }
    EXPECT_EQ(folder.read("clip/old.txt"), "old");
    EXPECT_FALSE(folder.exists("target")) << "nothing is written through the link";
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir.txt", "link.txt", "old.txt"})) << "no temporary left";
}

// A Named writer killed at 1 MiB of 4 MiB leaves exactly one entry, carrying kTemporaryPrefix, and
// no y.txt. The next writes, in either staging mode, must remove that entry.
TEST_F(ClipStoreTest, TemporariesOfAKilledWriterAreRemovedByTheNextWrite)
{
    const std::string text(4 * 1024 * 1024, 'y');
    killMidWrite(
        [&] { ClipStore::createExclusive(folder.file("clip/y.txt"), text, ClipStore::Staging::Named); },
        1024 * 1024);
    std::vector<std::string> left = entries();
    ASSERT_EQ(left.size(), 1u) << "the killed writer's temporary";
    EXPECT_EQ(left[0].rfind(ClipStore::kTemporaryPrefix, 0), 0u) << left[0];
    EXPECT_FALSE(folder.exists("clip/y.txt")) << "no cut clip under the real name";

    // A temporary of a live writer (it holds the lock) and files that only look like temporaries stay.
    const std::string live = std::string(ClipStore::kTemporaryPrefix) + "live00";
    folder.write("clip/" + live, "being written");
    // flock works on a read-only descriptor. The lock is held through both writes and marks this
    // temporary as belonging to a live writer.
    const int liveFd = ::open(folder.file("clip/" + live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
    // This name carries the prefix but is longer than a temporary's name, and it must survive the
    // cleanup too.
    const std::string longer = std::string(ClipStore::kTemporaryPrefix) + "notours.txt";
    folder.write("clip/" + longer, "x");

    for (const auto staging : {ClipStore::Staging::Named, ClipStore::Staging::Unnamed}) {
        const std::string name = staging == ClipStore::Staging::Named ? "named.txt" : "unnamed.txt";
        EXPECT_EQ(ClipStore::createExclusive(folder.file("clip/" + name), text, staging),
                  ClipStore::CreateResult::Written);
        EXPECT_TRUE(folder.read("clip/" + name) == text);
    }
    ::close(liveFd);
    // Only the killed writer's temporary is gone. The live one, the look-alike and both new files
    // remain.
    std::vector<std::string> expected = {live, longer, "named.txt", "unnamed.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

// The long name is 255 bytes and leaves no room to add anything to it, yet replace must still
// work. Both files are rewritten at the start of each pass, so each staging mode starts from
// "old". The 0600 mode must survive the replace.
TEST_F(ClipStoreTest, ReplacingKeepsTheFileAndItsPermissionsAndLeavesNoTemporary)
{
    const std::string longName = std::string(251, 'n') + ".txt"; // 255 bytes, the most a name may have
    for (const auto staging : {ClipStore::Staging::Unnamed, ClipStore::Staging::Named}) {
        folder.write("clip/" + longName, "old\r\n");
        folder.write("clip/private.txt", "old\r\n");
        ASSERT_EQ(::chmod(folder.file("clip/private.txt").c_str(), 0600), 0);
        EXPECT_TRUE(ClipStore::replace(folder.file("clip/" + longName), "new\r\n", staging));
        EXPECT_TRUE(ClipStore::replace(folder.file("clip/private.txt"), "new\r\n", staging));
        EXPECT_EQ(folder.read("clip/" + longName), "new\r\n");
        EXPECT_EQ(folder.read("clip/private.txt"), "new\r\n");
        struct stat info {
        };
        ASSERT_EQ(::stat(folder.file("clip/private.txt").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(entries(), (std::vector<std::string>{longName, "private.txt"}));
    }
}

// replace with default staging must return false for a read-only file, a directory, a dangling
// link and a path in a missing folder. Each one is left as it was, and the link's target is not
// created.
TEST_F(ClipStoreTest, ReplacingRefusesWhatIsNoWritableFile)
{
    folder.write("clip/readonly.txt", "keep");
    ASSERT_EQ(::chmod(folder.file("clip/readonly.txt").c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(folder.file("clip/dir.txt").c_str(), 0777), 0);
    ASSERT_EQ(::symlink(folder.file("target").c_str(), folder.file("clip/link.txt").c_str()), 0);
    for (const char *name : {"readonly.txt", "dir.txt", "link.txt"})
        EXPECT_FALSE(ClipStore::replace(folder.file("clip/") + name, "new")) << name;
    EXPECT_FALSE(ClipStore::replace(folder.file("gone/a.txt"), "new"));
    EXPECT_EQ(folder.read("clip/readonly.txt"), "keep");
    EXPECT_FALSE(folder.exists("target"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir.txt", "link.txt", "readonly.txt"}));
}

TEST_F(ClipStoreTest, AKillDuringTheWriteLeavesNoClipAndTheTextIsStoredAgain)
{
    // The name comes from the first twenty bytes, "big drop " plus 11 x. Dropping the spaces gives
    // fileName, "bigdrop" plus 11 x.
    const std::string text = "big drop " + std::string(20 * 1024 * 1024, 'x');
    const std::string fileName = "bigdrop" + std::string(11, 'x') + ".txt";
    struct Case {
        const char *name;
        rlim_t killAt; // bytes of the file written when the kill comes
    };
    const Case cases[] = {
        {"after the first byte", 1},
        {"2 MB of 20 MB", 2 * 1024 * 1024},
        {"one byte before the end", text.size() + 1},
    };
    for (const Case &c : cases) {
        killMidWrite([&] { capture(text); }, c.killAt);
        // After each kill the folder must be empty. Then the same text is stored under its own
        // name, with no suffix. The unlink clears the folder for the next case.
        EXPECT_EQ(entries(), std::vector<std::string>{}) << c.name << ": neither a cut clip nor a temporary";

        const auto again = capture(text);
        EXPECT_EQ(again.outcome, ClipCapture::Outcome::Stored) << c.name;
        EXPECT_EQ(again.name, ClipNaming::clipName(text)) << c.name;
        EXPECT_EQ(entries(), std::vector<std::string>{fileName}) << c.name;
        EXPECT_TRUE(clipFile(fileName) == text + "\r\n") << c.name;
        ASSERT_EQ(::unlink(folder.file("clip/" + fileName).c_str()), 0);
    }
}

// The three texts share one twenty-byte name. Later texts take the next free suffix. Repeats are
// recognised by content across every suffix, and each name maps back to its own text.
TEST_F(ClipStoreTest, TextsWhoseNameIsTakenByAnotherTextGetTheNextFreeName)
{
    // The twentieth byte is the lead byte of 的 in one and of 份 in the other.
    const std::string first = Ansi::fromUtf8("会议纪要 2024年03月的第一次讨论");
    const std::string second = Ansi::fromUtf8("会议纪要 2024年03月份第二次讨论");
    const std::string third = Ansi::fromUtf8("会议纪要 2024年03月底第三次讨论");
    const std::string name = Ansi::fromUtf8("会议纪要2024年03月");
    struct Step {
        const char *what;
        std::string text;
        ClipCapture::Outcome outcome;
        AnsiString name;
    };
    const Step steps[] = {
        {"first text", first, ClipCapture::Outcome::Stored, name},
        {"another text of that name", second, ClipCapture::Outcome::Stored, name + "(2)"},
        {"the first again", first, ClipCapture::Outcome::AlreadyStored, name},
        {"the second again", second, ClipCapture::Outcome::AlreadyStored, name + "(2)"},
        {"a third one", third, ClipCapture::Outcome::Stored, name + "(3)"},
        {"the first once more", first, ClipCapture::Outcome::AlreadyStored, name},
    };
    for (const Step &s : steps) {
        const auto result = capture(s.text);
        EXPECT_EQ(result.outcome, s.outcome) << s.what;
        // Names are compared as UTF-8 so a failure message shows readable text.
        EXPECT_EQ(Ansi::toUtf8(result.name), Ansi::toUtf8(s.name)) << s.what;
        EXPECT_EQ(result.addsItem(), s.outcome == ClipCapture::Outcome::Stored) << s.what;
        EXPECT_TRUE(result.errorText.empty()) << s.what;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"会议纪要2024年03月(2).txt", "会议纪要2024年03月(3).txt",
                                                   "会议纪要2024年03月.txt"}));
    EXPECT_EQ(clipFile("会议纪要2024年03月.txt"), first + "\r\n");
    EXPECT_EQ(clipFile("会议纪要2024年03月(2).txt"), second + "\r\n");
    EXPECT_EQ(clipFile("会议纪要2024年03月(3).txt"), third + "\r\n");
}

// taken.txt is a directory, so "taken" becomes taken(2). link.txt is a dangling link and
// link(2).txt holds another text, so "link" becomes link(3). The link is never written through.
TEST_F(ClipStoreTest, ANameTakenByAFolderOrALinkMovesOnToTheNextName)
{
    ASSERT_EQ(::mkdir(folder.file("clip/taken.txt").c_str(), 0777), 0);
    ASSERT_EQ(::symlink(folder.file("target").c_str(), folder.file("clip/link.txt").c_str()), 0);
    folder.write("clip/link(2).txt", "other\r\n");
    const std::pair<std::string, AnsiString> cases[] = {{"taken", "taken(2)"}, {"link", "link(3)"}};
    for (const auto &[text, name] : cases) {
        const auto result = capture(text);
        EXPECT_EQ(result.outcome, ClipCapture::Outcome::Stored) << text;
        EXPECT_EQ(result.name, name) << text;
        EXPECT_EQ(clipFile(name + ".txt"), text + "\r\n") << text;
    }
    EXPECT_FALSE(folder.exists("target")) << "nothing is written through the link";
}

// Uses a fixed override instead of the fixture. clipFolder and clipFileAnsiPath keep the backslash
// separator, while clipFilePath uses '/'. An empty name maps to ".txt".
TEST(ClipStore, PathsFollowTheProgramFolder)
{
    setProgramFolderOverride("/opt/lumatrel/");
    EXPECT_EQ(ClipStore::clipFolder(), "/opt/lumatrel/clip\\");
    EXPECT_EQ(ClipStore::clipFileAnsiPath("abc"), "/opt/lumatrel/clip\\abc.txt");
    EXPECT_EQ(ClipStore::clipFilePath("abc"), "/opt/lumatrel/clip/abc.txt");
    EXPECT_EQ(ClipStore::clipFilePath(""), "/opt/lumatrel/clip/.txt");
    setProgramFolderOverride("");
}

} // namespace
