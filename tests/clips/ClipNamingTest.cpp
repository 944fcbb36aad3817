/*
 * Tests clipName, which builds a clip's file name from at most the first twenty bytes of its text.
 * It drops the fourteen excluded bytes, trims control bytes at both ends, and keeps only whole
 * multibyte characters in the encoding the comments name. isExcluded is checked over every byte
 * value.
 */
#include "clips/ClipNaming.h"

#include <gtest/gtest.h>

namespace {

// 中文 in GB18030, five times: ten characters, twenty bytes.
const std::string kTenHanzi =
    "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4";

// Worked example: the first twenty bytes of "Hello world, this is a test" are "Hello world, this
// is". Dropping the spaces leaves "Helloworld,thisis". A text whose first twenty bytes are all
// excluded gets an empty name, even when more text follows. In "   \r\n  abc" all ten bytes lie
// inside the window, so only "abc" remains.
TEST(ClipNaming, NamesFollowTheFirstTwentyBytes)
{
    struct Case {
        const char *name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"the example", "Hello world, this is a test", "Helloworld,thisis"},
        {"a dot", "a.b", "ab"},
        {"a tab inside stays", "ab\tcd ef", "ab\tcdef"},
        {"tabs at the ends go", "\tab\t", "ab"},
        {"ten hanzi and more", kTenHanzi + "\xB8\xFC\xB6\xE0", kTenHanzi},
        {"twenty excluded bytes then text", std::string(10, '.') + std::string(10, ' ') + "text", ""},
        {"blanks then text within twenty", "   \r\n  abc", "abc"},
        {"shorter than twenty", "abc", "abc"},
        {"control bytes other than blanks stay inside",
         "a\x01"
         "b",
         "a\x01"
         "b"},
        {"control bytes at the ends are trimmed",
         "\x01"
         "ab\x1F",
         "ab"},
        {"comma and apostrophe stay", "it's, ok", "it's,ok"},
        {"all excluded", "\n\r \"*./:;<>?\\|", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipNaming::clipName(c.text), c.expected) << c.name;
}

// Every byte from 0 to 255 is checked in both directions against the list. The count of 14 guards
// against any extra excluded byte.
TEST(ClipNaming, ExactlyFourteenBytesAreExcluded)
{
    const std::string excluded = "\n\r \"*./:;<>?\\|";
    int count = 0;
    for (int b = 0; b < 256; ++b) {
        const bool isExcluded = ClipNaming::isExcluded(static_cast<unsigned char>(b));
        EXPECT_EQ(isExcluded, excluded.find(static_cast<char>(b)) != std::string::npos) << b;
        count += isExcluded ? 1 : 0;
    }
    EXPECT_EQ(count, 14);
}

// A character cut by the twenty-byte window is dropped whole. A trail byte equal to an excluded
// byte stays, because it belongs to its character. A lead byte that no valid trail byte follows is
// dropped, and so is a byte that can begin no character. For "a" plus the ten characters, the
// window holds 'a' and 19 bytes; the tenth character's lead byte has no trail, so the name is 'a'
// plus 18 bytes.
TEST(ClipNaming, NamesHoldWholeCharactersOnly)
{
    // GB18030: 中 D6D0, 文 CEC4, 丂 815C (its trail byte is a backslash), 𠀀 95328236 (four bytes), € A2E3.
    const std::string zhong = "\xD6\xD0", wen = "\xCE\xC4", backslashTrail = "\x81\x5C";
    const std::string fourByte = "\x95\x32\x82\x36";
    struct Case {
        const char *name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a two-byte character cut at byte 20 is left out", "a" + kTenHanzi, "a" + kTenHanzi.substr(0, 18)},
        {"a four-byte character cut after 1 byte", std::string(19, 'x') + fourByte, std::string(19, 'x')},
        {"a four-byte character cut after 2 bytes", std::string(18, 'x') + fourByte, std::string(18, 'x')},
        {"a four-byte character cut after 3 bytes", std::string(17, 'x') + fourByte, std::string(17, 'x')},
        {"a four-byte character that fits", std::string(16, 'x') + fourByte + "y",
         std::string(16, 'x') + fourByte},
        {"a trail byte that is a backslash stays in its character", backslashTrail + "x",
         backslashTrail + "x"},
        {"a trail byte that is a bar stays in its character",
         "\x81\x7C"
         "x",
         "\x81\x7C"
         "x"},
        {"a lead byte before a blank is no character", "a\x81 b" + zhong, "ab" + zhong},
        {"a lead byte before a line break is no character", "a\x81\nb", "ab"},
        {"bytes that begin no character",
         "a\x80"
         "b\xFF"
         "c",
         "abc"},
        {"the two meeting notes", Ansi::fromUtf8("会议纪要 2024年03月的第一次讨论"),
         Ansi::fromUtf8("会议纪要2024年03月")},
        {"whole characters up to byte 20", zhong + wen + "abc", zhong + wen + "abc"},
    };
    for (const Case &c : cases) {
        const AnsiString name = ClipNaming::clipName(c.text);
        EXPECT_EQ(name, c.expected) << c.name;
        // The name must convert to UTF-8 without any U+FFFD replacement character, so every byte
        // it keeps forms part of a valid character.
        EXPECT_EQ(Ansi::toUtf8(name).find("\xEF\xBF\xBD"), std::string::npos)
            << c.name << ": a replacement character on disk";
    }
}

// A long run of plain bytes is capped at exactly twenty. An empty text gives an empty name.
TEST(ClipNaming, NameNeverExceedsTwentyBytes)
{
    EXPECT_EQ(ClipNaming::clipName(std::string(1000, 'x')), std::string(20, 'x'));
    EXPECT_EQ(ClipNaming::clipName(""), "");
}

} // namespace
