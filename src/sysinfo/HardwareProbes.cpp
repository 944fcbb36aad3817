/*
 * Turns what the Platform services report about the processor, its clock, the operating system,
 * the display and the first disk into texts and numbers. Each service overload only fetches raw
 * registers, records or blocks and hands them to the matching pure overload, which makes every
 * decision, so the pure halves work on recorded values as well. On the CPU paths, the ID-flag test
 * gates any cpuid call, and the Intel vendor test gates the feature list.
 */
#include "sysinfo/HardwareProbes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace HardwareProbes {

namespace {

AnsiString hex8(std::uint32_t value)
{
    char text[9];
    // Upper case, zero-padded to eight digits: 0x6F1 becomes "000006F1"; the nine bytes hold those
    // digits and the NUL.
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// Up to the first NUL, at most `limit` bytes: how the system's fixed character fields are read.
std::string_view fieldText(std::string_view text, std::size_t limit)
{
    text = text.substr(0, std::min(limit, text.size()));
    // find returns npos when there is no NUL, and min turns that into the whole text; "AB\0C" with
    // limit 3 gives "AB".
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

void appendRegister(AnsiString &text, std::uint32_t value)
{
    // Low byte first: 0x44434241 appends "ABCD".
    for (int i = 0; i < 4; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Feature {
    int bit;
    const char *text;
};

// Bit numbers of leaf 1's EDX; a set bit that is not in the table adds no line.
constexpr Feature kFeatures[] = {
    {0, "On-Chip FPU"},
    {1, "VirtualMode Extensions"},
    {2, "Debugging Extensions"},
    {3, "Page Size Extensions"},
    {4, "Time Stamp Counter"},
    {5, "Model Specific Registers"},
    {6, "Physical Address Extensions"},
    {7, "Machine Check Extensions"},
    {8, "CMPXCHG8B Instruction"},
    {9, "On Chip APIC"},
    {11, "Fast System Call"},
    {12, "Memory Type Range Registers"},
    {13, "Page Global Enable"},
    {14, "Machine Check Architecture"},
    {15, "Conditional Move Instruction"},
    {16, "Page Attribute Table"},
    {17, "32 Bit Page Size Extension"},
    {18, "Processor Serial Number"},
    {23, "Intel MMX Technology"},
    {24, "Fast Floating Point Save and Restore"},
    {25, "Streaming SIMD Extensions"},
};

struct ProcessorTypeName {
    std::uint32_t type;
    const char *name;
};

// Matched exactly against SystemInfo::processorType; any other value gives empty text.
constexpr ProcessorTypeName kProcessorTypes[] = {
    {386, "Intel 80386"}, {486, "Intel 80486"},   {586, "Intel Pentium"},
    {4000, "MIPS R4000"}, {21064, "ALPHA 21064"},
};

bool isGenuineIntel(const Platform::CpuIdRegisters &leaf0)
{
    // "Genu" "ineI" "ntel", each register low byte first.
    return leaf0.ebx == 0x756E6547 && leaf0.edx == 0x49656E69 && leaf0.ecx == 0x6C65746E;
}

// Keeps a priority change within one measurement, on every path out of it.
class RaisedPriority
{
public:
    // The raise happens in the constructor and the restore in the destructor, so leaving the
    // measurement scope by any path restores the priority.
    explicit RaisedPriority(Platform::Processor &processor) : m_processor(processor)
    {
        m_processor.raisePriority();
    }
    ~RaisedPriority() { m_processor.restorePriority(); }
    RaisedPriority(const RaisedPriority &) = delete;
    RaisedPriority &operator=(const RaisedPriority &) = delete;

private:
    Platform::Processor &m_processor;
};

AnsiString characterField(const Platform::IdentifyBlock &block, std::size_t first, std::size_t length)
{
    AnsiString text;
    text.reserve(length);
    // first and length count bytes, two per step; each 16-bit word holds its first character in
    // its high byte, so the bytes 'e','S' read as "Se".
    for (std::size_t i = first; i < first + length; i += 2) {
        text += static_cast<char>(block[i + 1]);
        text += static_cast<char>(block[i]);
    }
    return text;
}

std::uint16_t word(const Platform::IdentifyBlock &block, std::size_t index)
{
    // A little-endian word by word index: index 56 is made of bytes 112 and 113.
    return static_cast<std::uint16_t>(block[2 * index] | (block[2 * index + 1] << 8));
}

std::uint32_t doubleWord(const Platform::IdentifyBlock &block, std::size_t lowWord)
{
    // The word at lowWord is the low half and the next word the high half.
    return word(block, lowWord) | (std::uint32_t{word(block, lowWord + 1)} << 16);
}

} // namespace

double cpuSpeedFromCounter(std::uint64_t t0, std::uint64_t t1)
{
    // Cycles over half a second divided by 500000 give MHz, taking the sleep as exactly 500 ms: a
    // difference of 1,000,000,000 reads as 2000 MHz.
    return static_cast<std::uint32_t>(t1 - t0) / 500000.0;
}

double cpuSpeedMHz(Platform::Processor &processor)
{
    std::uint64_t t0 = 0;
    std::uint64_t t1 = 0;
    {
        const RaisedPriority raised(processor);
        // The 10 ms sleep comes after the raise and before the first reading, so only the 500 ms
        // sleep lies between the two readings.
        processor.sleep(10);
        t0 = processor.readTimeStampCounter();
        processor.sleep(500);
        t1 = processor.readTimeStampCounter();
    }
    return cpuSpeedFromCounter(t0, t1);
}

AnsiString processorTypeText(const Platform::SystemInfo &info)
{
    for (const ProcessorTypeName &row : kProcessorTypes) {
        if (row.type == info.processorType)
            return std::to_string(info.processorCount) + row.name;
    }
    return {};
}

AnsiString processorTypeText(Platform::Processor &processor)
{
    return processorTypeText(processor.systemInfo());
}

bool cpuIdAvailable(const Platform::IdFlagProbe &probe)
{
    // CPUID is taken as available when the probe managed to change bit 21 of the flags (the ID
    // flag).
    return ((probe.before ^ probe.after) & (1u << 21)) != 0;
}

bool cpuIdAvailable(Platform::Processor &processor)
{
    return cpuIdAvailable(processor.toggleIdFlag());
}

AnsiString cpuVendorText(const Platform::CpuIdRegisters &leaf0)
{
    AnsiString vendor;
    appendRegister(vendor, leaf0.ebx);
    appendRegister(vendor, leaf0.edx);
    appendRegister(vendor, leaf0.ecx);
    // The 12 bytes are cut at their first NUL.
    return AnsiString(fieldText(vendor, vendor.size()));
}

void fillCpuMessage(CpuSignature &msg, bool cpuIdAvailable,
                    const std::optional<Platform::CpuIdRegisters> &leaf0,
                    const std::optional<Platform::CpuIdRegisters> &leaf1)
{
    // Resetting first means a reused record keeps no fields from an earlier call; on the
    // unavailable path only Vendor is set.
    msg = CpuSignature{};
    if (!cpuIdAvailable || !leaf0 || !leaf1) {
        msg.Vendor = kCpuIdNotAvailable;
        return;
    }
    const std::uint32_t signature = leaf1->eax;
    msg.ID1 = hex8(signature);
    msg.ID2 = hex8(leaf1->ebx);
    msg.ID3 = hex8(leaf1->ecx);
    msg.ID4 = hex8(leaf1->edx);
    // Signature 0x000006F1 gives type 0, family 6, model 15 and stepping 1.
    msg.ProcessorType = std::to_string((signature >> 12) & 3);
    msg.Family = std::to_string((signature >> 8) & 15);
    msg.Model = std::to_string((signature >> 4) & 15);
    msg.Stepping = std::to_string(signature & 15);
    msg.Vendor = cpuVendorText(*leaf0);
}

void fillCpuMessage(Platform::Processor &processor, CpuSignature &msg)
{
    // No cpuid instruction runs when the ID-flag test fails.
    if (!cpuIdAvailable(processor)) {
        fillCpuMessage(msg, false, std::nullopt, std::nullopt);
        return;
    }
    // Leaf 1 is read before leaf 0, and the pure overload needs both of them.
    const std::optional<Platform::CpuIdRegisters> leaf1 = processor.cpuid(1);
    const std::optional<Platform::CpuIdRegisters> leaf0 = processor.cpuid(0);
    fillCpuMessage(msg, true, leaf0, leaf1);
}

std::vector<AnsiString> cpuFeatureLines(const std::optional<Platform::CpuIdRegisters> &leaf0,
                                        const std::optional<Platform::CpuIdRegisters> &leaf1)
{
    if (!leaf0)
        return {kNoCpuIdSupport};
    if (!isGenuineIntel(*leaf0))
        return {kNonIntel};
    std::uint32_t signature = 0;
    std::uint32_t features = 0;
    // leaf0's EAX is the highest leaf supported; when it is 0 the signature and features stay 0,
    // which gives "CPU Family 0", "CPU Model 0", "CPU Stepping 0" and no feature lines.
    if (leaf0->eax >= 1) {
        if (!leaf1)
            return {kNoCpuIdSupport};
        signature = leaf1->eax;
        features = leaf1->edx;
    }
    std::vector<AnsiString> lines = {
        "CPU Family " + std::to_string((signature >> 8) & 15),
        "CPU Model " + std::to_string((signature >> 4) & 15),
        "CPU Stepping " + std::to_string(signature & 15),
    };
    for (const Feature &feature : kFeatures) {
        if (features & (1u << feature.bit))
            lines.emplace_back(feature.text);
    }
    return lines;
}

void listCpuFeatures(Platform::Processor &processor, std::vector<AnsiString> *lines)
{
    if (lines)
        lines->clear();
    const std::optional<Platform::CpuIdRegisters> leaf0 = processor.cpuid(0);
    std::optional<Platform::CpuIdRegisters> leaf1;
    // leaf1 is requested under exactly the conditions in which cpuFeatureLines looks at it, so a
    // missing leaf1 there means the instruction faulted.
    if (leaf0 && isGenuineIntel(*leaf0) && leaf0->eax >= 1)
        leaf1 = processor.cpuid(1);
    // The instructions run even when lines is null; the result is then dropped.
    std::vector<AnsiString> result = cpuFeatureLines(leaf0, leaf1);
    if (lines)
        *lines = std::move(result);
}

AnsiString osVersionText(const Platform::OsVersionInfo &info)
{
    // The service-pack text is cut at its first NUL within 128 bytes; on Linux this field carries
    // the kernel release.
    const std::string_view csd = fieldText(info.servicePack, 128);
    const std::string major = std::to_string(info.majorVersion);
    const std::string minor = std::to_string(info.minorVersion);
    AnsiString text;
    switch (info.platformId) {
    case Platform::kPlatformWin32s:
        text = "Windows 3.11";
        break;
    case Platform::kPlatformWindows9x:
        if (info.minorVersion == 0)
            text = "Windows 95";
        else if (info.minorVersion == 10)
            text = csd.size() >= 2 && csd[1] == 'A' ? "Windows 98 SE" : "Windows 98";
        else if (info.minorVersion == 90)
            text = "Windows Millenium";
        else
            text = "Unknown Version";
        break;
    case Platform::kPlatformWindowsNt:
        // Majors 3 and 4 print their version numbers: major 4 with minor 0 gives "Windows NT 4.0".
        if (info.majorVersion == 3 || info.majorVersion == 4)
            text = "Windows NT " + major + "." + minor;
        else if (info.majorVersion == 5 && info.minorVersion == 0)
            text = "Windows 2000";
        else if (info.majorVersion == 5 && info.minorVersion == 1)
            text = "Windows Whistler";
        else
            text = "Unknown Version";
        // Only the NT and Linux branches append the service-pack text.
        if (!csd.empty())
            text += " Service pack: " + Ansi::fromUtf8(csd);
        break;
    case Platform::kPlatformLinux: {
        // The distribution's name, then the kernel release where the service pack would stand.
        const std::string_view name = fieldText(info.distribution, 128);
        text = name.empty() ? AnsiString("Linux") : Ansi::fromUtf8(name);
        if (!csd.empty())
            text += " Kernel: " + Ansi::fromUtf8(csd);
        break;
    }
    default:
        text = "Unknown Platform";
        break;
    }
    // Every branch, including an unknown platform, ends with the low 16 bits of the build number:
    // 0x040A08AE gives "Build: 2222".
    return text + ", Build: " + std::to_string(info.buildNumber & 0xFFFF);
}

AnsiString osVersionText(Platform::OperatingSystem &system)
{
    return osVersionText(system.versionInfo());
}

AnsiString displayAdapterName(const std::vector<Platform::DisplayDevice> &devices)
{
    AnsiString name;
    for (const Platform::DisplayDevice &device : devices) {
        // Names are compared after the cut at the first NUL, so a fixed field padded with NULs
        // still matches; the loop does not stop at a match.
        const std::string_view deviceName = fieldText(device.deviceName, 32);
        if (deviceName == "\\\\.\\Display1" || deviceName == "\\\\.\\DISPLAY1")
            name = Ansi::fromUtf8(fieldText(device.deviceString, 128));
    }
    return name;
}

AnsiString displayAdapterName(Platform::OperatingSystem &system)
{
    return displayAdapterName(system.displayDevices());
}

std::uint32_t displayRefreshRate(const std::optional<std::uint32_t> &frequency)
{
    // A frequency that could not be read shows as 0.
    return frequency.value_or(0);
}

std::uint32_t displayRefreshRate(Platform::OperatingSystem &system)
{
    return displayRefreshRate(system.currentDisplayFrequency());
}

DiskIdentity decodeIdentifyBlock(const Platform::IdentifyBlock &block)
{
    DiskIdentity identity;
    // Byte offsets: the serial lies in words 10-19, the firmware in words 23-26 and the model in
    // words 27-46; the two 32-bit counts come from words 57-58 and 60-61.
    identity.serial = characterField(block, 20, 20);
    identity.firmware = characterField(block, 46, 8);
    identity.model = characterField(block, 54, 40);
    identity.sectorsPerTrack = word(block, 56);
    identity.sectorCapacity = doubleWord(block, 57);
    identity.totalAddressableSectors = doubleWord(block, 60);
    return identity;
}

AnsiString diskSerialFromBlock(const Platform::IdentifyBlock &block)
{
    const AnsiString serial = characterField(block, 20, 20);
    // Unlike decodeIdentifyBlock, which keeps all 20 characters, this cuts the serial at its first
    // NUL.
    return AnsiString(fieldText(serial, serial.size()));
}

bool identifyDisk(Platform::Devices &devices, AnsiString &serial, AnsiString &model, AnsiString &firmware,
                  std::uint32_t &totalAddressableSectors, std::uint32_t &sectorCapacity,
                  std::uint16_t &sectorsPerTrack)
{
    // Only disk 0 is asked, and the outputs are written only after it has answered.
    const std::optional<Platform::IdentifyBlock> block = devices.identifyDisk(0);
    if (!block)
        return false;
    DiskIdentity identity = decodeIdentifyBlock(*block);
    serial = std::move(identity.serial);
    model = std::move(identity.model);
    firmware = std::move(identity.firmware);
    totalAddressableSectors = identity.totalAddressableSectors;
    sectorCapacity = identity.sectorCapacity;
    sectorsPerTrack = identity.sectorsPerTrack;
    return true;
}

AnsiString diskSerialText(Platform::Devices &devices)
{
    const std::optional<Platform::IdentifyBlock> block = devices.identifyDisk(0);
    return block ? diskSerialFromBlock(*block) : AnsiString();
}

} // namespace HardwareProbes
