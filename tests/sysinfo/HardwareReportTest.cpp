/*
 * Checks the text HardwareReport builds from fake hardware. Each test fills FakeHardware's
 * processor, memory, drives, devices, system and physicalMemory fakes, calls one report on
 * services(), and compares the UTF-8 lines with literals. A report reads the fakes when it is
 * called, so OneLineReports can change them between calls and get new lines. The overall report
 * begins with five lines: the CPU line, two memory figures and two C-drive figures. Per-drive
 * lines follow those five, which is why several tests compare from index 5 on. A default
 * Platform::Services stands for every query failing.
 */
#include "sysinfo/HardwareReport.h"

#include "ReportLines.h"
#include "fakes/FakeHardware.h"

#include <gtest/gtest.h>

using Platform::DriveType;
using Lines = std::vector<std::string>;

namespace {

// Mixing FakeHardware into the gtest fixture lets tests set the fake members directly and hand
// services() to each report.
struct ReportFixture : testing::Test, FakeHardware {
    // Turns the overall report into UTF-8 lines, so the expectations can be plain string literals.
    Lines overall() { return utf8Lines(HardwareReport::overall(services())); }
};

// The third field is always "ext4", so tests vary only the label and the serial.
Platform::VolumeInformation volume(const std::string &name, std::uint32_t serial)
{
    return {name, serial, "ext4"};
}

} // namespace

TEST_F(ReportFixture, OverallReportMemoryAndDriveC)
{
    // Only the second field, 586, shows in the overall CPU line.
    processor.info = {2, 586};
    // 536,346,624 / 1,048,576 = 511.5 prints as 511MB, so the MB figure truncates; 201,326,592 /
    // 1024 = 196,608 KB exactly.
    memory.memoryStatus.totalPhysical = 536'346'624;
    memory.memoryStatus.availablePhysical = 201'326'592;
    // Total is 8 × 512 × 40,000,000 = 163,840,000,000 bytes = 156,250 MB. Free is 8 × 512 ×
    // 10,000,000 bytes = 39,062.5 MB, truncated to 39062. The serial 0x1234ABCD prints in decimal
    // as 305441741.
    drives.drives['C'] = {DriveType::Fixed, volume("SYSTEM", 0x1234ABCD),
                          Platform::DiskFreeSpace{8, 512, 10'000'000, 40'000'000}, "/"};
    EXPECT_EQ(overall(), (Lines{
                             "您的CPU类型是:586",
                             "您的物理内存是(511MB)。",
                             "其中可用内存是(196608KB)。",
                             "C盘总空间(156250MB)。",
                             "C盘可用空间(39062MB)。",
                             "C:",
                             "C:盘卷标为: [SYSTEM]",
                             "C:盘序号为: [305441741]",
                         }));
}

TEST_F(ReportFixture, OverallReportFiguresAbove4GiB)
{
    // 64 GiB and 48 GiB exceed 32 bits, so these figures need 64-bit arithmetic: 2^36 bytes =
    // 65,536 MB and 48 × 2^30 / 1024 = 50,331,648 KB.
    memory.memoryStatus.totalPhysical = 64ull << 30;
    memory.memoryStatus.availablePhysical = 48ull << 30;
    // 1 × 4096 × 2^33 = 2^45 bytes = 33,554,432 MB total, and 2^44 bytes = 16,777,216 MB free.
    drives.drives['C'] = {DriveType::Fixed, volume("", 0),
                          Platform::DiskFreeSpace{1, 4096, 1ull << 32, 1ull << 33}, "/"};
    const Lines lines = overall();
    EXPECT_EQ(lines[1], "您的物理内存是(65536MB)。");
    EXPECT_EQ(lines[2], "其中可用内存是(50331648KB)。");
    EXPECT_EQ(lines[3], "C盘总空间(33554432MB)。");
    EXPECT_EQ(lines[4], "C盘可用空间(16777216MB)。");
}

