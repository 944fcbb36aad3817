/*
 * Tests the settings layer at two levels. IniText works on the file's bytes in memory: it looks
 * up, rewrites and parses values. IniFile wraps it with a path, reads the file on each call and
 * replaces it on a write, raising AppError when the write fails. The cases cover line ends,
 * duplicates, GB18030 names, the read length limit, symbolic links, FIFOs, read-only files and a
 * program folder whose name is no UTF-8. The test that could hang runs in a forked child under a
 * watchdog.
 */
#include "base/AppError.h"
#include "base/IniFile.h"
#include "base/ProgramFolder.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Lookup ignores the case of ASCII letters and blanks around names, takes the first matching
// section and key, splits at the first '=' (so "k=x=y" gives "x=y"), strips one pair of quotes,
// skips ';' lines and stops at a zero byte. A missing section or key gives nullopt, while an empty
// value gives an empty string.
TEST(IniText, ReadsLikeTheProfileFunctions)
{
    struct Case {
        const char *name;
        std::string content;
        const char *section;
        const char *key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "[dialog]\r\ndialog=1\r\n", "dialog", "dialog", "1"},
        {"missing section", "[other]\r\ndialog=1\r\n", "dialog", "dialog", std::nullopt},
        {"missing key", "[dialog]\r\nx=1\r\n", "dialog", "dialog", std::nullopt},
        {"empty file", "", "dialog", "dialog", std::nullopt},
        {"case of names", "[DiaLog]\r\nDIALOG=1\r\n", "dialog", "dialog", "1"},
        {"blanks around", "  [ hotkey ]  \n  0  =   CTRL+1 hi  \n", "hotkey", "0", "CTRL+1 hi"},
        {"lone LF lines", "[a]\nk=v\n[b]\nk=w", "b", "k", "w"},
        {"first duplicate key", "[a]\r\nk=one\r\nk=two\r\n", "a", "k", "one"},
        {"first duplicate section", "[a]\r\nk=one\r\n[a]\r\nk=two\r\n", "a", "k", "one"},
        {"key of another section", "[a]\r\nk=one\r\n[b]\r\nj=2\r\n", "b", "k", std::nullopt},
        {"value with equals", "[a]\r\nk=x=y\r\n", "a", "k", "x=y"},
        {"quoted value", "[a]\r\nk=\" padded \"\r\n", "a", "k", " padded "},
        {"empty value", "[a]\r\nk=\r\n", "a", "k", ""},
        {"comment kept apart", "[a]\r\n;k=no\r\nk=yes\r\n", "a", "k", "yes"},
        {"cut at a zero byte", std::string("[a]\nk=ab\0cd\n", 12), "a", "k", "ab"},
        {"chinese value", "[hotkey]\r\n1=CTRL+2 \xD6\xD0\xCE\xC4\r\n", "hotkey", "1",
         "CTRL+2 \xD6\xD0\xCE\xC4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniText::readValue(c.content, c.section, c.key), c.expected) << c.name;
}

TEST(IniText, ReadsBackAtMost2047Bytes)
{
    const std::string longValue(5000, 'x');
    // A 5000-byte value comes back cut to its first 2047 bytes.
    const auto value = IniText::readValue("[hotkey]\r\n0=" + longValue + "\r\n", "hotkey", "0");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, std::string(2047, 'x'));
}

