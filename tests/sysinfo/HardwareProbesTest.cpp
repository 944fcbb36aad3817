/*
 * Tests the hardware probes using fake processor, operating system and device services. The checks
 * cover CPU speed from time-stamp counter readings, processor type text, and the
 * CPUID-availability check. They also cover the signature and feature lines built from CPUID
 * leaves 0 and 1, Windows and Linux version texts, the primary display adapter and refresh rate,
 * and disk identity decoded from an ATA identify block. Pure helpers take register or block values
 * directly; the wrappers that take a fake are also checked for the calls the fake records.
 */
#include "sysinfo/HardwareProbes.h"

#include "fakes/FakeDevices.h"
#include "fakes/FakeOperatingSystem.h"
#include "fakes/FakeProcessor.h"

#include <gtest/gtest.h>

using namespace HardwareProbes;
using Platform::CpuIdRegisters;
using Platform::OsVersionInfo;

namespace {

// The 21 feature texts in the order their lines appear. They belong to bits 0-9, 11-18 and 23-25;
// bits 10, 19-22 and 26-31 have no row.
const char *const kAllFeatureTexts[] = {
    "On-Chip FPU",
    "VirtualMode Extensions",
    "Debugging Extensions",
    "Page Size Extensions",
    "Time Stamp Counter",
    "Model Specific Registers",
    "Physical Address Extensions",
    "Machine Check Extensions",
    "CMPXCHG8B Instruction",
    "On Chip APIC",
    "Fast System Call",
    "Memory Type Range Registers",
    "Page Global Enable",
    "Machine Check Architecture",
    "Conditional Move Instruction",
    "Page Attribute Table",
    "32 Bit Page Size Extension",
    "Processor Serial Number",
    "Intel MMX Technology",
    "Fast Floating Point Save and Restore",
    "Streaming SIMD Extensions",
};

// Arguments are eax, edx, then the optional ebx and ecx, while the struct is built in the order
// eax, ebx, ecx, edx.
CpuIdRegisters leaf1(std::uint32_t eax, std::uint32_t edx, std::uint32_t ebx = 0, std::uint32_t ecx = 0)
{
    return {eax, ebx, ecx, edx};
}

} // namespace

