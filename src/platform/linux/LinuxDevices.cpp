/*
 * Numbers the machine's disks and answers an ATA IDENTIFY DEVICE block for each. diskNames lists
 * the block devices under sysRoot/block that pass isCandidate and have a nonzero size, sorted by
 * name, with the disk found beneath the root file system by systemDisk moved to the front.
 * identifyDisk picks a name by drive number and first asks the device itself through SG_IO. When
 * that fails or the answer is not plausible, it reads serial, model, firmware, size and
 * removability from sysfs and builds a block from them with blockFromFacts. The four roots given
 * to the constructor let all of this run against another tree.
 */
#include "platform/linux/LinuxDevices.h"

#include "platform/linux/LinuxPciIds.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <scsi/sg.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// The whole file as bytes. A file that cannot be opened gives an empty string, which every caller
// here takes as "no value".
std::string readText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimmed(std::string text)
{
    // Every byte up to and including the blank counts as blank, so the newline that sysfs files
    // end with goes too.
    const auto blank = [](unsigned char c) { return c <= ' '; };
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    return text;
}

// Rejects names that start with one of the listed prefixes: "loop0" and "dm-1" are rejected, while
// "sda" and "nvme0n1" are kept. Because this is a prefix test, anything else beginning with "md"
// or "sr" is rejected as well.
bool isCandidate(const std::string &name)
{
    static const char *const virtualPrefixes[] = {"loop", "ram", "zram", "dm-",     "md",
                                                  "sr",   "fd",  "nbd",  "mtdblock"};
    return std::none_of(std::begin(virtualPrefixes), std::end(virtualPrefixes),
                        [&](const char *prefix) { return name.rfind(prefix, 0) == 0; });
}

// ATA text puts the first character of each pair in the high byte of a little-endian word, so each
// pair is swapped: "AB" is stored as 'B','A'. The text is padded with blanks, or cut, to exactly
// words*2 characters.
void putText(IdentifyBlock &block, std::size_t firstWord, std::size_t words, std::string text)
{
    text.resize(words * 2, ' ');
    for (std::size_t i = 0; i < words * 2; i += 2) {
        block[firstWord * 2 + i] = static_cast<std::uint8_t>(text[i + 1]);
        block[firstWord * 2 + i + 1] = static_cast<std::uint8_t>(text[i]);
    }
}

// Little-endian: 0x0200 is stored as the bytes 0x00, 0x02.
void putWord(IdentifyBlock &block, std::size_t word, std::uint16_t value)
{
    block[word * 2] = static_cast<std::uint8_t>(value & 0xFF);
    block[word * 2 + 1] = static_cast<std::uint8_t>(value >> 8);
}

// IDENTIFY DEVICE through the ATA PASS-THROUGH (16) command of the SCSI layer.
std::optional<IdentifyBlock> ataIdentify(const std::string &devicePath)
{
    // Any failure to open, such as a missing node or no permission, simply means there is no
    // answer, and the caller falls back to sysfs.
    const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    IdentifyBlock block{};
    unsigned char cdb[16] = {};
    cdb[0] = 0x85;   // ATA PASS-THROUGH (16)
    cdb[1] = 4 << 1; // PIO data-in
    cdb[2] = 0x0E;   // from the device, length in blocks, given in the sector count
    cdb[6] = 1;      // one block
    cdb[14] = 0xEC;  // IDENTIFY DEVICE
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    // The sg driver requires 'S' here to accept the header.
    io.interface_id = 'S';
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.cmd_len = sizeof cdb;
    io.mx_sb_len = sizeof sense;
    io.dxfer_len = block.size();
    io.dxferp = block.data();
    io.cmdp = cdb;
    io.sbp = sense;
    // In milliseconds, so a disk that does not answer holds the call up for at most two seconds.
    io.timeout = 2000;
    const int result = ioctl(fd, SG_IO, &io);
    ::close(fd);
    // A nonzero status from the device, host or driver means the command did not complete as a
    // good data-in, for example on NVMe or virtio, which do not translate ATA.
    if (result != 0 || io.status != 0 || io.host_status != 0 || io.driver_status != 0)
        return std::nullopt;
    // A device can accept the command and still leave the buffer zeroed or return a packet-device
    // answer; such blocks are dropped so the sysfs path is used instead.
    if (!LinuxDevices::plausibleIdentifyBlock(block))
        return std::nullopt;
    return block;
}

} // namespace

