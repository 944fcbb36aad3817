// Ending processes by the name the process cleaner's list shows, and the order of that list.
#include "fakes/FakeProcesses.h"
#include "tools/ProcessKill.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal into the ANSI bytes that process names and lines carry.
std::string gb(const char *utf8)
{
    return Ansi::fromUtf8(utf8);
}

TEST(ProcessKill, MatchesByFileNameOrWholeTextWithLetterCaseIgnored)
{
    struct Case {
        std::string executable;
        std::string name;
        bool matches;
    };
    // A name matches when it equals the whole executable text or the part after its last '/', with
    // ASCII case ignored; "lib/firefox/firefox" is neither, and an empty executable matches
    // nothing.
    const Case cases[] = {
        {"firefox-esr", "firefox-esr", true},
        {"firefox-esr", "FIREFOX-ESR", true},
        {"Firefox-ESR", "firefox-esr", true},
        {"/usr/lib/firefox/firefox", "firefox", true},                  // its file-name part
        {"/usr/lib/firefox/firefox", "/USR/LIB/FIREFOX/FIREFOX", true}, // the whole text
        {"/usr/lib/firefox/firefox", "lib/firefox/firefox", false},
        {"/usr/lib/firefox/firefox", "firefox/", false},
        {"firefox", "firefox-esr", false},
        {"firefox-esr", "firefox", false},
        {"kworker/0:1-events", "kworker/0:1-events", true},
        {"kworker/0:1-events", "1-events", false}, // ':' is an ordinary character of a Linux name
        {"kworker/0:1-events", "0:1-events", true},
        {gb("火狐浏览器"), gb("火狐浏览器"), true},
        {gb("火狐浏览器"), gb("火狐"), false},
        {"", "x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProcessKill::matches(c.executable, c.name), c.matches) << c.executable << " / " << c.name;
}

TEST(ProcessKill, UpperCaseTouchesAsciiLettersOnly)
{
    // "ä" in GB18030 is A8 A4 and "é" A8 A6: their bytes are no letters and stay as they are.
    const std::string mixed = "ab" + gb("äé文") + "Z9_z";
    // Only a-z are raised, so the non-ASCII bytes, digits and '_' pass through unchanged.
    const std::string upper = ProcessKill::upperAscii(mixed);
    EXPECT_EQ(upper, "AB" + gb("äé文") + "Z9_Z");
}

TEST(ProcessKill, EveryProcessOfTheNameEndsFromAFreshSnapshot)
{
    FakeProcesses processes;
    processes.add(100, "bash");
    processes.add(200, "sleep");
    processes.add(201, "SLEEP");
    processes.add(300, "/opt/tools/sleep");
    processes.add(400, "sleeper");
    processes.add(202, "sleep");
    // One snapshot is taken per call, and the processes are ended in snapshot order;
    // "/opt/tools/sleep" matches by its file-name part, while "sleeper" does not.
    EXPECT_TRUE(ProcessKill::killTask(processes, "sleep"));
    EXPECT_EQ(processes.snapshots, 1);
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{200, 201, 300, 202}));
    // Ended processes leave the fake's running list, and only the two that do not match remain.
    ASSERT_EQ(processes.running.size(), 2u);
    EXPECT_EQ(processes.running[0].executable, "bash");
    EXPECT_EQ(processes.running[1].executable, "sleeper");
}

TEST(ProcessKill, TheResultIsTheLastTerminations)
{
    FakeProcesses processes;
    processes.add(10, "a");
    processes.add(11, "a");
    processes.unkillable = {11};
    // Process 10 ends but 11 refuses, and the result follows the last attempt, so it is false.
    EXPECT_FALSE(ProcessKill::killTask(processes, "A"));
    EXPECT_EQ(processes.terminated, (std::vector<std::uint32_t>{10, 11}));

    processes.unkillable = {10};
    // 11 is still running, so the snapshot is 11, 10, 12: 11 ends, 10 refuses, 12 ends, and the
    // last success gives true.
    processes.add(10, "a");
    processes.add(12, "a");
    EXPECT_TRUE(ProcessKill::killTask(processes, "a"));

    EXPECT_FALSE(ProcessKill::killTask(processes, "nothing-of-that-name"));
    processes.snapshotsWork = false;
    processes.add(13, "b");
    // When the snapshot fails, nothing is terminated and the result is false; the last termination
    // is still 12.
    EXPECT_FALSE(ProcessKill::killTask(processes, "b"));
    EXPECT_EQ(processes.terminated.back(), 12u);
}

TEST(ProcessKill, ListLinesAreSortedIgnoringCaseAndKeepDuplicates)
{
    const std::vector<Platform::ProcessEntry> snapshot = {
        {1, "systemd"},        {2, "Xorg"},    {3, "bash"},  {4, "Bash"}, {5, "bash"},
        {6, gb("文件管理器")}, {7, "_helper"}, {8, "ZZtop"}, {9, "apt"},  {10, "xterm"},
    };
    // '_' sorts ahead of the letters, case is ignored with "Bash" before the "bash" lines,
    // duplicates are kept, and the non-ASCII name is last.
    const std::vector<std::string> expected = {"_helper", "apt",  "Bash",  "bash",  "bash",
                                               "systemd", "Xorg", "xterm", "ZZtop", gb("文件管理器")};
    EXPECT_EQ(ProcessKill::listLines(snapshot), expected);
}

TEST(ProcessKill, LineOrderIsAStrictOrder)
{
    // Equal lines are not before each other, a case-only tie puts upper case first, a prefix comes
    // before a longer line, and ASCII comes before a non-ASCII lead byte.
    EXPECT_FALSE(ProcessKill::lineBefore("bash", "bash"));
    EXPECT_TRUE(ProcessKill::lineBefore("Bash", "bash"));
    EXPECT_FALSE(ProcessKill::lineBefore("bash", "Bash"));
    EXPECT_TRUE(ProcessKill::lineBefore("bash", "BASHX"));
    EXPECT_TRUE(ProcessKill::lineBefore("zsh", gb("中")));
}

} // namespace