TEST_F(ReportFixture, OverallReportDriveLettersByType)
{
    // A removable drive with no volume answer still gets its heading, with an empty label and
    // serial 0.
    drives.drives['A'] = {DriveType::Removable, std::nullopt, std::nullopt, ""};
    // 3,000,000,000 is above the signed 32-bit range, so it must print as unsigned.
    drives.drives['C'] = {DriveType::Fixed, volume("SYSTEM", 3'000'000'000u), std::nullopt, "/"};
    // A CD drive with no volume answer prints a no-disc line instead of label and serial lines.
    drives.drives['E'] = {DriveType::CdRom, std::nullopt, std::nullopt, ""};
    const Lines lines = overall();
    EXPECT_EQ(lines[3], "C盘总空间(0MB)。"); // no free-space answer: every figure 0
    EXPECT_EQ(lines[4], "C盘可用空间(0MB)。");
    // Per-drive lines follow in drive-letter order after the five header lines.
    EXPECT_EQ(Lines(lines.begin() + 5, lines.end()), (Lines{
                                                         "您的移动盘符为[A:]",
                                                         "A:盘卷标为: []",
                                                         "A:盘序号为: [0]",
                                                         "C:",
                                                         "C:盘卷标为: [SYSTEM]",
                                                         "C:盘序号为: [3000000000]",
                                                         "您的光驱盘符为[E:]",
                                                         "E:驱中没有发现光盘",
                                                     }));
}

TEST_F(ReportFixture, OverallReportDiscInDriveAndOtherTypes)
{
    // With a volume, a CD drive reports the disc's label and serial; 0x5A5A prints as 23130.
    drives.drives['D'] = {DriveType::CdRom, volume("UBUNTU 24_04", 0x5A5A), std::nullopt, "/media/cdrom/"};
    // Remote, RAM-disk and unknown drives add no lines at all, as the expectation below shows.
    drives.drives['F'] = {DriveType::Remote, volume("share", 1), std::nullopt, "/net/"};
    drives.drives['G'] = {DriveType::RamDisk, volume("ram", 2), std::nullopt, "/ram/"};
    drives.drives['H'] = {DriveType::Unknown, volume("?", 3), std::nullopt, ""};
    // A UTF-8 label passes through the report and back unchanged.
    drives.drives['Z'] = {DriveType::Removable, volume("中文卷标", 7), std::nullopt, "/media/usb/"};
    const Lines lines = overall();
    EXPECT_EQ(Lines(lines.begin() + 5, lines.end()), (Lines{
                                                         "您的光驱盘符为[D:]",
                                                         "D:驱中光盘卷标为: [UBUNTU 24_04]",
                                                         "D:驱中光盘序号为: [23130]",
                                                         "您的移动盘符为[Z:]",
                                                         "Z:盘卷标为: [中文卷标]",
                                                         "Z:盘序号为: [7]",
                                                     }));
}

TEST_F(ReportFixture, FailedVolumeQueryAfterAGoodOneShowsNothingOfTheFirst)
{
    drives.drives['C'] = {DriveType::Fixed, volume("SYSTEM", 42), std::nullopt, "/"};
    // D's volume query fails after C's succeeded, so D must show an empty label and serial 0
    // rather than C's values.
    drives.drives['D'] = {DriveType::Fixed, std::nullopt, std::nullopt, "/data/"};
    drives.drives['E'] = {DriveType::Removable, std::nullopt, std::nullopt, "/media/stick/"};
    const Lines lines = overall();
    EXPECT_EQ(Lines(lines.begin() + 5, lines.end()), (Lines{
                                                         "C:",
                                                         "C:盘卷标为: [SYSTEM]",
                                                         "C:盘序号为: [42]",
                                                         "D:",
                                                         "D:盘卷标为: []",
                                                         "D:盘序号为: [0]",
                                                         "您的移动盘符为[E:]",
                                                         "E:盘卷标为: []",
                                                         "E:盘序号为: [0]",
                                                     }));
}

TEST_F(ReportFixture, VolumeNameCutAtNul)
{
    // These eight bytes hold a NUL at index 4, so the label stops there and "old" is dropped.
    drives.drives['C'] = {DriveType::Fixed, volume(std::string("DATA\0old", 8), 1), std::nullopt, "/"};
    // Index 6 is C's label line: the five header lines, then "C:", then the label.
    EXPECT_EQ(overall()[6], "C:盘卷标为: [DATA]");
}

TEST_F(ReportFixture, MemoryReportWritesUnsignedBytesAndLoad)
{
    Platform::MemoryStatus status;
    status.loadPercent = 37;
    status.totalPhysical = 536'346'624;
    status.availablePhysical = 201'326'592;
    // 3,221,225,472 and 2,147,483,648 are both above the signed 32-bit range.
    status.totalPageFile = 3'221'225'472;
    status.availablePageFile = 2'147'483'648;
    status.totalVirtual = 2'147'352'576;
    // 0x7FFFFFFFF000 = 2^47 − 4096 = 140,737,488,351,232, which needs 64 bits.
    status.availableVirtual = 0x7FFFFFFFF000ull;
    // The load percentage is set first but prints last.
    EXPECT_EQ(utf8Lines(HardwareReport::memoryStatus(status)), (Lines{
                                                                   "物理内存总量:536346624 B",
                                                                   "可用物理内存:201326592 B",
                                                                   "对换区的总量:3221225472 B",
                                                                   "可用的对换区:2147483648 B",
                                                                   "虚拟内存总量:2147352576 B",
                                                                   "可用虚拟内存:140737488351232 B",
                                                                   "内存使用比率:37 %",
                                                               }));
}

TEST_F(ReportFixture, DiskReportAfterAFailedIdentify)
{
    // The fake disk0 is left unset, so identify fails: every text field is empty and every number
    // is 0.
    EXPECT_EQ(utf8Lines(HardwareReport::diskInfo(services())), (Lines{
                                                                   "序号：",
                                                                   "型号：",
                                                                   "版本：",
                                                                   "TotalAddressableSectors：0",
                                                                   "SectorCapacity：0",
                                                                   "SectorsPerTrack：0",
                                                               }));
    // A failed identify makes the serial report a single empty line.
    EXPECT_EQ(utf8Lines(HardwareReport::diskSerial(services())), Lines{""});
}

TEST_F(ReportFixture, DiskReportOfAnAnsweringDisk)
{
    Platform::IdentifyBlock block{};
    // Identify text is stored with each character pair swapped, and the report swaps it back: "Z1"
    // reads "1Z", "AB" reads "BA".
    const std::string serial = "  Z1ABCDEF0123456789"; // as stored: pairs swapped
    const std::string model = std::string("TS530014A8 S") + std::string(28, ' ');
    // Byte 20 starts word 10, the 20-character serial. Byte 54 (word 27) holds the 40-character
    // model and byte 46 (word 23) the 8-character firmware.
    std::copy(serial.begin(), serial.end(), block.begin() + 20);
    std::copy(model.begin(), model.end(), block.begin() + 54);
    const std::string firmware = "CC83    ";
    std::copy(firmware.begin(), firmware.end(), block.begin() + 46);
    // Byte 112 is the low byte of word 56, read back as 63 sectors per track.
    block[112] = 63;
    // Bytes 120–123 form the little-endian value 0x09509500 = 156,275,968 total addressable
    // sectors. Sector capacity stays 0 because its bytes are left zero.
    block[120] = 0x00;
    block[121] = 0x95;
    block[122] = 0x50;
    block[123] = 0x09;
    devices.disk0 = block;
    EXPECT_EQ(utf8Lines(HardwareReport::diskInfo(services())), (Lines{
                                                                   "序号：  1ZBADCFE1032547698",
                                                                   "型号：ST3500418AS" + std::string(29, ' '),
                                                                   "版本：CC38    ",
                                                                   "TotalAddressableSectors：156275968",
                                                                   "SectorCapacity：0",
                                                                   "SectorsPerTrack：63",
                                                               }));
    EXPECT_EQ(utf8Lines(HardwareReport::diskSerial(services())), Lines{"  1ZBADCFE1032547698"});
}

TEST_F(ReportFixture, OneLineReports)
{
    // {2, 486} prints "2" followed by the type name. With {1, 8664} below, nothing follows the
    // colon, not even the 1.
    processor.info = {2, 486};
    // On the Linux platform the line is the last field, then " Kernel: " and the fifth field, then
    // ", Build: " and the third field.
    system.version = {6, 1, 1, Platform::kPlatformLinux, "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"};
    // Only the second field of the device entry appears in the adapter line.
    system.devices = {{"\\\\.\\Display1", "Intel Corporation HD Graphics 620", 4}};
    system.frequency = 60;
    EXPECT_EQ(utf8Lines(HardwareReport::cpuType(services())), Lines{"CPU类型:2Intel 80486"});
    EXPECT_EQ(utf8Lines(HardwareReport::systemType(services())),
              Lines{"系统类型:Debian GNU/Linux 12 (bookworm) Kernel: 6.1.0-18-amd64, Build: 1"});
    EXPECT_EQ(utf8Lines(HardwareReport::displayAdapter(services())),
              Lines{"显卡类型:Intel Corporation HD Graphics 620"});
    EXPECT_EQ(utf8Lines(HardwareReport::refreshRate(services())), Lines{"显示器刷新频率:60"});

    processor.info = {1, 8664};
    system.devices.clear();
    // With no frequency answer, the rate line shows 0.
    system.frequency.reset();
    EXPECT_EQ(utf8Lines(HardwareReport::cpuType(services())), Lines{"CPU类型:"});
    EXPECT_EQ(utf8Lines(HardwareReport::displayAdapter(services())), Lines{"显卡类型:"});
    EXPECT_EQ(utf8Lines(HardwareReport::refreshRate(services())), Lines{"显示器刷新频率:0"});
}

TEST_F(ReportFixture, CpuReports)
{
    processor.leaves[0] = FakeProcessor::vendorLeaf("GenuineIntel", 2);
    // The first value 0x68A decodes from its low nibbles as stepping 0xA = 10, model 8 and family
    // 6. In the fourth value, bit 0 gives the FPU line and bit 23 (0x00800000) the MMX line.
    processor.leaves[1] = {0x68A, 0x00000001, 0, 0x00800001};
    EXPECT_EQ(utf8Lines(HardwareReport::cpuSignature(services())),
              (Lines{"ID1:0000068A", "ID2:00000001", "ID3:00000000", "ID4:00800001", "Vendor:GenuineIntel"}));
    EXPECT_EQ(
        utf8Lines(HardwareReport::cpuFeatures(services())),
        (Lines{"CPU Family 6", "CPU Model 8", "CPU Stepping 10", "On-Chip FPU", "Intel MMX Technology"}));

    // Clearing idFlag makes the signature report treat CPUID as absent, so the ID fields go blank.
    processor.idFlag = {0, 0};
    EXPECT_EQ(utf8Lines(HardwareReport::cpuSignature(services())),
              (Lines{"ID1:", "ID2:", "ID3:", "ID4:", "Vendor:CPUID not available"}));
}

TEST(CpuSpeedLine, GeneralNotationWithTheLocalesDecimalPoint)
{
    struct Case {
        double mhz;
        const char *point;
        const char *line;
    } const cases[] = {
        {2000.0, ".", "现在CPU 速度：2000MHz"},
        {2593.906882, ".", "现在CPU 速度：2593.906882MHz"},
        {2593.906882, ",", "现在CPU 速度：2593,906882MHz"},
        {1.0 / 3.0, ".", "现在CPU 速度：0.333333333333333MHz"},
        {0.0, ".", "现在CPU 速度：0MHz"},
        {8589.934590, ".", "现在CPU 速度：8589.93459MHz"},
    };
    // Trailing zeros are dropped and at most 15 significant digits are kept (1/3 gives fifteen
    // 3s). The given point string replaces '.', so ',' yields 2593,906882.
    for (const Case &c : cases)
        EXPECT_EQ(Ansi::toUtf8(HardwareReport::cpuSpeedLine(c.mhz, c.point)), c.line) << c.mhz;
}

TEST_F(ReportFixture, CpuSpeedReportMeasuresOnce)
{
    // Readings 1,000,000,000 apart give 2000 MHz, twice the difference over 10^6. The fake
    // supplies just these two readings.
    processor.counterReadings = {0, 1'000'000'000};
    EXPECT_EQ(utf8Lines(HardwareReport::cpuSpeed(services(), ".")), Lines{"现在CPU 速度：2000MHz"});
    // The measurement is bracketed: the first recorded processor call is raise and the last is
    // restore.
    EXPECT_EQ(processor.calls.front(), "raise");
    EXPECT_EQ(processor.calls.back(), "restore");
}

TEST_F(ReportFixture, MotherboardReportWithAndWithoutTheRom)
{
    // Without a physical-memory read, every motherboard field falls back to the same fixed text.
    EXPECT_EQ(utf8Lines(HardwareReport::motherboard(services())), (Lines{
                                                                      "序列号:sadgf00net",
                                                                      "BS版本:sadgf00net",
                                                                      "BS版权:sadgf00net",
                                                                      "BS日期:sadgf00net",
                                                                      "BS名称:sadgf00net",
                                                                  }));
    physicalMemory.status = Platform::PhysicalRead::Status::Read;
    // The read is 64 KiB of zeros with the date text at offset 0xFFF5. The date line carries that
    // text, and the serial line, reading zeros, is empty.
    physicalMemory.bytes.assign(0x10000, 0);
    const std::string date = "12/01/2006";
    std::copy(date.begin(), date.end(), physicalMemory.bytes.begin() + 0xFFF5);
    const Lines lines = utf8Lines(HardwareReport::motherboard(services()));
    EXPECT_EQ(lines[0], "序列号:");
    EXPECT_EQ(lines[3], "BS日期:12/01/2006");
}

TEST(HardwareReport, MissingServicesReadAsFailedQueries)
{
    // A default Services has no providers, and each report must treat every query as failed.
    const Platform::Services none;
    EXPECT_EQ(utf8Lines(HardwareReport::cpuType(none)), Lines{"CPU类型:"});
    EXPECT_EQ(utf8Lines(HardwareReport::systemType(none)), Lines{"系统类型:Unknown Platform, Build: 0"});
    EXPECT_EQ(utf8Lines(HardwareReport::cpuFeatures(none)), Lines{"No CPUID Support"});
    EXPECT_EQ(utf8Lines(HardwareReport::diskSerial(none)), Lines{""});
    EXPECT_EQ(utf8Lines(HardwareReport::motherboard(none))[4], "BS名称:sadgf00net");
    // With no drives, the overall report is just its five header lines.
    EXPECT_EQ(utf8Lines(HardwareReport::overall(none)).size(), 5u);
}