LinuxDevices::LinuxDevices(std::string sysRoot, std::string devRoot, std::string pciIds, std::string rootPath)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot)), m_pciIds(std::move(pciIds)),
      m_rootPath(std::move(rootPath))
{}

// Example: with root on dm-0 over sda2, dm-0 is not a candidate, so its first slave sda2 is
// followed; sda2 has a partition file, so the loop goes up to sda and returns "sda". Returns empty
// when the root is not on a block device, when no candidate turns up within eight steps, or when a
// step has no slaves.
std::string LinuxDevices::systemDisk()
{
    struct stat info {
    };
    if (stat(m_rootPath.c_str(), &info) != 0)
        return {};
    std::error_code error;
    fs::path device =
        fs::canonical(fs::path(m_sysRoot) / "dev" / "block" /
                          (std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev))),
                      error);
    // Down through device mapper and RAID to the first disk underneath.
    for (int depth = 0; !error && depth < 8; ++depth) {
        // A partition's sysfs folder lies inside its disk's folder, so the parent is the whole
        // disk.
        if (fs::exists(device / "partition", error))
            device = device.parent_path();
        const std::string name = device.filename().string();
        if (isCandidate(name))
            return name;
        fs::directory_iterator slaves(device / "slaves", error);
        if (error || slaves == fs::directory_iterator())
            return {};
        // Only the first slave is followed, so with RAID or multi-device mappings the disk found
        // is whichever one the directory lists first.
        device = fs::canonical(slaves->path(), error);
    }
    return {};
}

// Example: {"nvme0n1", "sda", "sdb"} with the system on sdb becomes {"sdb", "nvme0n1", "sda"};
// rotate keeps the others in name order. A size of "0" drops empty readers; a missing size file
// reads as "" and is kept.
std::vector<std::string> LinuxDevices::diskNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(m_sysRoot) / "block", error)) {
        const std::string name = entry.path().filename().string();
        if (isCandidate(name) && trimmed(readText(entry.path() / "size")) != "0")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    const std::string system = systemDisk();
    const auto it = std::find(names.begin(), names.end(), system);
    if (it != names.end())
        std::rotate(names.begin(), it, it + 1);
    return names;
}

LinuxDevices::DiskFacts LinuxDevices::sysfsFacts(const std::string &disk)
{
    const fs::path dir = fs::path(m_sysRoot) / "block" / disk;
    const fs::path device = dir / "device";
    DiskFacts facts;

    for (const fs::path &file : {device / "serial", dir / "serial"}) {
        facts.serial = trimmed(readText(file));
        if (!facts.serial.empty())
            break;
    }
    // Reached only when neither serial file has text.
    if (facts.serial.empty()) {
        // The unit serial number page of a SCSI disk: four bytes of header, then the text.
        const std::string page = readText(device / "vpd_pg80");
        if (page.size() > 4)
            facts.serial = trimmed(page.substr(4));
    }

    facts.model = trimmed(readText(device / "model"));
    const std::string vendor = trimmed(readText(device / "vendor"));
    // The vendor is put in front unless it is "ATA", the placeholder of the SCSI translation
    // layer, or a hex id: "WDC" and "X" become "WDC X".
    if (!facts.model.empty() && !vendor.empty() && vendor != "ATA" && vendor.rfind("0x", 0) != 0)
        facts.model = vendor + " " + facts.model;
    if (facts.model.empty()) {
        // A disk without a model of its own (virtio) is named after its controller.
        std::error_code error;
        // The parent of the resolved device folder is taken as a PCI function whose vendor and
        // device files hold the ids to look up in pci.ids.
        const fs::path controller = fs::canonical(device, error).parent_path();
        std::uint16_t vendorId = 0, deviceId = 0;
        if (!error && readPciId(controller / "vendor", vendorId) &&
            readPciId(controller / "device", deviceId)) {
            const PciName name = lookUpPciName(m_pciIds, vendorId, deviceId);
            // The pci.ids device name when it is known, otherwise whatever pciDisplayName makes of
            // the two ids.
            facts.model = name.device.empty() ? pciDisplayName(m_pciIds, vendorId, deviceId) : name.device;
        }
    }

    facts.firmware = trimmed(readText(device / "firmware_rev"));
    if (facts.firmware.empty())
        facts.firmware = trimmed(readText(device / "rev"));

    const std::string size = trimmed(readText(dir / "size"));
    // sysfs gives the size in 512-byte sectors; text that is not a number yields 0.
    facts.sectors = size.empty() ? 0 : std::strtoull(size.c_str(), nullptr, 10);
    facts.removable = trimmed(readText(dir / "removable")) == "1";
    return facts;
}

