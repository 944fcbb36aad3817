// Running programs without a console, physical memory, and the BIOS read on the real services.
#include "platform/linux/LinuxDrives.h"
#include "platform/linux/LinuxPhysicalMemory.h"
#include "platform/linux/LinuxProcessRunner.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "sysinfo/BiosReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Creates a /bin/sh script from body and makes it readable, writable and runnable by its owner
// only. That is what lets runHidden start it directly by its path.
void writeScript(const std::string &path, const std::string &body)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the permissions change and before any test starts the script.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

} // namespace

// Whitespace separates and double quotes group, vanishing even mid-word: a"b c"d gives ab cd.
// Backslashes count only before a quote, where each pair gives one backslash and an odd one
// escapes the quote. A blank line gives no arguments, while "" gives one empty argument.
TEST(LinuxProcessRunner, SplitsCommandLinesAsTheSystemDoes)
{
    using Args = std::vector<std::string>;
    struct Case {
        const char *line;
        Args args;
    } const cases[] = {
        {"", {}},
        {"   ", {}},
        {"cmd /C prog > dump", {"cmd", "/C", "prog", ">", "dump"}},
        {"  a\t b  ", {"a", "b"}},
        {"\"C:\\Program Files\\x.exe\" /C", {"C:\\Program Files\\x.exe", "/C"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"a\\\\\\\"b", {"a\\\"b"}},   // 3 backslashes and a quote: one backslash and a literal quote
        {"a\\\\\"b c\"", {"a\\b c"}}, // 2 backslashes and a quote: one backslash, the quote groups
        {"a\\b\\\\c", {"a\\b\\\\c"}}, // backslashes before other characters stay as they are
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinuxProcessRunner::splitCommandLine(c.line), c.args) << c.line;
}

// The script records its first two arguments into the file named by the third, adds a line only if
// standard input is a terminal, and exits with 3. Finished is still expected, so a nonzero exit
// status is not a failure to runHidden.
TEST(LinuxProcessRunner, RunsAndWaits)
{
    TempFolder folder;
    const std::string script = folder.file("job.sh");
    writeScript(script, "echo \"$1|$2\" > \"$3\"\n[ -t 0 ] && echo tty >> \"$3\"\nexit 3\n");
    LinuxProcessRunner runner;
    EXPECT_EQ(runner.runHidden(script + " one \"two words\" " + folder.file("out.txt"), 10000),
              RunOutcome::Finished);
    EXPECT_EQ(folder.read("out.txt"), "one|two words\n"); // arguments as split, no terminal for input
    // INFINITE waits with no limit; the quoted "exit 0" must reach sh as a single argument for the
    // script to run at all.
    EXPECT_EQ(runner.runHidden("/bin/sh -c \"exit 0\"", INFINITE), RunOutcome::Finished);
}

// Each of these fails before any process runs: an empty line, a path that does not exist, a
// folder, and a bare name that no program answers to.
TEST(LinuxProcessRunner, WhatCannotStart)
{
    TempFolder folder;
    folder.write("plain.txt", "not a program");
    LinuxProcessRunner runner;
    EXPECT_EQ(runner.runHidden("", 1000), RunOutcome::NotStarted);
    EXPECT_EQ(runner.runHidden(folder.file("missing") + " /C x", 1000), RunOutcome::NotStarted);
    EXPECT_EQ(runner.runHidden(folder.path(), 1000), RunOutcome::NotStarted);
    EXPECT_EQ(runner.runHidden("lumatrel-no-such-program-anywhere", 1000), RunOutcome::NotStarted);
}

TEST(LinuxProcessRunner, LeavesAProgramRunningPastItsTimeOut)
{
    TempFolder folder;
    const std::string script = folder.file("slow.sh");
    // exec makes sleep take over the shell's process, so the pid written first is the very process
    // still sleeping after the time-out.
    writeScript(script, "echo $$ > \"$1\"\nexec sleep 60\n");
    LinuxProcessRunner runner;
    // 300 ms is far shorter than the 60 s sleep, so the wait ends with TimedOut, and runHidden
    // leaves the child running.
    EXPECT_EQ(runner.runHidden(script + " " + folder.file("pid"), 300), RunOutcome::TimedOut);
    // It is still there; the test ends it.
    std::string pidText;
    // The child writes the pid file on its own schedule, so poll for it at most 100 times 20 ms,
    // about 2 s, before the assertion below gives up.
    for (int i = 0; i < 100 && pidText.empty(); ++i) {
        pidText = folder.exists("pid") ? folder.read("pid") : "";
        if (pidText.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(pidText.empty());
    const pid_t pid = std::stoi(pidText);
    // Signal 0 only checks that the process exists; SIGKILL then ends it so the sleeper does not
    // outlive the test.
    EXPECT_EQ(kill(pid, 0), 0);
    kill(pid, SIGKILL);
}

TEST(LinuxProcessRunner, EnvironmentVariables)
{
    const ScopedEnv set("LUMATREL_TEST_VALUE", "C:\\DOS\\COMMAND.COM");
    LinuxProcessRunner runner;
    EXPECT_EQ(runner.environmentVariable("LUMATREL_TEST_VALUE"), "C:\\DOS\\COMMAND.COM");
    // A variable that is not set reads as an empty string rather than as an error.
    EXPECT_EQ(runner.environmentVariable("LUMATREL_TEST_UNSET_VALUE"), "");
}

TEST(LinuxPhysicalMemory, ReadsAtTheAddress)
{
    TempFolder folder;
    // The file serves as the memory device, with file offsets equal to physical addresses: text
    // placed at 0xFE061 lands at 0xFE061 - 0xF0000 = 0xE061 in a buffer read from 0xF0000.
    std::string image(0x100000, '\0');
    const std::string bios = "Award Modular BIOS v6.00PG";
    image.replace(0xFE061, bios.size(), bios);
    folder.write("mem", image);
    LinuxPhysicalMemory memory(folder.file("mem"));
    std::vector<std::uint8_t> buffer(0x10000);
    const PhysicalRead read = memory.read(0xF0000, buffer);
    EXPECT_EQ(read.status, PhysicalRead::Status::Read);
    EXPECT_EQ(std::string(buffer.begin() + 0xE061, buffer.begin() + 0xE061 + bios.size()), bios);

    // Through the BIOS reader: the version field from the same memory.
    Services services;
    services.physicalMemory = &memory;
    // Only physicalMemory is set in services, so biosFieldText must find the version text at that
    // same address through it.
    EXPECT_EQ(BiosReader::biosFieldText(services, BiosReader::BiosField::Version), bios);
}

TEST(LinuxPhysicalMemory, FailuresOfTheDevice)
{
    TempFolder folder;
    // Each path fails a different way: nothing there, a 0x100-byte file far short of 0xF0000 +
    // 0x10000, a folder, and a path through a regular file. Every one must report Failed with a
    // nonzero error code.
    folder.write("short", std::string(0x100, 'x'));
    std::vector<std::uint8_t> buffer(0x10000);
    struct Case {
        const char *name;
        std::string path;
    } const cases[] = {
        {"missing", folder.file("missing")},
        {"too short", folder.file("short")},
        {"a folder", folder.path()},
        {"under a file", folder.file("short/mem")},
    };
    for (const Case &c : cases) {
        LinuxPhysicalMemory memory(c.path);
        const PhysicalRead read = memory.read(0xF0000, buffer);
        EXPECT_EQ(read.status, PhysicalRead::Status::Failed) << c.name;
        EXPECT_NE(read.error, 0u) << c.name;
    }
}

namespace {

// The BIOS read by the dump program on the real process and file services, with a command interpreter that
// plays the DOS program: it checks its arguments and writes `size` bytes where the redirection points.
struct DumpRig {
    TempFolder temp;
    TempFolder tools;
    LinuxDrives drives;
    LinuxProcessRunner runner;
    // A device that cannot be opened, so the BIOS reader cannot use physical memory and must run
    // the dump program instead.
    LinuxPhysicalMemory deniedMemory{"/nonexistent/mem"};

    std::string interpreter(std::size_t size)
    {
        const std::string path = tools.file("command.sh");
        writeScript(path,
                    "[ \"$1\" = /C ] && [ \"$3\" = '>' ] && [ \"$(wc -c < \"$2\")\" -eq 46 ] || exit 1\n"
                    "head -c " +
                        std::to_string(size) + " /dev/zero | tr '\\0' 'F' > \"$4\"\n");
        return path;
    }

    Services services()
    {
        Services s;
        s.drives = &drives;
        s.processRunner = &runner;
        s.physicalMemory = &deniedMemory;
        return s;
    }

    // True when anything is left in the TMPDIR folder; each dump test expects the reader to remove
    // the files it made there.
    bool leftovers() const { return fs::directory_iterator(temp.path()) != fs::directory_iterator(); }
};

} // namespace

TEST(BiosDumpProgram, RunsThroughTheComSpecInterpreter)
{
    DumpRig rig;
    // TMPDIR points at the rig's folder, so leftovers() looks exactly where the reader's temporary
    // files go.
    const ScopedEnv tmp("TMPDIR", rig.temp.path().c_str());
    const ScopedEnv comSpec("ComSpec", rig.interpreter(0x10000).c_str());
    BiosReader::RomImage image{};
    // With memory denied, readBiosImage runs the dump through ComSpec. A 0x10000-byte dump fills
    // the image, checked at both ends, 0 and 0xFFFF.
    EXPECT_TRUE(BiosReader::readBiosImage(rig.services(), image, BiosReader::rmDumpProgram, 30000));
    EXPECT_EQ(image[0], 'F');
    EXPECT_EQ(image[0xFFFF], 'F');
    EXPECT_FALSE(rig.leftovers());
}

TEST(BiosDumpProgram, ShortDumpAndMissingInterpreterFailWithoutLeftovers)
{
    DumpRig rig;
    const ScopedEnv tmp("TMPDIR", rig.temp.path().c_str());
    {
        // 0xFFFF bytes is one short of 0x10000, so the read fails, and it still leaves nothing
        // behind.
        const ScopedEnv comSpec("ComSpec", rig.interpreter(0xFFFF).c_str());
        BiosReader::RomImage image{};
        EXPECT_FALSE(BiosReader::readBiosImage(rig.services(), image, BiosReader::rmDumpProgram, 30000));
        EXPECT_FALSE(rig.leftovers());
    }
    {
        // With ComSpec unset and memory denied, no route reads the image, and the date field comes
        // back as the fixed text expected here.
        const ScopedEnv comSpec("ComSpec", nullptr);
        EXPECT_EQ(BiosReader::biosFieldText(rig.services(), BiosReader::BiosField::Date), "sadgf00net");
        EXPECT_FALSE(rig.leftovers());
    }
    {
        // ComSpec names a file that does not exist, so the interpreter cannot start and
        // readBiosImage returns false.
        const ScopedEnv comSpec("ComSpec", rig.tools.file("nothing-here").c_str());
        BiosReader::RomImage image{};
        EXPECT_FALSE(BiosReader::readBiosImage(rig.services(), image, BiosReader::rmDumpProgram, 30000));
        EXPECT_FALSE(rig.leftovers());
    }
}