TEST(IniText, WritesInPlaceAndKeepsEverythingElse)
{
    struct Case {
        const char *name;
        std::string before;
        const char *section;
        const char *key;
        const char *value;
        std::string after;
    };
    // writeValue returns the whole new text. A key is rewritten in place with the caller's name
    // and no blanks, so "K = old" in [A] becomes "k=new". A new key goes after the section's last
    // entry, before a blank line. A new section follows a blank line. The file's own line end is
    // reused, and the value is cut at its first line break.
    const Case cases[] = {
        {"new file", "", "dialog", "dialog", "1", "[dialog]\r\ndialog=1\r\n"},
        {"new section after a blank line", "[hotkey]\r\n0=\r\n", "dialog", "dialog", "1",
         "[hotkey]\r\n0=\r\n\r\n[dialog]\r\ndialog=1\r\n"},
        {"rewrite in place", "; mine\r\n[A]\r\nK = old\r\nz=1\r\n", "a", "k", "new",
         "; mine\r\n[A]\r\nk=new\r\nz=1\r\n"},
        {"new key after the section's last entry", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "k", "v",
         "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\ny=2\r\n"},
        {"LF file stays LF", "[a]\nx=1\n", "a", "x", "2", "[a]\nx=2\n"},
        {"new section in an LF file", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
        {"last line without an end", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        {"rewritten last line keeps lacking an end", "[a]\r\nx=1", "a", "x", "2", "[a]\r\nx=2"},
        {"only the first duplicate changes", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "3", "[a]\r\nk=3\r\nk=2\r\n"},
        {"a line break cannot enter the file", "", "a", "k", "one\r\n[b]\r\nx=2", "[a]\r\nk=one\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniText::writeValue(c.before, c.section, c.key, c.value), c.after) << c.name;
}

// Old Mac editors end lines with a lone CR; the profile functions take it as a line end.
TEST(IniText, LoneCarriageReturnEndsALine)
{
    const std::string mac = "[a]\rk=v\r[b]\rk=w\r";
    EXPECT_EQ(IniText::readValue(mac, "b", "k"), "w");
    EXPECT_EQ(IniText::readValue(mac, "a", "k"), "v");
    // The same line may end in CR, CRLF or LF within one file, and each still ends a line.
    EXPECT_EQ(IniText::readValue("[a]\rk=v\r\n[b]\nk=w", "b", "k"), "w") << "mixed ends";
    EXPECT_EQ(IniText::writeValue(mac, "b", "k", "x"), "[a]\rk=v\r[b]\rk=x\r");
    // A new key in a file that ends its lines with a lone CR gets a lone CR too.
    EXPECT_EQ(IniText::writeValue(mac, "a", "n", "1"), "[a]\rk=v\rn=1\r[b]\rk=w\r");
}

TEST(IniText, WritesKeepEveryUntouchedLineByteForByte)
{
    // A comment with trailing blanks, mixed line ends, a tab, a GB18030 comment, a last line without an end.
    const std::string before =
        "; keep  \t \n[hotkey]\r\n0 = CTRL+1 \xD6\xD0\r1=x\n\t;\xCE\xC4\r\n[dialog]\r\ndialog=1";
    // Only the "1=x" line changes. The comment's trailing blanks, the tab, the other line ends and
    // the last line without an end all stay byte for byte.
    EXPECT_EQ(IniText::writeValue(before, "hotkey", "1", "y"),
              "; keep  \t \n[hotkey]\r\n0 = CTRL+1 \xD6\xD0\r1=y\n\t;\xCE\xC4\r\n[dialog]\r\ndialog=1");
    EXPECT_EQ(IniText::writeValue(before, "dialog", "dialog", "0"),
              "; keep  \t \n[hotkey]\r\n0 = CTRL+1 \xD6\xD0\r1=x\n\t;\xCE\xC4\r\n[dialog]\r\ndialog=0");
    // Writing what a key already holds gives the same bytes, so nothing needs writing.
    EXPECT_EQ(IniText::writeValue("[hotkey]\n0=a\r\n1=\r", "hotkey", "1", ""), "[hotkey]\n0=a\r\n1=\r");
}

// Names compare by GB18030 characters: "沒" is 9B 5D (a ']' trail byte), "說" D5 66 and "誇" D5 46 differ
// only in a trail byte that looks like the case of a letter.
TEST(IniText, ComparesChineseNamesByCharacters)
{
    const std::string noSection = "[\x9B\x5D\xD3\xD0]\r\nk=1\r\n"; // [沒有]
    EXPECT_EQ(IniText::readValue(noSection, "\x9B\x5D\xD3\xD0", "k"), "1");
    EXPECT_EQ(IniText::writeValue(noSection, "\x9B\x5D\xD3\xD0", "k", "2"), "[\x9B\x5D\xD3\xD0]\r\nk=2\r\n");
    // Read byte by byte, the header would close at the ']' trail byte and give that single lead
    // byte as the section name.
    EXPECT_EQ(IniText::readValue(noSection, "\x9B", "k"), std::nullopt) << "a lead byte alone is no name";

    const std::string say = "[a]\r\n\xD5\x66=1\r\n"; // 說=1
    EXPECT_EQ(IniText::readValue(say, "a", "\xD5\x66"), "1");
    EXPECT_EQ(IniText::readValue(say, "a", "\xD5\x46"), std::nullopt); // 誇
    // Because the names differ, the write adds a new line rather than rewriting the existing key.
    EXPECT_EQ(IniText::writeValue(say, "a", "\xD5\x46", "2"), "[a]\r\n\xD5\x66=1\r\n\xD5\x46=2\r\n");
    // Four-byte characters are walked whole; ASCII letters still fold.
    const std::string four = "[S\x81\x30\x81\x5A]\r\nK\x94\x39\xFC\x36=3\r\n";
    EXPECT_EQ(IniText::readValue(four, "s\x81\x30\x81\x5A", "k\x94\x39\xFC\x36"), "3");
    // 0x5A and 0x7A are 'Z' and 'z' in ASCII, so a byte-wise case fold would match them; walked as
    // part of one character, they differ.
    EXPECT_EQ(IniText::readValue(four, "s\x81\x30\x81\x7A", "k\x94\x39\xFC\x36"), std::nullopt);
    EXPECT_EQ(IniText::readValue("[DiaLog]\r\nDIALOG=1\r\n", "dialog", "dialog"), "1");
}

// Accepts a decimal number with an optional sign, or hex after '$' or "0x" ("$1F" gives 31). It
// gives nullopt for an empty text, trailing letters, a value beyond int or a leading blank.
TEST(IniText, ParsesIntegersLikeStrToIntDef)
{
    struct Case {
        const char *text;
        std::optional<int> expected;
    };
    const Case cases[] = {{"1", 1},
                          {"0", 0},
                          {"-1", -1},
                          {"+7", 7},
                          {"$1F", 31},
                          {"0x10", 16},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"1a", std::nullopt},
                          {"99999999999", std::nullopt},
                          {" 1", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(IniText::parseInteger(c.text), c.expected) << c.text;
}

TEST(IniFile, BooleansAreAnyNonZeroIntegerAndWrittenAsOneOrZero)
{
    TempFolder dir;
    IniFile ini(dir.file("setup.ini"));
    struct Case {
        const char *stored;
        bool defaultValue;
        bool expected;
    };
    // A stored integer decides the value: any non-zero number is true and 0 is false. An empty or
    // non-numeric value gives the default, so "true" with default true gives true, and with
    // default false gives false, as "yes" shows.
    const Case cases[] = {{"1", false, true},    {"2", false, true},  {"-1", false, true},
                          {"0", true, false},    {"", false, false},  {"", true, true},
                          {"yes", false, false}, {"true", true, true}};
    for (const auto &c : cases) {
        dir.write("setup.ini", std::string("[dialog]\r\ndialog=") + c.stored + "\r\n");
        EXPECT_EQ(ini.readBool("dialog", "dialog", c.defaultValue), c.expected) << '"' << c.stored << '"';
    }
    ini.writeBool("dialog", "dialog", true);
    EXPECT_EQ(dir.read("setup.ini"), "[dialog]\r\ndialog=1\r\n");
    ini.writeBool("dialog", "dialog", false);
    EXPECT_EQ(dir.read("setup.ini"), "[dialog]\r\ndialog=0\r\n");
}

TEST(IniFile, EveryAccessOpensTheFileAnew)
{
    TempFolder dir;
    // The same object first sees no file, then content written by someone else, then its own
    // write, so nothing is kept between calls.
    IniFile ini(dir.file("setup.ini"));
    EXPECT_EQ(ini.readString("hotkey", "0", "def"), "def");
    dir.write("setup.ini", "[hotkey]\r\n0=CTRL+1 a\r\n");
    EXPECT_EQ(ini.readString("hotkey", "0", "def"), "CTRL+1 a");
    ini.writeString("hotkey", "1", "CTRL+2 b");
    EXPECT_EQ(dir.read("setup.ini"), "[hotkey]\r\n0=CTRL+1 a\r\n1=CTRL+2 b\r\n");
}

TEST(IniFile, BadFilesGiveTheDefaults)
{
    TempFolder dir;
    std::string randomBytes;
    for (int i = 0; i < 70000; ++i)
        randomBytes += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    dir.write("random.ini", randomBytes);
    dir.write("longline.ini", "[dialog]\r\n" + std::string(1 << 20, 'q') + "\r\n");
    // A folder at the path, a missing file, noise and an over-long line must all give the
    // defaults.
    std::filesystem::create_directory(dir.file("folder.ini"));
    for (const char *name : {"random.ini", "longline.ini", "folder.ini", "missing.ini"}) {
        IniFile ini(dir.file(name));
        EXPECT_FALSE(ini.readBool("dialog", "dialog", false)) << name;
        EXPECT_EQ(ini.readString("hotkey", "3", ""), "") << name;
    }
}

TEST(IniFile, FailedWriteRaisesTheMessageWithTheFullPath)
{
    TempFolder dir;
    std::filesystem::create_directory(dir.file("setup.ini"));
    IniFile ini(dir.file("setup.ini"));
    try {
        ini.writeString("dialog", "dialog", "1");
        FAIL() << "no error raised";
    } catch (const AppError &error) {
        // The message holds the full path of the file that could not be written.
        EXPECT_EQ(std::string(error.what()), "写 " + dir.file("setup.ini") + " 失败");
    }
    // A file nobody may write to (a setup.ini locked by hand) is not replaced through the rename; root passes
    // the permission checks, so the mode bits decide.
    dir.write("locked.ini", "[dialog]\r\ndialog=0\r\n");
    ::chmod(dir.file("locked.ini").c_str(), 0444);
    IniFile locked(dir.file("locked.ini"));
    try {
        locked.writeBool("dialog", "dialog", true);
        FAIL() << "no error raised for a read-only file";
    } catch (const AppError &error) {
        EXPECT_EQ(std::string(error.what()), "写 " + dir.file("locked.ini") + " 失败");
    }
    // The failed write leaves both the content and the 0444 mode as they were.
    EXPECT_EQ(dir.read("locked.ini"), "[dialog]\r\ndialog=0\r\n");
    struct stat info {
    };
    ::stat(dir.file("locked.ini").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    IniFile inMissingFolder(dir.file("none/setup.ini"));
    // A path in a folder that does not exist cannot be created, so the write throws.
    EXPECT_THROW(inMissingFolder.writeBool("dialog", "dialog", true), AppError);
}

// The file the link points to gets the new content; the link stays a link.
TEST(IniFile, WritesThroughASymbolicLinkToItsTarget)
{
    TempFolder dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/settings.ini", "[dialog]\r\ndialog=0\r\n");
    std::filesystem::create_symlink("real/settings.ini", dir.file("setup.ini"));
    std::filesystem::create_symlink(dir.file("setup.ini"), dir.file("chain.ini"));
    // The first write goes through two links and the second through one; both must land in
    // real/settings.ini, the second adding its section after a blank line.
    IniFile(dir.file("chain.ini")).writeBool("dialog", "dialog", true);
    IniFile(dir.file("setup.ini")).writeString("hotkey", "0", "a");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("setup.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("chain.ini")));
    EXPECT_EQ(dir.read("real/settings.ini"), "[dialog]\r\ndialog=1\r\n\r\n[hotkey]\r\n0=a\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1)
        << "no temporary left";
    // A link to a file yet to be made creates the file where the link points.
    std::filesystem::create_symlink("real/new.ini", dir.file("dangling.ini"));
    IniFile(dir.file("dangling.ini")).writeBool("dialog", "dialog", true);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dangling.ini")));
    EXPECT_EQ(dir.read("real/new.ini"), "[dialog]\r\ndialog=1\r\n");
    // A loop of links is no file to write.
    std::filesystem::create_symlink("loop2.ini", dir.file("loop1.ini"));
    std::filesystem::create_symlink("loop1.ini", dir.file("loop2.ini"));
    EXPECT_THROW(IniFile(dir.file("loop1.ini")).writeBool("dialog", "dialog", true), AppError);
}

// Start-up must not hang on a FIFO (or a device) at the settings path: reads give the defaults, writes fail.
// Run in a child process so that a hang shows as a failure rather than a stuck suite.
TEST(IniFile, FifoAtThePathNeitherBlocksNorIsReplaced)
{
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.file("setup.ini").c_str(), 0644), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only reports through its exit code, so a hang leaves the parent's wait running
    // until the watchdog ends it.
    if (child == 0) {
        IniFile ini(dir.file("setup.ini"));
        bool ok = ini.readString("hotkey", "0", "def") == "def" && !ini.readBool("dialog", "dialog", false);
        try {
            ini.writeBool("dialog", "dialog", true);
            // Reaching this line means the write to the FIFO did not throw, which counts as a
            // failure.
            ok = false;
        } catch (const AppError &) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    pid_t done = 0;
    // A watchdog, not a speed test: ten seconds for what takes microseconds.
    for (int waited = 0; waited < 1000 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++waited)
        ::usleep(10000);
    // done is still 0 only if the child did not end within the thousand checks.
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "reading or writing a FIFO at the settings path blocked";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat info {
    };
    ASSERT_EQ(::lstat(dir.file("setup.ini").c_str(), &info), 0);
    // The FIFO must still be there after the failed write, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    std::filesystem::create_symlink("/dev/zero", dir.file("device.ini"));
    // Reading through a link to a device gives the default rather than the device's data.
    EXPECT_EQ(IniFile(dir.file("device.ini")).readString("hotkey", "0", "def"), "def");
}

// The exit writes every setting; one that did not change leaves the file as it is, not even replaced.
TEST(IniFile, WritingWhatIsStoredLeavesTheFileAlone)
{
    TempFolder dir;
    dir.write("setup.ini", "[dialog]\ndialog=1\n[hotkey]\r0=a\r1=\r");
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(dir.file("setup.ini").c_str(), &before), 0);
    IniFile ini(dir.file("setup.ini"));
    ini.writeBool("dialog", "dialog", true);
    ini.writeString("hotkey", "0", "a");
    ini.writeString("hotkey", "1", "");
    ASSERT_EQ(::stat(dir.file("setup.ini").c_str(), &after), 0);
    // An unchanged inode means the file was not replaced, even though three writes were made.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(dir.read("setup.ini"), "[dialog]\ndialog=1\n[hotkey]\r0=a\r1=\r");
    // Also a read-only file takes a write that changes nothing.
    ::chmod(dir.file("setup.ini").c_str(), 0444);
    // A write that changes nothing succeeds even on a read-only file; the next write, which adds a
    // key, must fail.
    EXPECT_NO_THROW(ini.writeString("hotkey", "0", "a"));
    EXPECT_THROW(ini.writeString("hotkey", "2", "b"), AppError);
}

// A program folder unpacked from a Windows archive has a GBK name, which is no UTF-8: its settings are
// found, read and written in that very folder.
TEST(IniFile, ProgramFolderWhoseNameIsNoUtf8KeepsItsSettings)
{
    TempFolder dir;
    const std::string gbkFolder = dir.file("\xC2\xCC\xC9\xAB\xB9\xA4\xBE\xDF"); // 绿色工具 in GBK
    std::filesystem::create_directory(gbkFolder);
    std::ofstream(gbkFolder + "/setup.ini") << "[hotkey]\r\n0=CTRL+1 \xD6\xD0\r\n";
    // programFolderOf takes a path inside the folder and gives the folder in its ANSI form, ending
    // with a separator.
    const AnsiString folder = programFolderOf(gbkFolder + "/lumatrel");
    EXPECT_EQ(Ansi::nativePath(folder), gbkFolder + "/");
    IniFile ini(folder + "setup.ini");
    EXPECT_EQ(ini.readString("hotkey", "0", ""), "CTRL+1 \xD6\xD0");
    ini.writeBool("dialog", "dialog", true);
    std::ifstream file(gbkFolder + "/setup.ini", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "[hotkey]\r\n0=CTRL+1 \xD6\xD0\r\n\r\n[dialog]\r\ndialog=1\r\n");
    // One entry means the write went into the existing folder rather than into a second folder
    // with a substituted name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "a '?' folder appeared";
}

} // namespace