// The block is built from facts alone, so the same facts always give the same block.
IdentifyBlock LinuxDevices::blockFromFacts(const DiskFacts &facts)
{
    IdentifyBlock block{};
    constexpr std::uint64_t heads = 16, perTrack = 63;
    // Example: 1,000,000 sectors / 1008 gives 992 cylinders and 999,936 CHS sectors; a disk of
    // 976,773,168 sectors is capped at 16383 cylinders, giving 16,514,064.
    const std::uint64_t cylinders = std::min<std::uint64_t>(facts.sectors / (heads * perTrack), 16383);
    const std::uint64_t chsSectors = cylinders * heads * perTrack;

    putWord(block, 0, facts.removable ? 0x0080 : 0x0040);
    putWord(block, 1, static_cast<std::uint16_t>(cylinders));
    putWord(block, 3, heads);
    putWord(block, 6, perTrack);
    putText(block, 10, 10, facts.serial.substr(0, 20));
    putText(block, 23, 4, facts.firmware.substr(0, 8));
    putText(block, 27, 20, facts.model.substr(0, 40));
    putWord(block, 49, 0x0200); // LBA
    putWord(block, 53, 0x0001); // words 54-58 valid
    putWord(block, 54, static_cast<std::uint16_t>(cylinders));
    putWord(block, 55, heads);
    putWord(block, 56, perTrack);
    putWord(block, 57, static_cast<std::uint16_t>(chsSectors & 0xFFFF));
    putWord(block, 58, static_cast<std::uint16_t>(chsSectors >> 16));
    // The 28/32-bit count goes into words 60-61, low word first, capped at 0xFFFFFFFF.
    const std::uint64_t addressable = std::min<std::uint64_t>(facts.sectors, 0xFFFFFFFF);
    putWord(block, 60, static_cast<std::uint16_t>(addressable & 0xFFFF));
    putWord(block, 61, static_cast<std::uint16_t>(addressable >> 16));
    // Only disks beyond the 28-bit range are marked for 48-bit addressing.
    if (facts.sectors > 0x0FFFFFFF)
        putWord(block, 83, 0x4400); // 48-bit addressing
    // Words 100-103 hold the full 64-bit count, 16 bits per word, low word first.
    for (int i = 0; i < 4; ++i)
        putWord(block, 100 + i, static_cast<std::uint16_t>(facts.sectors >> (16 * i)));

    // Byte 511 makes the sum of all 512 bytes 0 modulo 256: if the first 511 bytes sum to 0x1234,
    // the low byte is 0x34 and byte 511 becomes 0xCC, since 0x34 + 0xCC = 0x100.
    block[510] = 0xA5;
    unsigned sum = 0;
    for (std::size_t i = 0; i < 511; ++i)
        sum += block[i];
    block[511] = static_cast<std::uint8_t>(-static_cast<int>(sum & 0xFF));
    return block;
}

bool LinuxDevices::plausibleIdentifyBlock(const IdentifyBlock &block)
{
    if (std::all_of(block.begin(), block.end(), [](std::uint8_t b) { return b == 0; }))
        return false;
    // block[1] is the high byte of word 0, so this tests bit 15.
    if (block[1] & 0x80) // a packet device (CD, tape) answers otherwise
        return false;
    // The checksum is checked only when the 0xA5 signature is present; a block without it passes
    // on the two tests above.
    if (block[510] == 0xA5) {
        unsigned sum = 0;
        for (std::uint8_t b : block)
            sum += b;
        if ((sum & 0xFF) != 0)
            return false;
    }
    return true;
}

std::optional<IdentifyBlock> LinuxDevices::identifyDisk(int driveNumber)
{
    // The disks are listed again on each call, so drive numbers follow the disks present at that
    // moment.
    const std::vector<std::string> names = diskNames();
    if (driveNumber < 0 || static_cast<std::size_t>(driveNumber) >= names.size())
        return std::nullopt;
    const std::string &disk = names[static_cast<std::size_t>(driveNumber)];
    if (std::optional<IdentifyBlock> block = ataIdentify(m_devRoot + "/" + disk))
        return block;
    const DiskFacts facts = sysfsFacts(disk);
    // With no size, serial or model there is nothing to describe, and no block is made.
    if (facts.sectors == 0 && facts.serial.empty() && facts.model.empty())
        return std::nullopt;
    return blockFromFacts(facts);
}

} // namespace Platform
