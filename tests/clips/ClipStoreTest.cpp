#include "clips/ClipStore.h"

#include "base/ProgramFolder.h"
#include "clips/ClipNaming.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kTenHanzi =
    "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4";

// A program folder of the test's own with its clip folder.
class ClipStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(::mkdir(folder.file("clip").c_str(), 0777), 0); }

    AnsiString clipFolder() const { return Ansi::fromUtf8(folder.path()) + "clip\\"; }
    ClipCapture::Result capture(std::string_view text) const
    {
        return ClipCapture::capture(text, clipFolder());
    }
    std::string clipFile(const std::string &utf8Name) const { return folder.read("clip/" + utf8Name); }
    int clipCount() const
    {
        int count = 0;
        for (const auto &entry : std::filesystem::directory_iterator(folder.file("clip")))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    TempFolder folder;
};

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
        EXPECT_EQ(result.name, ClipNaming::clipName(c.text)) << c.name;
        EXPECT_TRUE(result.errorText.empty()) << c.name;
        EXPECT_EQ(clipFile(c.fileName), c.text + "\r\n") << c.name;
    }
}

TEST_F(ClipStoreTest, AbcIsStoredAsExactlyFiveBytes)
{
    capture("abc");
    EXPECT_EQ(clipFile("abc.txt"), std::string("a\x62\x63\r\n"));
    EXPECT_EQ(clipFile("abc.txt").size(), 5u);
}

TEST_F(ClipStoreTest, SecondDropOfTheSameNameIsIgnoredWithoutOverwriting)
{
    struct Case {
        const char *name;
        std::string first;
        std::string second;
        std::string fileName;
    };
    const Case cases[] = {
        {"same first twenty bytes", "same first twenty by", "same first twenty byXXX",
         "samefirsttwentyby.txt"},
        {"empty names", std::string(20, ' ') + "one", std::string(20, '*') + "two", ".txt"},
        {"differ only in excluded bytes", "a.b.c", "abc", "abc.txt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(capture(c.first).outcome, ClipCapture::Outcome::Stored) << c.name;
        const auto second = capture(c.second);
        EXPECT_EQ(second.outcome, ClipCapture::Outcome::Exists) << c.name;
        EXPECT_FALSE(second.addsItem()) << c.name;
        EXPECT_TRUE(second.named()) << c.name << ": Edit1 still gets the name";
        EXPECT_TRUE(second.errorText.empty()) << c.name << ": not reported";
        EXPECT_EQ(clipFile(c.fileName), c.first + "\r\n") << c.name;
    }
}

TEST_F(ClipStoreTest, BlankTextStoresNothing)
{
    for (const std::string &text : {std::string(), std::string("   "), std::string(" \t\r\n\x01 ")}) {
        const auto result = capture(text);
        EXPECT_EQ(result.outcome, ClipCapture::Outcome::Blank);
        EXPECT_FALSE(result.named());
        EXPECT_FALSE(result.addsItem());
    }
    EXPECT_EQ(clipCount(), 0);
}

TEST_F(ClipStoreTest, NameEndingInALoneLeadByteOpensTheFileThatWasWritten)
{
    const std::string text = "a" + kTenHanzi; // byte 20 is the lead byte of the tenth character
    const auto result = capture(text);
    ASSERT_EQ(result.outcome, ClipCapture::Outcome::Stored);
    ASSERT_EQ(static_cast<unsigned char>(result.name.back()), 0xCE) << "the lead byte of 文";
    const std::string written = ClipStore::clipFilePath(result.name, clipFolder());
    EXPECT_TRUE(ClipStore::fileExists(written));
    // The item's caption goes through Qt's text and back before the click opens it.
    const AnsiString caption = Ansi::fromUtf8(Ansi::toUtf8(result.name));
    EXPECT_EQ(ClipStore::clipFilePath(caption, clipFolder()), written);
    EXPECT_EQ(folder.read("clip/a中文中文中文中文中\xEF\xBF\xBD.txt"), text + "\r\n");
}

TEST_F(ClipStoreTest, BigTextIsStoredWhole)
{
    const std::string text = "big " + std::string(10 * 1024 * 1024, 'x');
    ASSERT_EQ(capture(text).outcome, ClipCapture::Outcome::Stored);
    const std::string content = clipFile("big" + std::string(16, 'x') + ".txt");
    EXPECT_EQ(content.size(), text.size() + 2);
    EXPECT_TRUE(content == text + "\r\n");
}

TEST_F(ClipStoreTest, FailuresAreReportedAndWriteNothing)
{
    struct Case {
        const char *name;
        std::function<void(const TempFolder &)> prepare;
        AnsiString folderSuffix;
        std::string text;
    };
    const Case cases[] = {
        {"a folder where the clip file should be",
         [](const TempFolder &f) { ::mkdir(f.file("clip/taken.txt").c_str(), 0777); }, "clip\\", "taken"},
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
        EXPECT_EQ(result.errorText.rfind("写 ", 0), 0u) << c.name << ": " << result.errorText;
        EXPECT_NE(result.errorText.find(".txt 失败"), std::string::npos)
            << c.name << ": " << result.errorText;
    }
    EXPECT_EQ(clipCount(), 0);
    EXPECT_EQ(folder.read("plain"), "x");
}

TEST_F(ClipStoreTest, ExclusiveCreationNeverWritesThroughWhatIsThere)
{
    folder.write("clip/old.txt", "old");
    ASSERT_EQ(::symlink(folder.file("target").c_str(), folder.file("clip/link.txt").c_str()), 0);
    EXPECT_EQ(ClipStore::createExclusive(folder.file("clip/old.txt"), "new"),
              ClipStore::CreateResult::Exists);
    EXPECT_EQ(folder.read("clip/old.txt"), "old");
    EXPECT_EQ(capture("link").outcome, ClipCapture::Outcome::Exists) << "a dangling link counts as a file";
    EXPECT_FALSE(folder.exists("target"));
}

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