TEST(CpuSpeed, DividesTheLow32BitsOfTheCounterDifference)
{
    struct Case {
        const char *name;
        std::uint64_t t0, t1;
        double mhz;
    } const cases[] = {
        {"a billion cycles", 5'000'000'000, 6'000'000'000, 2000.0},
        {"nothing counted", 42, 42, 0.0},
        {"above 32 bits wraps", 0, 4'294'967'296ull + 500'000, 1.0},
        {"just below the wrap", 0, 4'294'967'295ull, 4'294'967'295 / 500000.0},
        {"counter wrapped around 64 bits", 0xFFFFFFFFFFFFFFFFull, 499'999, 1.0},
    };
    // The speed is the low 32 bits of t1 - t0 divided by 500000. 1e9 cycles give 2000. 2^32 +
    // 500000 keeps only 500000, giving 1. From 2^64 - 1 to 499999 the unsigned difference is
    // 500000, again giving 1.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(cpuSpeedFromCounter(c.t0, c.t1), c.mhz) << c.name;
}

TEST(CpuSpeed, MeasuresHalfASecondAtRaisedPriorityAndRestoresIt)
{
    FakeProcessor processor;
    processor.counterReadings = {1'000, 1'300'001'000};
    // The readings differ by 1,300,000,000 cycles, and divided by 500000 that gives 2600. Priority
    // is raised before the settling sleep of 10 and restored only after the second reading.
    EXPECT_DOUBLE_EQ(cpuSpeedMHz(processor), 2600.0);
    EXPECT_EQ(processor.calls,
              (std::vector<std::string>{"raise", "sleep 10", "counter", "sleep 500", "counter", "restore"}));
}

TEST(ProcessorType, CountFollowedByTheTypesName)
{
    struct Case {
        std::uint32_t count, type;
        const char *text;
    } const cases[] = {
        {1, 586, "1Intel Pentium"},
        {2, 486, "2Intel 80486"},
        {1, 386, "1Intel 80386"},
        {4, 4000, "4MIPS R4000"},
        {1, 21064, "1ALPHA 21064"},
        {8, 8664, ""},
        {1, 0, ""},
        {1, 587, ""},
    };
    // The text is the processor count written directly before the type's name. An unknown type
    // such as 8664, 0 or 587 makes the whole text empty, count included.
    for (const Case &c : cases)
        EXPECT_EQ(processorTypeText(Platform::SystemInfo{c.count, c.type}), c.text) << c.type;
}

TEST(CpuIdAvailable, WhenTheIdBitCanBeFlipped)
{
    // The ID flag is bit 21 (0x00200000), and CPUID counts as present when it differs between the
    // two readings, in either direction. 0x00100203 changes only bits 20 and 0.
    EXPECT_TRUE(cpuIdAvailable(Platform::IdFlagProbe{0x00000202, 0x00200202}));
    EXPECT_TRUE(cpuIdAvailable(Platform::IdFlagProbe{0x00200202, 0x00000202}));
    EXPECT_FALSE(cpuIdAvailable(Platform::IdFlagProbe{0x00000202, 0x00000202}));
    EXPECT_FALSE(cpuIdAvailable(Platform::IdFlagProbe{0x00000202, 0x00100203})); // other bits do not count
}

TEST(FillCpuMessage, FillsTheNineFieldsFromLeavesOneAndZero)
{
    FakeProcessor processor;
    processor.leaves[0] = FakeProcessor::vendorLeaf("GenuineIntel", 2);
    processor.leaves[1] = leaf1(0x0000068A, 0x0383F9FF, 0x00000001, 0x00000000);
    CpuSignature msg;
    msg.ID1 = "stale";
    // ID1 to ID4 are leaf 1's eax, ebx, ecx and edx as eight upper-case hex digits. 0x68A splits
    // into stepping 10 (bits 0-3), model 8 (4-7), family 6 (8-11) and type 0 (12-13), and the
    // stale ID1 is overwritten.
    fillCpuMessage(processor, msg);
    EXPECT_EQ(msg.ID1, "0000068A");
    EXPECT_EQ(msg.ID2, "00000001");
    EXPECT_EQ(msg.ID3, "00000000");
    EXPECT_EQ(msg.ID4, "0383F9FF");
    EXPECT_EQ(msg.ProcessorType, "0");
    EXPECT_EQ(msg.Family, "6");
    EXPECT_EQ(msg.Model, "8");
    EXPECT_EQ(msg.Stepping, "10");
    EXPECT_EQ(msg.Vendor, "GenuineIntel");
}

TEST(FillCpuMessage, AmdSignatureWithTypeBits)
{
    CpuSignature msg;
    // 0x00A52F00 has type bits 12-13 equal to 2 and family nibble F. The bits above 15 are not
    // folded in, so family stays 15 and model stays 0.
    fillCpuMessage(msg, true, FakeProcessor::vendorLeaf("AuthenticAMD", 13),
                   leaf1(0x00A50F00 | 0x2000, 0x178BFBFF));
    EXPECT_EQ(msg.ID1, "00A52F00");
    EXPECT_EQ(msg.ProcessorType, "2");
    EXPECT_EQ(msg.Family, "15");
    EXPECT_EQ(msg.Model, "0");
    EXPECT_EQ(msg.Stepping, "0");
    EXPECT_EQ(msg.Vendor, "AuthenticAMD");
}

TEST(FillCpuMessage, VendorStopsAtANul)
{
    // The twelve vendor bytes stop at the first NUL.
    CpuIdRegisters leaf0 = FakeProcessor::vendorLeaf("Short\0\0\0\0\0\0\0", 1);
    EXPECT_EQ(cpuVendorText(leaf0), "Short");
}

TEST(FillCpuMessage, WithoutCpuIdOnlyTheVendorSaysSo)
{
    FakeProcessor processor;
    // Equal ID-flag readings mean no CPUID: every field is emptied, Vendor carries the notice, and
    // only the flag probe is recorded.
    processor.idFlag = {0x202, 0x202};
    CpuSignature msg;
    msg.ID1 = "stale";
    fillCpuMessage(processor, msg);
    EXPECT_EQ(msg.ID1, "");
    EXPECT_EQ(msg.Family, "");
    EXPECT_EQ(msg.Vendor, "CPUID not available");
    EXPECT_EQ(processor.calls, std::vector<std::string>{"idflag"}); // the instruction is never executed
}

TEST(ListCpuFeatures, IntelSignatureAndFeatureTable)
{
    // Bits 0-9, 11-17 and 23-25: every text but the serial number's.
    const std::uint32_t flags = 0x3FF | (0x7F << 11) | (0x7 << 23);
    const auto lines = cpuFeatureLines(FakeProcessor::vendorLeaf("GenuineIntel", 2), leaf1(0x68A, flags));
    std::vector<std::string> expected = {"CPU Family 6", "CPU Model 8", "CPU Stepping 10"};
    for (const char *text : kAllFeatureTexts) {
        if (std::string(text) != "Processor Serial Number")
            expected.push_back(text);
    }
    EXPECT_EQ(lines, expected);
    // 3 signature lines plus 20 of the 21 feature rows.
    EXPECT_EQ(lines.size(), 23u);
}

TEST(ListCpuFeatures, FeatureRowsAndMissingBits)
{
    const auto intel = FakeProcessor::vendorLeaf("GenuineIntel", 1);
    struct Case {
        const char *name;
        std::uint32_t flags;
        std::vector<std::string> features;
    } const cases[] = {
        {"bits 0 and 10", 0x401, {"On-Chip FPU"}},
        {"bits without a row", (1u << 10) | (0xFu << 19) | (0x3Fu << 26), {}},
        {"serial number", 1u << 18, {"Processor Serial Number"}},
        {"every bit", 0xFFFFFFFF,
         std::vector<std::string>(std::begin(kAllFeatureTexts), std::end(kAllFeatureTexts))},
    };
    // 0x0633 gives family 6, model 3, stepping 3. The feature lines follow in table order, one per
    // set bit that has a row, whatever other bits are set.
    for (const Case &c : cases) {
        const auto lines = cpuFeatureLines(intel, leaf1(0x0633, c.flags));
        ASSERT_GE(lines.size(), 3u) << c.name;
        EXPECT_EQ(lines[0], "CPU Family 6") << c.name;
        EXPECT_EQ(lines[1], "CPU Model 3") << c.name;
        EXPECT_EQ(lines[2], "CPU Stepping 3") << c.name;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.features) << c.name;
    }
}

