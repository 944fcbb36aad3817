/*
 * Tests the clip-folder helpers: case-insensitive wildcard masks, the hidden-name rule, folder
 * listing, and CR/LF line splitting and joining. matchesMask and isHidden are checked on bare
 * names. list is checked against a real TempFolder that holds regular files, a directory, a
 * symlink and a FIFO. splitLines and joinLines are tested on their own and then chained, so a
 * split followed by a join must end every line with CRLF.
 */
#include "clips/ClipFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Lines = std::vector<AnsiString>;

TEST(ClipFolder, MaskMatchesWithoutRegardToCase)
{
    struct Case {
        const char *name;
        const char *mask;
        bool expected;
    };
    // The last case shows that "*.*" also matches a name with no dot at all.
    const Case cases[] = {
        {"a.txt", "*.TXT", true}, {"A.TXT", "*.TXT", true},      {"b.Txt", "*.TXT", true},
        {".txt", "*.TXT", true},  {"a.txt.bak", "*.TXT", false}, {"a.txtx", "*.TXT", false},
        {"atxt", "*.TXT", false}, {"a.b.txt", "*.TXT", true},    {"中文.txt", "*.TXT", true},
        {"abc", "a?c", true},     {"abbc", "a?c", false},        {"", "*", true},
        {"x", "", false},         {"aXbXc", "a*b*c", true},      {"ab", "a*b*c", false},
        {"a中c", "a?c", true},    {"a中c", "a???c", false},      {"noext", "*.*", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipFolder::matchesMask(c.name, c.mask), c.expected) << c.name << " ~ " << c.mask;
}

// Here '*' and '?' appear in the name rather than the mask, and they must be compared as plain
// characters.
TEST(ClipFolder, StarsAndQuestionMarksInANameAreOrdinaryCharacters)
{
    struct Case {
        const char *name;
        const char *mask;
        bool expected;
    };
    const Case cases[] = {
        {"*.txt", "*.TXT", true},  {"*abc.txt", "*.TXT", true},
        {"**.txt", "*.TXT", true}, {"a*b.txt", "*.TXT", true},
        {"?.txt", "*.TXT", true},  {"*.txt.bak", "*.TXT", false},
        {"*x", "*.TXT", false},    {"*", "*", true},
        {"a*", "a*b", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipFolder::matchesMask(c.name, c.mask), c.expected) << c.name << " ~ " << c.mask;

    // The same rule is checked through list on disk. The expected order follows the characters:
    // '*' sorts before 'b', and in the second position '.' sorts before 'a'.
    TempFolder folder;
    for (const char *name : {"*abc.txt", "*.txt", "b.txt"})
        folder.write(name, "x");
    EXPECT_EQ(ClipFolder::list(folder.path(), "*.TXT"),
              (std::vector<std::string>{"*.txt", "*abc.txt", "b.txt"}));
}

// A leading dot hides a name, except for ".txt" in any case. That is the file a clip with an empty
// name gets, so it must stay visible. A longer name such as ".txt.txt" is still hidden.
TEST(ClipFolder, DotFilesAreHiddenButTheEmptyNameClipIsNot)
{
    EXPECT_FALSE(ClipFolder::isHidden(".txt"));
    EXPECT_FALSE(ClipFolder::isHidden(".TXT"));
    EXPECT_FALSE(ClipFolder::isHidden("a.txt"));
    EXPECT_TRUE(ClipFolder::isHidden(".hidden.txt"));
    EXPECT_TRUE(ClipFolder::isHidden(".txt.txt"));
    EXPECT_TRUE(ClipFolder::isHidden(".profile"));
}

TEST(ClipFolder, ListsMatchingRegularFilesSorted)
{
    TempFolder folder;
    for (const char *name :
         {"b.txt", "A.TXT", "c.Txt", ".txt", ".hidden.txt", "notes.doc", "阿.txt", "中.txt", "Z.txt"})
        folder.write(name, "x");
    // The directory, the symlink and the FIFO all match the mask but must be left out. The link
    // points at the regular file b.txt and is still excluded, so list does not follow links.
    ASSERT_EQ(::mkdir(folder.file("dir.txt").c_str(), 0777), 0);
    ASSERT_EQ(::symlink(folder.file("b.txt").c_str(), folder.file("link.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.file("pipe.txt").c_str(), 0666), 0);
    // The expected order ignores letter case ("Z.txt" comes after "c.Txt") and puts both hanzi
    // names after the ASCII ones.
    const std::vector<std::string> expected = {".txt",  "A.TXT",  "b.txt", "c.Txt",
                                               "Z.txt", "阿.txt", "中.txt"};
    EXPECT_EQ(ClipFolder::list(folder.path(), "*.TXT"), expected);
    // The folder path is given once more with its last character, the trailing separator, removed.
    // list must still find the same files.
    EXPECT_EQ(ClipFolder::list(folder.path().substr(0, folder.path().size() - 1), "*.TXT"), expected)
        << "without a trailing separator";
}

// Both a path that does not exist and a path that names a regular file give an empty list, with no
// error.
TEST(ClipFolder, MissingFolderListsNothing)
{
    TempFolder folder;
    EXPECT_TRUE(ClipFolder::list(folder.file("none"), "*.TXT").empty());
    folder.write("file", "x");
    EXPECT_TRUE(ClipFolder::list(folder.file("file"), "*.TXT").empty());
}

// CRLF counts as one break, and a lone CR or a lone LF each count as one. A break at the very end
// adds no empty line. Tracing "a\r\r\n": the CR ends "a", then CRLF ends an empty line, which
// gives {"a", ""}. "\n\r" is two breaks because the LF comes first.
TEST(ClipFolder, SplitsAtCrLfCrAndLf)
{
    struct Case {
        const char *name;
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        {"stored clip", "abc\r\n", {"abc"}},
        {"no break at the end", "abc", {"abc"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"empty line inside", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF then CR are two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\n", {"a", ""}},
        {"empty", "", {}},
        {"one break", "\r\n", {""}},
        {"mixed", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
        {"hanzi", "\xD6\xD0\r\n\xCE\xC4", {"\xD6\xD0", "\xCE\xC4"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipFolder::splitLines(c.text), c.expected) << c.name;
}

// joinLines writes CRLF after every line, the last one included, so an empty list gives "".
// Chained after splitLines, lone LFs become CRLF and a missing final break is added.
TEST(ClipFolder, JoinsEveryLineWithCrLf)
{
    EXPECT_EQ(ClipFolder::joinLines({"abc"}), "abc\r\n");
    EXPECT_EQ(ClipFolder::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(ClipFolder::joinLines({}), "");
    EXPECT_EQ(ClipFolder::joinLines(ClipFolder::splitLines("abc\r\n")), "abc\r\n");
    EXPECT_EQ(ClipFolder::joinLines(ClipFolder::splitLines("a\nb\n")), "a\r\nb\r\n");
    EXPECT_EQ(ClipFolder::joinLines(ClipFolder::splitLines("a\nb")), "a\r\nb\r\n");
}

} // namespace
