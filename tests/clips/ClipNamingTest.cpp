#include "clips/ClipNaming.h"

#include <gtest/gtest.h>

namespace {

// 中文 in GB18030, five times: ten characters, twenty bytes.
const std::string kTenHanzi =
    "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4";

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
        {"lone lead byte at byte twenty", "a" + kTenHanzi, "a" + kTenHanzi.substr(0, 19)},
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
        {"a backslash trail byte is dropped as it comes",
         "\x81\x5C"
         "x",
         "\x81x"},
        {"all excluded", "\n\r \"*./:;<>?\\|", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipNaming::clipName(c.text), c.expected) << c.name;
}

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

TEST(ClipNaming, NameNeverExceedsTwentyBytes)
{
    EXPECT_EQ(ClipNaming::clipName(std::string(1000, 'x')), std::string(20, 'x'));
    EXPECT_EQ(ClipNaming::clipName(""), "");
}

} // namespace