TEST(ListCpuFeatures, VendorsAndMissingInstruction)
{
    struct Case {
        const char *name;
        std::optional<CpuIdRegisters> leaf0;
        std::optional<CpuIdRegisters> leaf1;
        std::vector<std::string> lines;
    } const cases[] = {
        {"AMD",
         FakeProcessor::vendorLeaf("AuthenticAMD", 13),
         leaf1(0xA50F00, 0xFFFFFFFF),
         {"Non-Intel or >486 Chip - Features Unknown"}},
        {"Cyrix",
         FakeProcessor::vendorLeaf("CyrixInstead", 1),
         std::nullopt,
         {"Non-Intel or >486 Chip - Features Unknown"}},
        {"no instruction", std::nullopt, std::nullopt, {"No CPUID Support"}},
        {"Intel with highest leaf 0",
         FakeProcessor::vendorLeaf("GenuineIntel", 0),
         std::nullopt,
         {"CPU Family 0", "CPU Model 0", "CPU Stepping 0"}},
        {"Intel whose leaf 1 faults",
         FakeProcessor::vendorLeaf("GenuineIntel", 1),
         std::nullopt,
         {"No CPUID Support"}},
    };
    // Only GenuineIntel gets signature and feature lines, and other vendors get the
    // unknown-features line. A missing leaf 0, or a missing leaf 1 when the highest leaf is at
    // least 1, gives No CPUID Support. Highest leaf 0 gives a zero signature with no features.
    for (const Case &c : cases)
        EXPECT_EQ(cpuFeatureLines(c.leaf0, c.leaf1), c.lines) << c.name;
}

TEST(ListCpuFeatures, AsksLeafOneOnlyOfIntelAndClearsTheLines)
{
    FakeProcessor amd;
    amd.leaves[0] = FakeProcessor::vendorLeaf("AuthenticAMD", 13);
    std::vector<AnsiString> lines = {"old line"};
    // Leaf 1 is not asked of AMD, nor of Intel when it reports highest leaf 0. Each call replaces
    // whatever the list held.
    listCpuFeatures(amd, &lines);
    EXPECT_EQ(lines, std::vector<AnsiString>{"Non-Intel or >486 Chip - Features Unknown"});
    EXPECT_EQ(amd.calls, std::vector<std::string>{"cpuid 0"});

    FakeProcessor intel;
    intel.leaves[0] = FakeProcessor::vendorLeaf("GenuineIntel", 0);
    listCpuFeatures(intel, &lines);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(intel.calls, std::vector<std::string>{"cpuid 0"});

    FakeProcessor faulting;
    faulting.cpuidFaults = true;
    // A faulting CPUID becomes the No CPUID Support line instead of an error.
    listCpuFeatures(faulting, &lines);
    EXPECT_EQ(lines, std::vector<AnsiString>{"No CPUID Support"});
}

