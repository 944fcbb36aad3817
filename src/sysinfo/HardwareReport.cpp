#include "sysinfo/HardwareReport.h"

#include "sysinfo/BiosReader.h"
#include "sysinfo/HardwareProbes.h"

#include <array>
#include <charconv>
#include <string>

namespace HardwareReport {

namespace {

// The labels are written in UTF-8 here and used as the program's ANSI text.
AnsiString ansi(std::string_view utf8)
{
    return Ansi::fromUtf8(utf8);
}

std::string number(std::uint64_t value)
{
    return std::to_string(value);
}

Platform::MemoryStatus memoryStatus(const Platform::Services &services)
{
    return services.memory ? services.memory->status() : Platform::MemoryStatus{};
}

// Up to the first NUL and within the 250-character buffer the volume name is read into.
AnsiString volumeName(const std::string &label)
{
    std::string_view text(label);
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    return Ansi::fromUtf8(text.substr(0, std::min<std::size_t>(text.size(), 249)));
}

Platform::VolumeInformation queryVolume(Platform::Drives &drives, char letter, bool *succeeded = nullptr)
{
    // A fresh, empty result before every query: a failed one shows nothing of the drive before it.
    std::optional<Platform::VolumeInformation> volume = drives.volumeInformation(letter);
    if (succeeded)
        *succeeded = volume.has_value();
    return volume.value_or(Platform::VolumeInformation{});
}

void addDriveLines(Lines &lines, Platform::Drives &drives)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const AnsiString drive = AnsiString(1, letter) + ":";
        const Platform::DriveType type = drives.driveType(letter);
        switch (type) {
        case Platform::DriveType::CdRom: {
            lines.push_back(ansi("您的光驱盘符为[") + drive + "]");
            bool hasDisc = false;
            const Platform::VolumeInformation volume = queryVolume(drives, letter, &hasDisc);
            if (hasDisc) {
                lines.push_back(drive + ansi("驱中光盘卷标为: [") + volumeName(volume.volumeName) + "]");
                lines.push_back(drive + ansi("驱中光盘序号为: [") + number(volume.serialNumber) + "]");
            } else {
                lines.push_back(drive + ansi("驱中没有发现光盘"));
            }
            break;
        }
        case Platform::DriveType::Fixed:
        case Platform::DriveType::Removable: {
            if (type == Platform::DriveType::Fixed)
                lines.push_back(drive);
            else
                lines.push_back(ansi("您的移动盘符为[") + drive + "]");
            const Platform::VolumeInformation volume = queryVolume(drives, letter);
            lines.push_back(drive + ansi("盘卷标为: [") + volumeName(volume.volumeName) + "]");
            lines.push_back(drive + ansi("盘序号为: [") + number(volume.serialNumber) + "]");
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

Lines motherboard(const Platform::Services &services)
{
    using BiosReader::BiosField;
    return {
        ansi("序列号:") + BiosReader::biosFieldText(services, BiosField::Serial),
        ansi("BS版本:") + BiosReader::biosFieldText(services, BiosField::Version),
        ansi("BS版权:") + BiosReader::biosFieldText(services, BiosField::Copyright),
        ansi("BS日期:") + BiosReader::biosFieldText(services, BiosField::Date),
        ansi("BS名称:") + BiosReader::biosFieldText(services, BiosField::Name),
    };
}

Lines cpuSignature(const Platform::Services &services)
{
    HardwareProbes::CpuSignature msg;
    if (services.processor)
        HardwareProbes::fillCpuMessage(*services.processor, msg);
    else
        HardwareProbes::fillCpuMessage(msg, false, std::nullopt, std::nullopt);
    return {"ID1:" + msg.ID1, "ID2:" + msg.ID2, "ID3:" + msg.ID3, "ID4:" + msg.ID4, "Vendor:" + msg.Vendor};
}

Lines cpuFeatures(const Platform::Services &services)
{
    Lines lines;
    if (services.processor)
        HardwareProbes::listCpuFeatures(*services.processor, &lines);
    else
        lines = HardwareProbes::cpuFeatureLines(std::nullopt, std::nullopt);
    return lines;
}

Lines cpuType(const Platform::Services &services)
{
    const AnsiString type =
        services.processor ? HardwareProbes::processorTypeText(*services.processor) : AnsiString();
    return {ansi("CPU类型:") + type};
}

Lines systemType(const Platform::Services &services)
{
    Platform::OsVersionInfo unknown;
    unknown.platformId = 0xFFFFFFFF;
    const AnsiString text = services.operatingSystem
                                ? HardwareProbes::osVersionText(*services.operatingSystem)
                                : HardwareProbes::osVersionText(unknown);
    return {ansi("系统类型:") + text};
}

Lines displayAdapter(const Platform::Services &services)
{
    const AnsiString name = services.operatingSystem
                                ? HardwareProbes::displayAdapterName(*services.operatingSystem)
                                : AnsiString();
    return {ansi("显卡类型:") + name};
}

Lines refreshRate(const Platform::Services &services)
{
    const std::uint32_t rate =
        services.operatingSystem ? HardwareProbes::displayRefreshRate(*services.operatingSystem) : 0;
    return {ansi("显示器刷新频率:") + number(rate)};
}

AnsiString cpuSpeedLine(double megahertz, std::string_view decimalPoint)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), megahertz,
                                      std::chars_format::general, 15);
    std::string digits(buffer.data(), result.ptr);
    if (const std::size_t dot = digits.find('.'); dot != std::string::npos)
        digits.replace(dot, 1, Ansi::fromUtf8(decimalPoint));
    return ansi("现在CPU 速度：") + digits + "MHz";
}

Lines cpuSpeed(const Platform::Services &services, std::string_view decimalPoint)
{
    const double megahertz = services.processor ? HardwareProbes::cpuSpeedMHz(*services.processor) : 0.0;
    return {cpuSpeedLine(megahertz, decimalPoint)};
}

Lines diskInfo(const Platform::Services &services)
{
    AnsiString serial, model, firmware;
    std::uint32_t totalAddressableSectors = 0;
    std::uint32_t sectorCapacity = 0;
    std::uint16_t sectorsPerTrack = 0;
    if (services.devices)
        HardwareProbes::identifyDisk(*services.devices, serial, model, firmware, totalAddressableSectors,
                                     sectorCapacity, sectorsPerTrack);
    return {
        ansi("序号：") + serial,
        ansi("型号：") + model,
        ansi("版本：") + firmware,
        ansi("TotalAddressableSectors：") + number(totalAddressableSectors),
        ansi("SectorCapacity：") + number(sectorCapacity),
        ansi("SectorsPerTrack：") + number(sectorsPerTrack),
    };
}

Lines diskSerial(const Platform::Services &services)
{
    return {services.devices ? HardwareProbes::diskSerialText(*services.devices) : AnsiString()};
}

Lines memoryStatus(const Platform::MemoryStatus &status)
{
    return {
        ansi("物理内存总量:") + number(status.totalPhysical) + " B",
        ansi("可用物理内存:") + number(status.availablePhysical) + " B",
        ansi("对换区的总量:") + number(status.totalPageFile) + " B",
        ansi("可用的对换区:") + number(status.availablePageFile) + " B",
        ansi("虚拟内存总量:") + number(status.totalVirtual) + " B",
        ansi("可用虚拟内存:") + number(status.availableVirtual) + " B",
        ansi("内存使用比率:") + number(status.loadPercent) + " %",
    };
}

Lines overall(const Platform::Services &services)
{
    Lines lines;
    const std::uint32_t processorType =
        services.processor ? services.processor->systemInfo().processorType : 0;
    lines.push_back(ansi("您的CPU类型是:") + number(processorType));

    const Platform::MemoryStatus memory = memoryStatus(services);
    lines.push_back(ansi("您的物理内存是(") + number(memory.totalPhysical / 1048576) + ansi("MB)。"));
    lines.push_back(ansi("其中可用内存是(") + number(memory.availablePhysical / 1024) + ansi("KB)。"));

    // The query's result is not looked at: a failed one leaves every figure 0.
    const Platform::DiskFreeSpace space =
        services.drives ? services.drives->diskFreeSpace('C').value_or(Platform::DiskFreeSpace{})
                        : Platform::DiskFreeSpace{};
    const std::uint64_t clusterBytes = space.sectorsPerCluster * space.bytesPerSector;
    lines.push_back(ansi("C盘总空间(") + number(space.totalClusters * clusterBytes / 1048576) +
                    ansi("MB)。"));
    lines.push_back(ansi("C盘可用空间(") + number(space.freeClusters * clusterBytes / 1048576) +
                    ansi("MB)。"));

    if (services.drives)
        addDriveLines(lines, *services.drives);
    return lines;
}

} // namespace HardwareReport
