#include "base/AnsiText.h"

#include <gtest/gtest.h>

namespace {

const std::string kZhong = "\xD6\xD0";         // 中 in GB18030
const std::string kEmoji = "\x94\x39\xFC\x36"; // U+1F600, a four-byte GB18030 character

TEST(AnsiText, ConvertsBothWaysThroughGb18030)
{
    struct Case {
        const char *name;
        std::string utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"ascii", "hello", "hello"},
        {"hanzi", "中文", "\xD6\xD0\xCE\xC4"},
        {"beyond gbk", "\xF0\x9F\x98\x80", kEmoji},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Ansi::fromUtf8(c.utf8), c.ansi) << c.name;
        EXPECT_EQ(Ansi::toUtf8(c.ansi), c.utf8) << c.name;
    }
}

TEST(AnsiText, InvalidBytesBecomeReplacementsWithoutLosingTheRest)
{
    EXPECT_EQ(Ansi::toUtf8("a\xD6"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Ansi::toUtf8("\xFF"
                           "b"),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Ansi::fromUtf8("x\xC3"), "x?");
}

TEST(AnsiText, TrimRemovesEveryByteUpTo32AtBothEnds)
{
    EXPECT_EQ(Ansi::trim(std::string("\t\r\n \x01"
                                     "a b\x1F ",
                                     10)),
              "a b");
    EXPECT_EQ(Ansi::trim("   "), "");
    EXPECT_EQ(Ansi::trim(std::string("\0x\0", 3)), "x");
    EXPECT_EQ(Ansi::trim(kZhong + " "), kZhong);
}

TEST(AnsiText, CharacterLengthsFollowTheLeadBytes)
{
    const std::string text = "a" + kZhong + kEmoji + "\xD6";
    EXPECT_EQ(Ansi::charLength(text, 0), 1u);
    EXPECT_EQ(Ansi::charLength(text, 1), 2u);
    EXPECT_EQ(Ansi::charLength(text, 3), 4u);
    EXPECT_EQ(Ansi::charLength(text, 7), 1u) << "a lone lead byte at the end is what is left";
    EXPECT_EQ(Ansi::charLength(text, 8), 0u);
    EXPECT_TRUE(Ansi::isLeadByte(0x81));
    EXPECT_TRUE(Ansi::isLeadByte(0xFE));
    EXPECT_FALSE(Ansi::isLeadByte(0x80));
    EXPECT_FALSE(Ansi::isLeadByte(0xFF));
}

TEST(AnsiText, NativePathTurnsOnlyRealBackslashesIntoSlashes)
{
    // 檦 is 0x99 0x5C in GB18030: its trail byte is a backslash that must stay part of the character.
    EXPECT_EQ(Ansi::nativePath("/p/clip\\a.txt"), "/p/clip/a.txt");
    EXPECT_EQ(Ansi::nativePath("/p/\x99\x5C.txt"), "/p/" + Ansi::toUtf8("\x99\x5C") + ".txt");
    EXPECT_EQ(Ansi::nativePath("/p/skins\\1.skn"), "/p/skins/1.skn");
}

// Names from the file system are bytes: those that are no UTF-8 come back unchanged through the ANSI form.
TEST(AnsiText, NativePathsSurviveTheWayThroughAnsi)
{
    const std::string cases[] = {
        "/home/\xE7\xBB\xBF/lumatrel/", // UTF-8 绿
        "/mnt/\xC2\xCC\xC9\xAB/",       // GBK 绿色: no UTF-8
        "/x/\x80\xFF\xFE\xC0\xAF/",     // stray bytes, an overlong slash
        "/x/\xED\xA0\x80/",             // a UTF-16 surrogate in UTF-8 form
        "/x/\xF0\x9F\x98\x80\xF0\x9F/", // an emoji, then a cut one
        "/x/a\\b",                      // a backslash in a Linux name (becomes a slash as any ANSI one)
    };
    for (const auto &native : cases) {
        const AnsiString ansi = Ansi::fromNativePath(native);
        std::string expected = native;
        if (expected == "/x/a\\b")
            expected = "/x/a/b";
        EXPECT_EQ(Ansi::nativePath(ansi), expected) << native;
        EXPECT_EQ(ansi.find('?'), std::string::npos) << native;
    }
    EXPECT_EQ(Ansi::fromNativePath("/home/\xE7\xBB\xBF/"), "/home/" + Ansi::fromUtf8("\xE7\xBB\xBF") + "/")
        << "UTF-8 names become the same ANSI text as before";
    // Shown as text, an escaped byte is one replacement character.
    EXPECT_EQ(Ansi::toUtf8(Ansi::fromNativePath("/\xC2\xCC/a")), "/\xEF\xBF\xBD\xEF\xBF\xBD/a");
    // FE 39 81 30 is an escape only where a character starts; here FE is the trail byte of D6 FE.
    EXPECT_EQ(Ansi::toUtf8("\xD6\xFE\x39\x81\x30"),
              Ansi::toUtf8("\xD6\xFE") + "9" + Ansi::toUtf8("\x81\x30"));
    // An escape is one four-byte character, so walking a path never splits it.
    const AnsiString escaped = Ansi::fromNativePath("\xC2");
    EXPECT_EQ(Ansi::charLength(escaped, 0), escaped.size());
}

} // namespace