TEST(ListCpuFeatures, AbsentListStillExecutesTheInstructions)
{
    FakeProcessor processor;
    processor.leaves[0] = FakeProcessor::vendorLeaf("GenuineIntel", 5);
    processor.leaves[1] = leaf1(0x68A, 0x1);
    // A null list still runs both CPUID leaves; only the output is dropped.
    listCpuFeatures(processor, nullptr);
    EXPECT_EQ(processor.calls, (std::vector<std::string>{"cpuid 0", "cpuid 1"}));
}

TEST(WindowsVersionText, FollowsTheVersionTable)
{
    using namespace Platform;
    struct Case {
        const char *name;
        OsVersionInfo info;
        const char *text;
    } const cases[] = {
        {"Win32s", {3, 11, 0x0000012C, kPlatformWin32s, "", ""}, "Windows 3.11, Build: 300"},
        {"95", {4, 0, 0x040003B6, kPlatformWindows9x, " B", ""}, "Windows 95, Build: 950"},
        {"98 SE", {4, 10, 0x040A08AE, kPlatformWindows9x, " A ", ""}, "Windows 98 SE, Build: 2222"},
        {"98", {4, 10, 0x040A07CE, kPlatformWindows9x, " B ", ""}, "Windows 98, Build: 1998"},
        {"98 with an A first", {4, 10, 1998, kPlatformWindows9x, "A", ""}, "Windows 98, Build: 1998"},
        {"98 without CSD", {4, 10, 1998, kPlatformWindows9x, "", ""}, "Windows 98, Build: 1998"},
        {"Me", {4, 90, 0x045A0BB8, kPlatformWindows9x, " ", ""}, "Windows Millenium, Build: 3000"},
        {"9x unknown minor",
         {4, 20, 5, kPlatformWindows9x, "Service Pack 1", ""},
         "Unknown Version, Build: 5"},
        {"NT 3.51", {3, 51, 1057, kPlatformWindowsNt, "", ""}, "Windows NT 3.51, Build: 1057"},
        {"NT 4 SP6",
         {4, 0, 1381, kPlatformWindowsNt, "Service Pack 6", ""},
         "Windows NT 4.0 Service pack: Service Pack 6, Build: 1381"},
        {"2000",
         {5, 0, 2195, kPlatformWindowsNt, "Service Pack 4", ""},
         "Windows 2000 Service pack: Service Pack 4, Build: 2195"},
        {"XP", {5, 1, 2600, kPlatformWindowsNt, "", ""}, "Windows Whistler, Build: 2600"},
        {"2003",
         {5, 2, 3790, kPlatformWindowsNt, "Service Pack 2", ""},
         "Unknown Version Service pack: Service Pack 2, Build: 3790"},
        {"Vista", {6, 0, 6002, kPlatformWindowsNt, "", ""}, "Unknown Version, Build: 6002"},
        {"NT build high word",
         {5, 1, 0xFFFF0A28, kPlatformWindowsNt, "", ""},
         "Windows Whistler, Build: 2600"},
        {"CSD cut at NUL",
         {4, 0, 1381, kPlatformWindowsNt, std::string("SP6\0junk", 8), ""},
         "Windows NT 4.0 Service pack: SP6, Build: 1381"},
        {"CE", {3, 0, 1, 3, "", ""}, "Unknown Platform, Build: 1"},
        {"Linux",
         {6, 1, 1, kPlatformLinux, "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"},
         "Debian GNU/Linux 12 (bookworm) Kernel: 6.1.0-18-amd64, Build: 1"},
        {"Linux without os-release",
         {6, 8, 35, kPlatformLinux, "6.8.0-35-generic", ""},
         "Linux Kernel: 6.8.0-35-generic, Build: 35"},
        {"Linux without release", {0, 0, 0, kPlatformLinux, "", "Arch Linux"}, "Arch Linux, Build: 0"},
    };
    // On 9x the build is the build value's low word (0x040A08AE gives 2222), and NT drops the high
    // word too (0xFFFF0A28 gives 2600). Among these 4.10 cases, an A as the CSD's second character
    // marks 98 SE, while an A as the first character or no CSD gives 98. A non-empty NT CSD adds "
    // Service pack: " cut at its NUL. Linux uses the distribution name, or "Linux" without one,
    // and adds " Kernel: " only when a release is given.
    for (const Case &c : cases)
        EXPECT_EQ(osVersionText(c.info), c.text) << c.name;

    // A CSD longer than 128 characters is cut to 128.
    OsVersionInfo longCsd{4, 0, 1381, kPlatformWindowsNt, std::string(200, 'x'), ""};
    EXPECT_EQ(osVersionText(longCsd),
              "Windows NT 4.0 Service pack: " + std::string(128, 'x') + ", Build: 1381");
}

