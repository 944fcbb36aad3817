// Name patterns of the junk cleaner: '*' and '?', either case, and agreement with the drives service's
// search.
#include "tools/WildcardPattern.h"

#include "base/Wildcard.h"

#include <gtest/gtest.h>

#include <random>

TEST(WildcardPattern, MatchesNamesAsTheDirectorySearchDoes)
{
    struct Case {
        const char *pattern;
        const char *name;
        bool matches;
    };
    const Case cases[] = {
        {"*.tmp", "a.tmp", true},
        {"*.tmp", "A.TMP", true},
        {"*.TMP", "setup.tmp", true},
        {"*.tmp", ".tmp", true},
        {"*.tmp", "a.tmpx", false},
        {"*.tmp", "a.tm", false},
        {"~*.*", "~$doc.docx", true},
        {"~*.*", "~abc", true}, // ".*" also takes a name without extension
        {"~*.*", "a~b.c", false},
        {"*.~*", "unit1.~pas", true},
        {"*.~*", "unit1.pas", false},
        {"*.?~?", "x.p~s", true},
        {"*.?~?", "x.~s", false},
        {"*.?~?", "x.中~s", true}, // '?' is one whole character
        {"*.bk?", "a.bk1", true},
        {"*.bk?", "a.bk", false},
        {"*.bk?", "a.bk12", false},
        {"backup*.wbk", "Backup of Report.WBK", true},
        {"backup*.wbk", "old backup.wbk", false},
        {"*.$$$", "install.$$$", true},
        {"", "anything", false}, // an empty line finds nothing
        {"a.tmp", "A.Tmp", true},
        {"a.tmp", "ba.tmp", false},
        {"*", "中文.bak", true},
        {"*.bak", "\xb1\xb8\xb7\xdd.BAK", true}, // a GBK name
        {"*.bak", "x.bak ", false},
        {" *.tmp", "a.tmp", false}, // lines are used unchanged
        {"**.gid", "help.gid", true},
        {"*a*b*c", "xxaxxbxxcxxc", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WildcardPattern(c.pattern).matches(c.name), c.matches) << c.pattern << " on " << c.name;
        EXPECT_EQ(Wildcard::matchesFileName(c.pattern, c.name), c.matches) << c.pattern << " on " << c.name;
    }
}

TEST(WildcardPattern, AgreesWithTheDrivesSearchOnRandomNames)
{
    // Names and patterns from a small alphabet that makes near misses likely, with UTF-8 and GBK bytes.
    const std::vector<std::string> pieces = {"a", "B", ".", "~", "t", "M", "p", "中", "\xb1\xb8", "$", " "};
    const std::vector<std::string> wild = {"*", "?", "*.", ".*"};
    std::mt19937 random(20261212);
    const auto make = [&](bool withWildcards) {
        std::string text;
        const int length = static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i) {
            if (withWildcards && random() % 3 == 0)
                text += wild[random() % wild.size()];
            else
                text += pieces[random() % pieces.size()];
        }
        return text;
    };
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = make(true);
        const std::string name = make(false);
        if (name.empty())
            continue;
        const bool expected = Wildcard::matchesFileName(pattern, name);
        ASSERT_EQ(WildcardPattern(pattern).matches(name), expected)
            << "'" << pattern << "' on '" << name << "'";
        matched += expected;
    }
    EXPECT_GT(matched, 500); // the alphabet really produces matches
}
