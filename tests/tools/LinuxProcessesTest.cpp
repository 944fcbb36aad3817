// The processes service on made-up /proc trees and on this machine: a real child listed and ended, and the
// program itself and the first process never signalled.
#include "platform/linux/LinuxProcesses.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "tools/ProcessKill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using Platform::LinuxProcesses;
using Platform::ProcessEntry;

namespace {

// A signal the recording service would have sent: the target process id and the signal number.
struct Signal {
    int pid;
    int signal;
};

// A processes service on the real /proc whose signals are only written down.
struct RecordingProcesses {
    std::vector<Signal> sent;
    // The signal function only records each request and answers 0, so no real process is touched.
    LinuxProcesses processes{"/proc", [this](int pid, int signal) {
                                 sent.push_back({pid, signal});
                                 return 0;
                             }};
};

std::string ownExecutableName()
{
    // The link target goes through the service's own naming rule, so the result matches what a
    // snapshot lists for this program.
    return LinuxProcesses::fileNameOfExecutable(std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST(LinuxProcesses, NamesComeFromTheExeLinkOrElseFromComm)
{
    TempFolder proc;
    namespace fs = std::filesystem;
    // The fake tree holds an exe link with a comm (123), the exe of a deleted file (124), comm
    // only (125, 9) and an empty folder (126). The non-numeric entries "net", "self" and "uptime"
    // must be ignored.
    fs::create_directories(proc.file("123"));
    fs::create_symlink("/usr/lib/浏览器/火狐", proc.file("123/exe"));
    proc.write("123/comm", "shortname\n");
    fs::create_directories(proc.file("124"));
    fs::create_symlink("/opt/x/old-daemon (deleted)", proc.file("124/exe"));
    fs::create_directories(proc.file("125"));
    proc.write("125/comm", "kworker/0:1-events\n"); // a kernel thread: no exe link
    fs::create_directories(proc.file("9"));
    proc.write("9/comm", "early\n");
    fs::create_directories(proc.file("126")); // ended between the listing and the look
    fs::create_directories(proc.file("net"));
    fs::create_directory_symlink("123", proc.file("self"));
    proc.write("uptime", "1.0 2.0\n");

    LinuxProcesses processes(proc.path());
    const auto snapshot = processes.snapshot();
    ASSERT_TRUE(snapshot);
    // Only the four readable processes remain, sorted by numeric id: 9 comes before 123, though
    // "9" sorts after "123" as text.
    ASSERT_EQ(snapshot->size(), 4u);
    const std::vector<std::pair<std::uint32_t, std::string>> expected = {
        {9, "early"}, {123, Ansi::fromUtf8("火狐")}, {124, "old-daemon"}, {125, "kworker/0:1-events"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*snapshot)[i].id, expected[i].first) << i;
        EXPECT_EQ((*snapshot)[i].executable, expected[i].second) << i;
    }
}

TEST(LinuxProcesses, NoProcFolderNoSnapshot)
{
    LinuxProcesses processes("/nonexistent/proc");
    EXPECT_FALSE(processes.snapshot());
}

TEST(LinuxProcesses, FileNameOfExecutable)
{
    // The name is the part after the last slash, with a trailing " (deleted)" cut off. A name that
    // is only the suffix becomes empty, and a path without a slash stays whole.
    EXPECT_EQ(LinuxProcesses::fileNameOfExecutable("/usr/bin/bash"), "bash");
    EXPECT_EQ(LinuxProcesses::fileNameOfExecutable("/usr/bin/my prog (deleted)"), "my prog");
    EXPECT_EQ(LinuxProcesses::fileNameOfExecutable("/usr/bin/ (deleted)"), "");
    EXPECT_EQ(LinuxProcesses::fileNameOfExecutable("plain"), "plain");
}

TEST(LinuxProcesses, ARealChildIsListedByItsFileNameAndEndedByIt)
{
    TempFolder folder;
    // The copy of sleep is named with this process's id, so the child is listed under a name no
    // other test process uses and ending by that name targets it.
    const std::string name = "lumatrel-sleep-" + std::to_string(::getpid());
    std::filesystem::copy_file("/bin/sleep", folder.file(name));
    // owner_all makes the copy executable for its owner.
    std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_all);
    ChildProcess child(folder.file(name), {"300"});
    const auto pid = static_cast<std::uint32_t>(child.pid());

    LinuxProcesses processes;
    const auto listed = [&] {
        const auto snapshot = processes.snapshot();
        return snapshot && std::any_of(snapshot->begin(), snapshot->end(), [&](const ProcessEntry &entry) {
                   return entry.id == pid && entry.executable == name;
               });
    };
    // The child runs its program once exec is through.
    ASSERT_TRUE(waitUntil(listed));
    EXPECT_TRUE(child.running());

    // The name is passed in upper case, and the child is still ended.
    EXPECT_TRUE(ProcessKill::killTask(processes, ProcessKill::upperAscii(name)));
    // The child does not vanish at once, so the test waits until it is gone before checking that
    // it is no longer listed.
    EXPECT_TRUE(waitUntil([&] { return !child.running(); }));
    EXPECT_FALSE(listed());
}

TEST(LinuxProcesses, TheProgramItselfAndTheFirstProcessAreNeverSignalled)
{
    RecordingProcesses recording;
    // Own id and 1 are refused, and so are 0 and the two values that turn negative as an int pid,
    // which kill reads as groups or all processes. None of them reaches the signal function.
    for (std::uint32_t id : {std::uint32_t(::getpid()), 1u, 0u, 0xFFFFFFFFu, 0x80000000u})
        EXPECT_FALSE(recording.processes.terminate(id)) << id;
    EXPECT_TRUE(recording.sent.empty());

    // An ordinary id is accepted and gets exactly one SIGKILL.
    EXPECT_TRUE(recording.processes.terminate(4242));
    ASSERT_EQ(recording.sent.size(), 1u);
    EXPECT_EQ(recording.sent[0].pid, 4242);
    EXPECT_EQ(recording.sent[0].signal, SIGKILL);
}

TEST(LinuxProcesses, EndingTheProgramsOwnNameOrTheFirstProcesssNameSparesBoth)
{
    RecordingProcesses recording;
    // Other processes sharing either name may be recorded; only this program's id and 1 are
    // checked.
    ProcessKill::killTask(recording.processes, ownExecutableName());
    std::string firstName;
    if (const auto snapshot = recording.processes.snapshot()) {
        for (const ProcessEntry &entry : *snapshot) {
            if (entry.id == 1)
                firstName = entry.executable;
        }
    }
    ASSERT_FALSE(firstName.empty()); // /proc/1 is there in every pid namespace
    ProcessKill::killTask(recording.processes, firstName);
    for (const Signal &signal : recording.sent) {
        EXPECT_NE(signal.pid, ::getpid());
        EXPECT_NE(signal.pid, 1);
    }
}

TEST(LinuxProcesses, TheRealServiceLeavesTheProgramAlive)
{
    // Were the program to signal itself, this test would never finish.
    LinuxProcesses processes;
    EXPECT_FALSE(processes.terminate(static_cast<std::uint32_t>(::getpid())));
    // Signal 0 checks only that the process still exists.
    EXPECT_EQ(::kill(::getpid(), 0), 0);
}

} // namespace