TEST(DisplayAdapterName, TakesTheLastDeviceNamedDisplay1)
{
    using Platform::DisplayDevice;
    struct Case {
        const char *name;
        std::vector<DisplayDevice> devices;
        const char *adapter;
    } const cases[] = {
        {"none", {}, ""},
        {"primary first",
         {{"\\\\.\\Display1", "Intel UHD 620", 4}, {"\\\\.\\Display2", "NVIDIA", 0}},
         "Intel UHD 620"},
        {"upper-case name", {{"\\\\.\\DISPLAY2", "Other", 0}, {"\\\\.\\DISPLAY1", "Radeon", 4}}, "Radeon"},
        {"both forms: the later wins",
         {{"\\\\.\\DISPLAY1", "First", 0}, {"\\\\.\\Display1", "Second", 0}},
         "Second"},
        {"other spellings do not count",
         {{"\\\\.\\display1", "lower", 0}, {"\\\\.\\Display10", "ten", 0}},
         ""},
        {"name cut at NUL", {{std::string("\\\\.\\Display1\0x", 14), "Cut", 0}}, "Cut"},
        {"string cut at NUL", {{"\\\\.\\Display1", std::string("GPU\0junk", 8), 0}}, "GPU"},
    };
    // Only the exact names \\.\Display1 and \\.\DISPLAY1 match, after cutting at the first NUL,
    // and the last match wins. The adapter string is cut at its NUL and at 128 characters.
    for (const Case &c : cases)
        EXPECT_EQ(displayAdapterName(c.devices), c.adapter) << c.name;

    EXPECT_EQ(displayAdapterName({{"\\\\.\\Display1", std::string(200, 'g'), 0}}), std::string(128, 'g'));
}

TEST(DisplayRefreshRate, ZeroWhenTheQueryFails)
{
    FakeOperatingSystem system;
    // A default fake reports the query as failing, which gives 0.
    EXPECT_EQ(displayRefreshRate(system), 0u);
    system.frequency = 75;
    EXPECT_EQ(displayRefreshRate(system), 75u);
}

namespace {

// An identify block with the character fields stored the ATA way (two characters per word, the first in the
// high byte) and the numbers as little-endian words.
Platform::IdentifyBlock identifyBlock(std::string_view serial, std::string_view firmware,
                                      std::string_view model)
{
    Platform::IdentifyBlock block{};
    const auto store = [&](std::size_t offset, std::string_view text, std::size_t width) {
        std::string padded(text);
        padded.resize(width, ' ');
        // Each pair is stored second character first, so "AB" becomes the bytes 'B','A'. Texts are
        // padded with blanks to the field width first.
        for (std::size_t i = 0; i < width; i += 2) {
            block[offset + i] = static_cast<std::uint8_t>(padded[i + 1]);
            block[offset + i + 1] = static_cast<std::uint8_t>(padded[i]);
        }
    };
    // Byte offsets 20, 46 and 54 are words 10, 23 and 27: the serial takes 20 bytes, the firmware
    // 8 and the model 40.
    store(20, serial, 20);
    store(46, firmware, 8);
    store(54, model, 40);
    return block;
}

} // namespace

