// The name patterns of the directory search, the clip list and the junk cleaner.
#include "base/Wildcard.h"

#include <gtest/gtest.h>

namespace {

TEST(Wildcard, MatchesFileNamesAsTheDirectorySearchDoes)
{
    struct Case {
        const char *pattern, *name;
        bool matches;
    } const cases[] = {
        {"*.tmp", "X.TMP", true},
        {"*.tmp", "x.tmpl", false},
        {"~*.*", "~abc", true},
        {"*.*", "noext", true},
        {"*.?~?", "a.b~c", true},
        {"*.?~?", "a.~c", false},
        {"*.bk?", "x.bk1", true},
        {"*.$$$", "f.$$$", true},
        {"backup*.wbk", "Backup1.WBK", true},
        {"?", "中", true},
        {"??", "中", false},
        {"*.tmp", "中文.tmp", true},
        {"", "", true},
        {"", "a", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"*", "", true},
        {"*.*", ".hidden", true},
        {"a?c", "a中c", true}, // never a byte of a character
        {"a???c", "a中c", false},
        {"*?", "中", true},
        {"*.TXT", "*.txt", true}, // a name's own '*' is an ordinary character
        {"a*b", "a*", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Wildcard::matchesFileName(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(Wildcard, OnlyTheFileNameTestTakesANameWithoutTheExtension)
{
    EXPECT_FALSE(Wildcard::matches("~*.*", "~abc"));
    EXPECT_TRUE(Wildcard::matchesFileName("~*.*", "~abc"));
    EXPECT_TRUE(Wildcard::matches("~*.*", "~a.b"));
    EXPECT_FALSE(Wildcard::matchesFileName("a.*", "ab"));
}

} // namespace
