#include "base/AppError.h"
#include "base/IniFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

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
    const Case cases[] = {
        {"new file", "", "dialog", "dialog", "1", "[dialog]\r\ndialog=1\r\n"},
        {"new section after a blank line", "[hotkey]\r\n0=\r\n", "dialog", "dialog", "1",
         "[hotkey]\r\n0=\r\n\r\n[dialog]\r\ndialog=1\r\n"},
        {"rewrite in place", "; mine\r\n[A]\r\nK = old\r\nz=1\r\n", "a", "k", "new",
         "; mine\r\n[A]\r\nk=new\r\nz=1\r\n"},
        {"new key after the section's last entry", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "k", "v",
         "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\ny=2\r\n"},
        {"LF file becomes CR LF", "[a]\nx=1\n", "a", "x", "2", "[a]\r\nx=2\r\n"},
        {"only the first duplicate changes", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "3", "[a]\r\nk=3\r\nk=2\r\n"},
        {"a line break cannot enter the file", "", "a", "k", "one\r\n[b]\r\nx=2", "[a]\r\nk=one\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniText::writeValue(c.before, c.section, c.key, c.value), c.after) << c.name;
}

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
        EXPECT_EQ(std::string(error.what()), "写 " + dir.file("setup.ini") + " 失败");
    }
    IniFile inMissingFolder(dir.file("none/setup.ini"));
    EXPECT_THROW(inMissingFolder.writeBool("dialog", "dialog", true), AppError);
}

} // namespace