TEST(IdentifyBlock, DecodesTextsAtFullWidthAndLittleEndianNumbers)
{
    Platform::IdentifyBlock block =
        identifyBlock("        WD-WCAV12345", "01.01A01", "WDC WD1600AAJS-00PSA0");
    block[112] = 63; // word 56
    block[113] = 0;
    block[114] = 0x10; // words 57-58: 16,514,064
    block[115] = 0xFC;
    block[116] = 0xFB;
    block[117] = 0x00;
    block[120] = 0x00; // words 60-61: 156,275,968
    block[121] = 0x95;
    block[122] = 0x50;
    block[123] = 0x09;
    // Bytes 114-117 read as 0x00FBFC10 = 16,514,064 and bytes 120-123 as 0x09509500 = 156,275,968.
    // The texts keep their trailing blanks at full width.
    const DiskIdentity identity = decodeIdentifyBlock(block);
    EXPECT_EQ(identity.serial, "        WD-WCAV12345");
    EXPECT_EQ(identity.firmware, "01.01A01");
    EXPECT_EQ(identity.model, "WDC WD1600AAJS-00PSA0                   ");
    EXPECT_EQ(identity.model.size(), 40u);
    EXPECT_EQ(identity.sectorsPerTrack, 63);
    EXPECT_EQ(identity.sectorCapacity, 16'514'064u);
    EXPECT_EQ(identity.totalAddressableSectors, 156'275'968u);
}

TEST(IdentifyBlock, SerialTextsByteSwappedAndCut)
{
    struct Case {
        const char *name;
        std::string rawSerial; // bytes 20-39 as stored
        std::string identifySerial;
        std::string serialText;
    } const cases[] = {
        {"swapped pair", std::string("1S") + std::string(18, ' '), "S1" + std::string(18, ' '),
         "S1" + std::string(18, ' ')},
        {"leading blanks kept", "  " + std::string("  ") + "1234567890123456",
         std::string(4, ' ') + "2143658709214365", std::string(4, ' ') + "2143658709214365"},
        {"NUL first", std::string("\0A", 2) + std::string(18, 'B'),
         std::string("A\0", 2) + std::string(18, 'B'), "A"},
        {"NUL after swap", std::string("A\0", 2) + std::string(18, 'B'),
         std::string("\0A", 2) + std::string(18, 'B'), ""},
    };
    // The identify serial keeps all 20 swapped bytes, NULs included, while diskSerialFromBlock
    // cuts the swapped text at its first NUL. Raw "\0A" swaps to "A\0" and gives "A"; raw "A\0"
    // swaps to "\0A" and gives "".
    for (const Case &c : cases) {
        Platform::IdentifyBlock block{};
        std::copy(c.rawSerial.begin(), c.rawSerial.end(), block.begin() + 20);
        EXPECT_EQ(decodeIdentifyBlock(block).serial, c.identifySerial) << c.name;
        EXPECT_EQ(decodeIdentifyBlock(block).serial.size(), 20u) << c.name;
        EXPECT_EQ(diskSerialFromBlock(block), c.serialText) << c.name;
    }
}

TEST(IdentifyDisk, OutputsStayAsGivenWhenTheDiskDoesNotAnswer)
{
    FakeDevices devices;
    AnsiString serial = "s", model = "m", firmware = "f";
    std::uint32_t total = 1, capacity = 2;
    std::uint16_t perTrack = 3;
    // Without disk0 the fake does not answer, so identifyDisk returns false and leaves every
    // output as it was.
    EXPECT_FALSE(identifyDisk(devices, serial, model, firmware, total, capacity, perTrack));
    EXPECT_EQ(serial, "s");
    EXPECT_EQ(model, "m");
    EXPECT_EQ(firmware, "f");
    EXPECT_EQ(total, 1u);
    EXPECT_EQ(capacity, 2u);
    EXPECT_EQ(perTrack, 3);
    EXPECT_EQ(diskSerialText(devices), "");
    // Drive 0 was asked twice, once by identifyDisk and once by diskSerialText.
    EXPECT_EQ(devices.asked, (std::vector<int>{0, 0}));

    devices.disk0 = identifyBlock("  S3Z9NB0K123456", "2B2QEXM7", "Samsung SSD 860 EVO 500GB");
    EXPECT_TRUE(identifyDisk(devices, serial, model, firmware, total, capacity, perTrack));
    EXPECT_EQ(serial, "  S3Z9NB0K123456    ");
    EXPECT_EQ(model.substr(0, 25), "Samsung SSD 860 EVO 500GB");
    EXPECT_EQ(firmware, "2B2QEXM7");
    // The helper never sets bytes 120-123, so the total is 0. The serial keeps its padding to 20
    // characters.
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(diskSerialText(devices), "  S3Z9NB0K123456    ");
}
