// The pattern list of the junk cleaner: its defaults, the lines of cleaner.ini, and the file made when
// missing.
#include "tools/JunkPatterns.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using Lines = std::vector<std::string>;

TEST(JunkPatterns, DefaultsAreTheEighteenPatternsInOrder)
{
    // The order matters because the file written when cleaner.ini is missing lists the patterns in
    // this order.
    const Lines expected = {"*.tmp", "~*.*",  "*.~*",        "*.?~?", "*.aps", "*.bak",
                            "*.bk?", "*.bsc", "*.dmp",       "*.dsm", "*.ilk", "*.pch",
                            "*.rws", "*.sbr", "backup*.wbk", "*.$$$", "*.fts", "*.gid"};
    EXPECT_EQ(JunkPatterns::defaults(), expected);
}

TEST(JunkPatterns, SplitsLinesAtCrLfOrEither)
{
    struct Case {
        const char *name;
        std::string content;
        Lines lines;
    };
    // A CR LF pair is one break, and a lone CR or LF is one break each, so LF then CR is two. A
    // final break adds no empty line, but empty lines and blanks inside the text are kept.
    const Case cases[] = {
        {"empty file", "", {}},
        {"crlf", "*.tmp\r\n*.bak\r\n", {"*.tmp", "*.bak"}},
        {"no final break", "*.tmp\r\n*.bak", {"*.tmp", "*.bak"}},
        {"lf", "*.tmp\n*.bak\n", {"*.tmp", "*.bak"}},
        {"cr", "*.tmp\r*.bak\r", {"*.tmp", "*.bak"}},
        {"empty line kept", "*.tmp\r\n\r\n*.bak\r\n", {"*.tmp", "", "*.bak"}},
        {"lf cr is two breaks", "a\n\rb", {"a", "", "b"}},
        {"blanks kept", " *.tmp \r\n", {" *.tmp "}},
        {"only a break", "\r\n", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JunkPatterns::splitLines(c.content), c.lines) << c.name;
}

TEST(JunkPatterns, JoinsLinesWithCrLf)
{
    // Every line, the last included, ends with CR LF; an empty list gives an empty string.
    EXPECT_EQ(JunkPatterns::joinLines({"*.tmp", "", "~*.*"}), "*.tmp\r\n\r\n~*.*\r\n");
    EXPECT_EQ(JunkPatterns::joinLines({}), "");
}

TEST(JunkPatterns, MissingFileIsWrittenWithTheDefaults)
{
    TempFolder folder;
    const JunkPatterns patterns = JunkPatterns::loadOrCreate(folder.file("cleaner.ini"));
    EXPECT_EQ(patterns.lines(), JunkPatterns::defaults());
    ASSERT_TRUE(folder.exists("cleaner.ini"));
    EXPECT_EQ(folder.read("cleaner.ini"), JunkPatterns::joinLines(JunkPatterns::defaults()));
    // The first 13 bytes are "*.tmp", CR LF, "~*.*", CR LF, which is 5+2+4+2.
    EXPECT_EQ(folder.read("cleaner.ini").substr(0, 13), "*.tmp\r\n~*.*\r\n");
}

TEST(JunkPatterns, ExistingFileIsUsedUnchanged)
{
    TempFolder folder;
    folder.write("cleaner.ini", "*.log\r\n\r\n *.old\n");
    const JunkPatterns patterns = JunkPatterns::loadOrCreate(folder.file("cleaner.ini"));
    EXPECT_EQ(patterns.lines(), (Lines{"*.log", "", " *.old"}));
    ASSERT_EQ(patterns.size(), 3u);
    EXPECT_TRUE(patterns[0].matches("X.LOG"));
    EXPECT_FALSE(patterns[1].matches("x.log"));
    EXPECT_EQ(folder.read("cleaner.ini"), "*.log\r\n\r\n *.old\n");
}

TEST(JunkPatterns, EmptyFileGivesNoPatterns)
{
    TempFolder folder;
    folder.write("cleaner.ini", "");
    // An empty file gives zero patterns rather than the defaults, and it is left as it is.
    EXPECT_EQ(JunkPatterns::loadOrCreate(folder.file("cleaner.ini")).size(), 0u);
    EXPECT_EQ(folder.read("cleaner.ini"), "");
}

TEST(JunkPatterns, UnusableFileOrFolderFallsBackToTheDefaults)
{
    TempFolder folder;
    // A folder where the file should be: it is neither read nor replaced.
    ASSERT_EQ(::mkdir(folder.file("cleaner.ini").c_str(), 0755), 0);
    // loadOrCreate still returns the defaults rather than failing.
    EXPECT_EQ(JunkPatterns::loadOrCreate(folder.file("cleaner.ini")).lines(), JunkPatterns::defaults());
    struct stat info {
    };
    ASSERT_EQ(::stat(folder.file("cleaner.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    // A Windows directory that does not exist: nothing can be written, the defaults serve.
    EXPECT_EQ(JunkPatterns::loadOrCreate(folder.file("missing/cleaner.ini")).lines(),
              JunkPatterns::defaults());
    // The missing folder is not created.
    EXPECT_FALSE(folder.exists("missing"));
}
