/*
 * Tests the BIOS reader against fake physical memory, drives and process runner. It covers text
 * extraction from a ROM image, the field address table, and the method switch in readBiosImage. It
 * also covers the dump-program fallback, which writes a DOS program into a numbered work folder,
 * runs it through ComSpec and reads the dump back. BiosRig bundles the three fakes with a default
 * interpreter that writes a dump. Each check then inspects the addresses, command lines, time-outs
 * and file log the fakes recorded.
 */
#include "sysinfo/BiosReader.h"

#include "fakes/FakeDrives.h"
#include "fakes/FakePhysicalMemory.h"
#include "fakes/FakeProcessRunner.h"

#include <gtest/gtest.h>

using namespace BiosReader;
using Platform::PhysicalRead;
using Platform::RunOutcome;

namespace {

// Addresses are absolute physical ones, and subtracting kRomBase gives the image offset. The
// physical-memory tests rely on the same rule: 0xFE061 lands at byte 0xE061.
void put(RomImage &image, std::uint32_t address, std::string_view text)
{
    std::copy(text.begin(), text.end(), image.begin() + (address - kRomBase));
}

// Byte i is i*7+3, wrapping at 256, so a test can tell an untouched image from one overwritten
// with zeros or dump bytes; byte 0 is 3.
RomImage patterned()
{
    RomImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

// The real services' replacements for one read; the dump program's interpreter writes `dumpSize` bytes.
struct BiosRig {
    FakePhysicalMemory memory;
    FakeDrives files;
    FakeProcessRunner runner;
    // Bytes the default interpreter writes. Tests shrink or grow it to make the dump too short or
    // too long.
    std::size_t dumpSize = kRomSize;

    BiosRig()
    {
        runner.environment["ComSpec"] = "/opt/dos/command.com";
        // Takes the last blank-separated word of the command line, the redirect target, as the
        // dump path. Paths with blanks break this, so the quoting test installs its own
        // interpreter.
        runner.onRun = [this](const std::string &commandLine) {
            const std::string dump = commandLine.substr(commandLine.rfind(' ') + 1);
            files.writeFile(dump, std::string(dumpSize, 'R'));
            return RunOutcome::Finished;
        };
    }

    Platform::Services services()
    {
        Platform::Services s;
        s.physicalMemory = &memory;
        s.drives = &files;
        s.processRunner = &runner;
        return s;
    }

    // Nothing of the method is left in the temporary folder.
    void expectCleanedUp()
    {
        EXPECT_TRUE(files.files.empty());
        // The fake drives start with only /tmp, so any leftover work folder shows up here.
        EXPECT_EQ(files.directories, std::set<std::string>{"/tmp"});
    }
};

// Joins gtest's fixture and the rig so TEST_F bodies use memory, files and runner directly.
struct BiosFixture : testing::Test, BiosRig {
};

} // namespace

TEST(BiosTextAt, ReadsUpToTheFirstNulWithinTheRomRange)
{
    RomImage image{};
    put(image, 0xF0000, "START");
    put(image, 0xFE061, std::string_view("Award BIOS\0tail", 15));
    put(image, 0xFFFF5, std::string_view("08/15/03\0", 9));
    // A patterned image with no NUL after the date, so text read from there runs to the image's
    // last byte.
    RomImage unterminated = patterned();
    put(unterminated, 0xFFFF5, "06/30/99ABC");

    struct Case {
        const char *name;
        const RomImage &image;
        std::uint32_t address;
        std::string expected;
    } const cases[] = {
        {"below the ROM", image, 0xEFFFF, ""},
        {"above the ROM", image, 0x100000, ""},
        {"far above", image, 0xFFFFFFFF, ""},
        {"first byte", image, 0xF0000, "START"},
        {"text before a NUL", image, 0xFE061, "Award BIOS"},
        {"at a NUL", image, 0xFE061 + 10, ""},
        {"date with its NUL", image, biosFieldAddress(BiosField::Date), "08/15/03"},
        {"date running to the end", unterminated, biosFieldAddress(BiosField::Date), "06/30/99ABC"},
        {"last byte", unterminated, 0xFFFFF, "C"},
    };
    // Addresses below 0xF0000, or at 0x100000 and beyond up to 0xFFFFFFFF, give an empty string.
    // Text without a NUL stops at 0xFFFFF, so the unterminated date from 0xFFFF5 is all 11 bytes
    // up to the end.
    for (const Case &c : cases)
        EXPECT_EQ(biosTextAt(c.image, c.address), c.expected) << c.name;
}

TEST(BiosFieldAddress, FollowsTheFieldTable)
{
    // Each field maps to one fixed absolute address inside the ROM range.
    EXPECT_EQ(biosFieldAddress(BiosField::Serial), 0xFEC71u);
    EXPECT_EQ(biosFieldAddress(BiosField::Version), 0xFE061u);
    EXPECT_EQ(biosFieldAddress(BiosField::Copyright), 0xFE091u);
    EXPECT_EQ(biosFieldAddress(BiosField::Date), 0xFFFF5u);
    EXPECT_EQ(biosFieldAddress(BiosField::Name), 0xFE0C1u);
}

TEST(RomDumpProgram, IsTheFortySixBytesOfTheDosProgram)
{
    // Only the length and a few landmark bytes are pinned here; the other bytes are not checked.
    ASSERT_EQ(kRomDumpProgram.size(), 46u);
    EXPECT_EQ(kRomDumpProgram.front(), 0x31);
    EXPECT_EQ(kRomDumpProgram[16], 0xCD); // INT 21h of the first write
    EXPECT_EQ(kRomDumpProgram[42], 0xB4); // MOV AH,4Ch
    EXPECT_EQ(kRomDumpProgram[43], 0x4C);
    EXPECT_EQ(kRomDumpProgram.back(), 0x21);
}

TEST_F(BiosFixture, UnknownMethodFailsWithInvalidParameterAndLeavesTheImage)
{
    // Values outside the known methods are rejected before any service is touched: no physical
    // read, no process, and the image stays unchanged.
    for (int method : {4, -1, 99}) {
        RomImage image = patterned();
        std::uint32_t error = 0;
        EXPECT_FALSE(readBiosImage(services(), image, method, 1000, &error)) << method;
        EXPECT_EQ(error, kInvalidParameter) << method;
        EXPECT_EQ(image, patterned()) << method;
    }
    EXPECT_TRUE(memory.addresses.empty());
    EXPECT_TRUE(runner.commandLines.empty());
}

TEST_F(BiosFixture, DirectCopyHasNothingToCopyHere)
{
    RomImage image = patterned();
    // rmDirectCopy reports failure without reading memory or starting a process.
    EXPECT_FALSE(readBiosImage(services(), image, rmDirectCopy, 1000));
    EXPECT_TRUE(memory.addresses.empty());
    EXPECT_TRUE(runner.commandLines.empty());
}

TEST_F(BiosFixture, AutomaticAndSectionMethodsReadPhysicalMemoryAtF0000)
{
    memory.status = PhysicalRead::Status::Read;
    memory.bytes.assign(kRomSize, 0);
    const std::string version = "ASUS P4P800 ACPI BIOS Revision 1014";
    std::copy(version.begin(), version.end(), memory.bytes.begin() + 0xE061);
    // Both methods read the 64 KiB window once at 0xF0000 and copy it whole. image[0] therefore
    // becomes the fake's 0 instead of the pattern's 3.
    for (int method : {rmAutomatic, rmPhysicalSection}) {
        RomImage image = patterned();
        EXPECT_TRUE(readBiosImage(services(), image, method, 1000)) << method;
        EXPECT_EQ(biosTextAt(image, 0xFE061), version) << method;
        EXPECT_EQ(image[0], 0) << method;
    }
    EXPECT_EQ(memory.addresses, (std::vector<std::uint64_t>{0xF0000, 0xF0000}));
    EXPECT_TRUE(runner.commandLines.empty());
}

TEST_F(BiosFixture, FailedPhysicalReadKeepsTheSystemsCodeAndTheImage)
{
    // A plain failure, unlike a refusal, does not fall back to the dump program. Its system code
    // reaches the caller and the image stays as it was.
    memory.status = PhysicalRead::Status::Failed;
    memory.error = 2;
    RomImage image = patterned();
    std::uint32_t error = 0;
    EXPECT_FALSE(readBiosImage(services(), image, rmAutomatic, 1000, &error));
    EXPECT_EQ(error, 2u);
    EXPECT_EQ(image, patterned());
    EXPECT_TRUE(runner.commandLines.empty());
}

TEST_F(BiosFixture, MissingPhysicalMemoryServiceIsNotImplemented)
{
    // With a default Services, even the dump-program method reports kNotImplemented.
    Platform::Services none;
    RomImage image{};
    std::uint32_t error = 0;
    EXPECT_FALSE(readBiosImage(none, image, rmAutomatic, 1000, &error));
    EXPECT_EQ(error, kNotImplemented);
    EXPECT_FALSE(readBiosImage(none, image, rmDumpProgram, 1000, &error));
    EXPECT_EQ(error, kNotImplemented);
}

TEST_F(BiosFixture, RefusedPhysicalMemorySwitchesToTheDumpProgram)
{
    // AccessDenied switches to the dump program, which receives the caller's time-out of 5000. The
    // default interpreter fills the image with 'R' from its first byte to its last.
    memory.status = PhysicalRead::Status::AccessDenied;
    RomImage image{};
    EXPECT_TRUE(readBiosImage(services(), image, rmPhysicalSection, 5000));
    ASSERT_EQ(runner.commandLines.size(), 1u);
    EXPECT_EQ(runner.timeouts, std::vector<std::uint32_t>{5000});
    EXPECT_EQ(image[0], 'R');
    EXPECT_EQ(image[kRomSize - 1], 'R');
    expectCleanedUp();
}

TEST_F(BiosFixture, DumpProgramRunsTheInterpreterOnTheWrittenProgram)
{
    std::string programSeen;
    // The program file must already exist when the interpreter runs, so the lambda snapshots it
    // and then writes the dump itself.
    runner.onRun = [&](const std::string &commandLine) {
        programSeen = files.files.at("/tmp/~RomDmp1/RomDump.com");
        files.writeFile("/tmp/~RomDmp1/Rom.dmp", std::string(kRomSize, 'D'));
        return RunOutcome::Finished;
    };
    RomImage image{};
    EXPECT_TRUE(readBiosImage(services(), image, rmDumpProgram, Platform::INFINITE));
    EXPECT_EQ(runner.commandLines,
              std::vector<std::string>{
                  "/opt/dos/command.com /C /tmp/~RomDmp1/RomDump.com > /tmp/~RomDmp1/Rom.dmp"});
    // Platform::INFINITE is passed through unchanged as the time-out.
    EXPECT_EQ(runner.timeouts, std::vector<std::uint32_t>{Platform::INFINITE});
    EXPECT_EQ(programSeen, std::string(reinterpret_cast<const char *>(kRomDumpProgram.data()), 46));
    EXPECT_EQ(image[1234], 'D');
    // The dump goes first, then the program, and only then the folder.
    EXPECT_EQ(files.log,
              (std::vector<std::string>{"mkdir /tmp/~RomDmp1", "write /tmp/~RomDmp1/RomDump.com",
                                        "write /tmp/~RomDmp1/Rom.dmp", "delete /tmp/~RomDmp1/Rom.dmp",
                                        "delete /tmp/~RomDmp1/RomDump.com", "rmdir /tmp/~RomDmp1"}));
    expectCleanedUp();
}

TEST_F(BiosFixture, DumpProgramTakesTheFirstFreeWorkFolder)
{
    // ~RomDmp1 and ~RomDmp2 already exist, so the reader counts on to ~RomDmp3. Afterwards it
    // removes only that folder and leaves the two others in place.
    files.directories.insert({"/tmp/~RomDmp1", "/tmp/~RomDmp2"});
    RomImage image{};
    EXPECT_TRUE(readBiosImage(services(), image, rmDumpProgram, 1000));
    ASSERT_EQ(runner.commandLines.size(), 1u);
    EXPECT_NE(runner.commandLines[0].find(" /tmp/~RomDmp3/RomDump.com > /tmp/~RomDmp3/Rom.dmp"),
              std::string::npos);
    EXPECT_EQ(files.directories, (std::set<std::string>{"/tmp", "/tmp/~RomDmp1", "/tmp/~RomDmp2"}));
}

TEST_F(BiosFixture, PlainFileOfTheFolderNameEndsTheSearchAndFails)
{
    // A plain file with the candidate name ends the search instead of moving on to ~RomDmp2:
    // nothing is created, logged or run.
    files.files["/tmp/~RomDmp1"] = "not a folder";
    RomImage image{};
    EXPECT_FALSE(readBiosImage(services(), image, rmDumpProgram, 1000));
    EXPECT_TRUE(runner.commandLines.empty());
    EXPECT_TRUE(files.log.empty());
}

TEST_F(BiosFixture, TemporaryFolderGetsOneSeparator)
{
    for (const char *temp : {"/var/tmp", "/var/tmp/"}) {
        // Each round starts from fresh drives whose temp folder differs only by a trailing slash.
        // Both must give exactly one slash before ~RomDmp1.
        files = FakeDrives();
        files.temp = temp;
        files.directories = {"/var/tmp"};
        runner.commandLines.clear();
        RomImage image{};
        EXPECT_TRUE(readBiosImage(services(), image, rmDumpProgram, 1000)) << temp;
        ASSERT_EQ(runner.commandLines.size(), 1u) << temp;
        EXPECT_EQ(runner.commandLines[0],
                  "/opt/dos/command.com /C /var/tmp/~RomDmp1/RomDump.com > /var/tmp/~RomDmp1/Rom.dmp")
            << temp;
    }
}

TEST_F(BiosFixture, BlanksInPathsAreQuotedForTheInterpreter)
{
    // Both the temp path and ComSpec contain blanks, so each of the three paths on the command
    // line is wrapped in double quotes.
    files.temp = "/tmp/my temp/";
    files.directories = {"/tmp/my temp"};
    runner.environment["ComSpec"] = "/opt/dos box/command.com";
    // Replaces the default interpreter, whose last-word parsing would split the quoted dump path.
    runner.onRun = [this](const std::string &) {
        files.writeFile("/tmp/my temp/~RomDmp1/Rom.dmp", std::string(kRomSize, 'Q'));
        return RunOutcome::Finished;
    };
    RomImage image{};
    EXPECT_TRUE(readBiosImage(services(), image, rmDumpProgram, 1000));
    EXPECT_EQ(runner.commandLines, std::vector<std::string>{"\"/opt/dos box/command.com\" /C "
                                                            "\"/tmp/my temp/~RomDmp1/RomDump.com\" > "
                                                            "\"/tmp/my temp/~RomDmp1/Rom.dmp\""});
}

TEST_F(BiosFixture, DumpProgramFailuresCleanUpEverything)
{
    struct Case {
        const char *name;
        std::function<void(BiosRig &)> arrange;
        // ran tells whether the interpreter was started before the failure. The three ComSpec
        // cases (missing, empty, 260 characters) and the two program-file cases stop before that;
        // a 45-byte limit leaves the 46-byte program one byte short.
        bool ran;
    } const cases[] = {
        {"no ComSpec", [](BiosRig &f) { f.runner.environment.erase("ComSpec"); }, false},
        {"empty ComSpec", [](BiosRig &f) { f.runner.environment["ComSpec"] = ""; }, false},
        {"ComSpec longer than its buffer",
         [](BiosRig &f) { f.runner.environment["ComSpec"] = "/" + std::string(259, 'c'); }, false},
        {"interpreter does not start", [](BiosRig &f) { f.runner.onRun = nullptr; }, true},
        {"time-out",
         [](BiosRig &f) { f.runner.onRun = [](const std::string &) { return RunOutcome::TimedOut; }; }, true},
        {"no dump written",
         [](BiosRig &f) { f.runner.onRun = [](const std::string &) { return RunOutcome::Finished; }; }, true},
        {"dump one byte short", [](BiosRig &f) { f.dumpSize = kRomSize - 1; }, true},
        {"empty dump", [](BiosRig &f) { f.dumpSize = 0; }, true},
        {"program cannot be created", [](BiosRig &f) { f.files.createFileFails = true; }, false},
        {"program written short", [](BiosRig &f) { f.files.writeLimit = 45; }, false},
    };
    // Every failure runs in a fresh rig and must leave no files and no folder but /tmp. Removing
    // ~RomDmp1 is the last logged step, which shows the work folder already exists before ComSpec
    // is checked.
    for (const Case &c : cases) {
        BiosRig f;
        c.arrange(f);
        RomImage image{};
        EXPECT_FALSE(readBiosImage(f.services(), image, rmDumpProgram, 1000)) << c.name;
        EXPECT_EQ(f.runner.commandLines.size(), c.ran ? 1u : 0u) << c.name;
        EXPECT_TRUE(f.files.files.empty()) << c.name;
        EXPECT_EQ(f.files.directories, std::set<std::string>{"/tmp"}) << c.name;
        ASSERT_FALSE(f.files.log.empty()) << c.name;
        EXPECT_EQ(f.files.log.back(), "rmdir /tmp/~RomDmp1") << c.name;
    }
}

TEST_F(BiosFixture, WorkFolderThatCannotBeCreatedFailsAtOnce)
{
    // A folder that cannot be created fails before any file is written or anything runs; an empty
    // temp path fails the same way.
    files.createDirectoryFails = true;
    RomImage image{};
    EXPECT_FALSE(readBiosImage(services(), image, rmDumpProgram, 1000));
    EXPECT_TRUE(files.log.empty());
    EXPECT_TRUE(runner.commandLines.empty());

    files = FakeDrives();
    files.temp = "";
    EXPECT_FALSE(readBiosImage(services(), image, rmDumpProgram, 1000));
    EXPECT_TRUE(files.log.empty());
}

TEST_F(BiosFixture, DumpLongerThanTheRomGivesItsFirst64KiB)
{
    // A dump 100 bytes longer than the ROM is still accepted and cleaned up; only its first
    // kRomSize bytes fit into the image.
    dumpSize = kRomSize + 100;
    RomImage image{};
    EXPECT_TRUE(readBiosImage(services(), image, rmDumpProgram, 1000));
    expectCleanedUp();
}

TEST_F(BiosFixture, FieldTextReadsAFreshImageEachTime)
{
    memory.status = PhysicalRead::Status::Read;
    memory.bytes.assign(kRomSize, 0);
    // Same address-to-offset rule as put(), applied to the fake's physical memory.
    const auto place = [&](std::uint32_t address, std::string_view text) {
        std::copy(text.begin(), text.end(), memory.bytes.begin() + (address - kRomBase));
    };
    place(0xFEC71, "SN-0042");
    place(0xFE061, "Version 1.02");
    place(0xFE091, "(C) 2003 Phoenix");
    place(0xFFFF5, "08/15/03");
    place(0xFE0C1, "Phoenix AwardBIOS");
    EXPECT_EQ(biosFieldText(services(), BiosField::Serial), "SN-0042");
    EXPECT_EQ(biosFieldText(services(), BiosField::Version), "Version 1.02");
    EXPECT_EQ(biosFieldText(services(), BiosField::Copyright), "(C) 2003 Phoenix");
    EXPECT_EQ(biosFieldText(services(), BiosField::Date), "08/15/03");
    EXPECT_EQ(biosFieldText(services(), BiosField::Name), "Phoenix AwardBIOS");
    // Five calls and five reads: biosFieldText reads a fresh image each time instead of keeping
    // one.
    EXPECT_EQ(memory.addresses.size(), 5u);
}

TEST_F(BiosFixture, EveryFieldFallsBackWhenComSpecIsUnset)
{
    memory.status = PhysicalRead::Status::AccessDenied;
    // With memory refused and no ComSpec, each field yields the same fixed fallback text and no
    // process starts. The work folder is still removed.
    runner.environment.clear();
    for (BiosField field :
         {BiosField::Serial, BiosField::Version, BiosField::Copyright, BiosField::Date, BiosField::Name})
        EXPECT_EQ(biosFieldText(services(), field), "sadgf00net");
    EXPECT_TRUE(runner.commandLines.empty());
    expectCleanedUp();
}

TEST_F(BiosFixture, FieldTextWaitsWithoutLimit)
{
    memory.status = PhysicalRead::Status::AccessDenied;
    // The dump is all 'R', so the date from 0xFFFF5 runs to 0xFFFFF, 11 bytes. biosFieldText
    // always passes Platform::INFINITE as the time-out.
    EXPECT_EQ(biosFieldText(services(), BiosField::Date), std::string(11, 'R'));
    EXPECT_EQ(runner.timeouts, std::vector<std::uint32_t>{Platform::INFINITE});
}
