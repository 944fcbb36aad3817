// The first disk's identify block on Linux: SG_IO where the disk speaks ATA, sysfs otherwise.
#include "platform/linux/LinuxDevices.h"
#include "support/TempFolder.h"
#include "sysinfo/HardwareProbes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Reads a sysfs file, dropping trailing bytes up to space (newline, padding) and leading spaces; a
// missing file reads as empty.
std::string sysText(const fs::path &path)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.substr(start);
}

// Strips spaces only at both ends; a string of only spaces gives an empty string.
std::string trimmed(const std::string &text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A sysfs with block devices and a PCI id database.
struct DiskTree {
    // root.path() is joined to relative parts by plain concatenation, so it must end in a
    // separator.
    TempFolder root;

    std::string disk(const std::string &name, const std::string &sectors)
    {
        // Every disk sits under the same fake controller's host0. sys/block/<name> is a symlink to
        // it, as in real sysfs, and size holds the sector count.
        const std::string dir = "sys/devices/pci0000:00/0000:00:1f.2/host0/block/" + name;
        fs::create_directories(root.path() + dir + "/device");
        fs::create_directories(root.path() + "sys/block");
        fs::create_symlink(root.path() + dir, root.path() + "sys/block/" + name);
        root.write(dir + "/size", sectors + "\n");
        root.write(dir + "/removable", "0\n");
        return dir;
    }

    LinuxDevices devices(const std::string &rootPath = "/")
    {
        // The id database names devices 1001 and 1042 under vendor 1af4, which the virtio test
        // looks up.
        root.write("pci.ids",
                   "1af4  Red Hat, Inc.\n\t1001  Virtio block device\n\t1042  Virtio 1.0 block device\n");
        fs::create_directories(root.path() + "dev");
        // LinuxDevices looks up rootPath's device under sys/dev/block to choose the first disk.
        // With the default "/" the fake tree usually has no such link.
        return LinuxDevices(root.path() + "sys", root.path() + "dev", root.path() + "pci.ids", rootPath);
    }
};

} // namespace

TEST(LinuxDevices, FirstDiskAsSysfsDescribesIt)
{
    LinuxDevices devices;
    const std::vector<std::string> names = devices.diskNames();
    // With no disk on the machine, there is nothing to identify.
    if (names.empty())
        GTEST_SKIP() << "no disk on this machine";

    // The disk of the root file system comes first when "/" lies on one.
    struct stat info {
    };
    ASSERT_EQ(stat("/", &info), 0);
    std::error_code error;
    // When "/" lies on a partition, the root's link resolves to that partition; its parent
    // directory is then the whole disk.
    fs::path rootDevice = fs::canonical("/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" +
                                            std::to_string(minor(info.st_dev)),
                                        error);
    if (!error) {
        if (fs::exists(rootDevice / "partition"))
            rootDevice = rootDevice.parent_path();
        const std::string rootDisk = rootDevice.filename().string();
        // Device-mapper roots and roots missing from /sys/block name no plain disk, so the order
        // is checked only for other roots.
        if (fs::exists("/sys/block/" + rootDisk) && rootDisk.rfind("dm-", 0) != 0) {
            EXPECT_EQ(names[0], rootDisk);
        }
    }

    const fs::path dir = "/sys/block/" + names[0];
    AnsiString serial, model, firmware;
    std::uint32_t total = 0, capacity = 0;
    std::uint16_t perTrack = 0;
    ASSERT_TRUE(HardwareProbes::identifyDisk(devices, serial, model, firmware, total, capacity, perTrack));
    // The text fields keep their fixed identify widths of 20, 40 and 8 characters.
    EXPECT_EQ(serial.size(), 20u);
    EXPECT_EQ(model.size(), 40u);
    EXPECT_EQ(firmware.size(), 8u);
    const std::uint64_t sectors = std::stoull(sysText(dir / "size"));
    // An ATA disk counts 28-bit sectors there, the block built from sysfs up to 32 bits.
    EXPECT_TRUE(total == std::min<std::uint64_t>(sectors, 0xFFFFFFFF) ||
                total == std::min<std::uint64_t>(sectors, 0x0FFFFFFF))
        << total << " of " << sectors;
    // The serial sits under device/ for most disks and in the block directory itself for some, so
    // both places are tried.
    std::string sysSerial = sysText(dir / "device" / "serial");
    if (sysSerial.empty())
        sysSerial = sysText(dir / "serial");
    if (!sysSerial.empty()) {
        // Only the first 20 characters fit the serial field.
        EXPECT_EQ(trimmed(serial), sysSerial.substr(0, 20));
    }
    const std::string sysModel = sysText(dir / "device" / "model");
    if (!sysModel.empty()) {
        EXPECT_NE(model.find(sysModel), std::string::npos) << model;
    } else {
        EXPECT_NE(trimmed(model), "");
    }
    EXPECT_EQ(trimmed(HardwareProbes::diskSerialText(devices)), trimmed(serial));
}

TEST(LinuxDevices, DisksFromSysfsInNameOrderWithoutVirtualOnes)
{
    DiskTree tree;
    const std::string nvme = tree.disk("nvme0n1", "1000215216");
    tree.root.write(nvme + "/device/serial", "S4EWNX0R123456      \n");
    tree.root.write(nvme + "/device/model", "Samsung SSD 970 EVO Plus 500GB          \n");
    tree.root.write(nvme + "/device/firmware_rev", "2B2QEXM7\n");
    const std::string sda = tree.disk("sda", "31266816");
    tree.root.write(sda + "/device/vendor", "SanDisk \n");
    tree.root.write(sda + "/device/model", "Ultra Fit       \n");
    tree.root.write(sda + "/device/rev", "1.00\n");
    // A unit serial page: its 4-byte header gives length 0x0c, covering the 11 characters and the
    // newline.
    tree.root.write(sda + "/device/vpd_pg80", std::string("\0\x80\0\x0c", 4) + "4C530001231\n");
    // Marked removable, which shows as 0x80 in the block's first byte below.
    tree.root.write(sda + "/removable", "1\n");
    // Devices with names like these must stay out of the disk list.
    for (const char *virtualDisk : {"loop0", "sr0", "zram0", "dm-0", "md127"})
        tree.disk(virtualDisk, "2048");
    // A size of 0 also keeps a disk out of the list.
    tree.disk("sdz", "0"); // a card reader without a card
    LinuxDevices devices = tree.devices();

    // nvme0n1 sorts before sda by name.
    EXPECT_EQ(devices.diskNames(), (std::vector<std::string>{"nvme0n1", "sda"}));

    const auto first = devices.identifyDisk(0);
    ASSERT_TRUE(first);
    const HardwareProbes::DiskIdentity nvmeIdentity = HardwareProbes::decodeIdentifyBlock(*first);
    EXPECT_EQ(nvmeIdentity.serial, "S4EWNX0R123456      ");
    EXPECT_EQ(nvmeIdentity.model, "Samsung SSD 970 EVO Plus 500GB          ");
    EXPECT_EQ(nvmeIdentity.firmware, "2B2QEXM7");
    EXPECT_EQ(nvmeIdentity.totalAddressableSectors, 1000215216u);

    const auto second = devices.identifyDisk(1);
    ASSERT_TRUE(second);
    const HardwareProbes::DiskIdentity stick = HardwareProbes::decodeIdentifyBlock(*second);
    EXPECT_EQ(stick.serial, "4C530001231         ");
    // The vendor and model are joined with a space.
    EXPECT_EQ(stick.model.substr(0, 17), "SanDisk Ultra Fit");
    EXPECT_EQ(stick.firmware, "1.00    ");
    EXPECT_EQ((*second)[0], 0x80); // removable

    EXPECT_EQ(devices.identifyDisk(2), std::nullopt);
    // An index past the last disk and a negative index both give nothing.
    EXPECT_EQ(devices.identifyDisk(-1), std::nullopt);
}

TEST(LinuxDevices, TheRootFileSystemsDiskComesFirst)
{
    DiskTree tree;
    tree.disk("sda", "2048");
    const std::string sdb = tree.disk("sdb", "4096");
    // sdb2 carries a partition file, so the root's link to it leads back to sdb.
    fs::create_directories(tree.root.path() + sdb + "/sdb2");
    tree.root.write(sdb + "/sdb2/partition", "2\n");
    // The temporary folder's own file system stands for the root here.
    struct stat info {
    };
    ASSERT_EQ(stat(tree.root.path().c_str(), &info), 0);
    fs::create_directories(tree.root.path() + "sys/dev/block");
    // Points the root's major:minor at sdb2. That makes sdb the root file system's disk, listed
    // ahead of sda.
    fs::create_symlink(tree.root.path() + sdb + "/sdb2", tree.root.path() + "sys/dev/block/" +
                                                             std::to_string(major(info.st_dev)) + ":" +
                                                             std::to_string(minor(info.st_dev)));
    LinuxDevices devices = tree.devices(tree.root.path());
    EXPECT_EQ(devices.diskNames(), (std::vector<std::string>{"sdb", "sda"}));
}

TEST(LinuxDevices, VirtioDiskIsNamedAfterItsController)
{
    DiskTree tree;
    const std::string controller = "sys/devices/pci0000:00/0000:00:02.0";
    fs::create_directories(tree.root.path() + controller + "/virtio1/block/vda");
    tree.root.write(controller + "/vendor", "0x1af4\n");
    tree.root.write(controller + "/device", "0x1042\n");
    tree.root.write(controller + "/virtio1/vendor", "0x1af4\n");
    fs::create_directories(tree.root.path() + "sys/block");
    const std::string vda = controller + "/virtio1/block/vda";
    // vda's device link leads to the virtio node, which has no model file. The model therefore
    // comes from the controller's vendor 0x1af4 and device 0x1042 in the id database, padded to
    // 40.
    fs::create_symlink(tree.root.path() + controller + "/virtio1", tree.root.path() + vda + "/device");
    fs::create_symlink(tree.root.path() + vda, tree.root.path() + "sys/block/vda");
    tree.root.write(vda + "/size", "536870912\n");
    // The serial is in the block directory without a newline and comes back padded to 20.
    tree.root.write(vda + "/serial", "overlayblk");
    LinuxDevices devices = tree.devices();
    const auto block = devices.identifyDisk(0);
    ASSERT_TRUE(block);
    const HardwareProbes::DiskIdentity identity = HardwareProbes::decodeIdentifyBlock(*block);
    EXPECT_EQ(identity.serial, "overlayblk          ");
    EXPECT_EQ(identity.model, "Virtio 1.0 block device                 ");
    EXPECT_EQ(identity.firmware, "        ");
    EXPECT_EQ(identity.totalAddressableSectors, 536870912u);
}

TEST(LinuxDevices, NoDisksNoBlock)
{
    DiskTree tree;
    fs::create_directories(tree.root.path() + "sys/block");
    LinuxDevices devices = tree.devices();
    EXPECT_EQ(devices.identifyDisk(0), std::nullopt);
    EXPECT_EQ(HardwareProbes::diskSerialText(devices), "");
}

TEST(LinuxDevices, BlockBuiltFromFactsDecodesBackAsAnAtaDisk)
{
    struct Case {
        const char *name;
        std::uint64_t sectors;
        std::uint32_t total, capacity;
    } const cases[] = {
        {"80 GB", 156'301'488, 156'301'488, 16'514'064},
        {"1 MiB", 2048, 2048, 2016},
        {"beyond 32 bits", 0x1'0000'0000ull + 5, 0xFFFFFFFF, 16'514'064},
        {"nothing", 0, 0, 0},
    };
    for (const Case &c : cases) {
        // The 21-character serial is cut to 20. Capacity is cylinders × 1008 (16 × 63) with
        // cylinders capped at 16,383: 16,383 × 1008 = 16,514,064, and 2048 sectors give 2 × 1008 =
        // 2016.
        LinuxDevices::DiskFacts facts{"WD-WCAV12345678901234", "WDC WD800JD-00LSA0", "06.01D06", c.sectors,
                                      false};
        const IdentifyBlock block = LinuxDevices::blockFromFacts(facts);
        // A disk with no sectors may give an implausible block, so plausibility is required only
        // when it has sectors.
        EXPECT_TRUE(LinuxDevices::plausibleIdentifyBlock(block) || c.sectors == 0) << c.name;
        const HardwareProbes::DiskIdentity identity = HardwareProbes::decodeIdentifyBlock(block);
        EXPECT_EQ(identity.serial, "WD-WCAV1234567890123") << c.name; // 20 characters at most
        EXPECT_EQ(identity.model, "WDC WD800JD-00LSA0                      ") << c.name;
        EXPECT_EQ(identity.firmware, "06.01D06") << c.name;
        // A count beyond 32 bits saturates at 0xFFFFFFFF.
        EXPECT_EQ(identity.totalAddressableSectors, c.total) << c.name;
        EXPECT_EQ(identity.sectorCapacity, c.capacity) << c.name;
        EXPECT_EQ(identity.sectorsPerTrack, 63) << c.name;
        // The block's bytes must sum to 0 modulo 256, the identify checksum.
        unsigned sum = 0;
        for (std::uint8_t b : block)
            sum += b;
        EXPECT_EQ(sum & 0xFF, 0u) << c.name;
    }
}

TEST(LinuxDevices, PlausibleIdentifyBlocks)
{
    IdentifyBlock zeros{};
    EXPECT_FALSE(LinuxDevices::plausibleIdentifyBlock(zeros));
    IdentifyBlock plain{};
    plain[0] = 0x40;
    EXPECT_TRUE(LinuxDevices::plausibleIdentifyBlock(plain));
    IdentifyBlock packet = plain;
    // 0x85 in byte 1 sets bit 15 of word 0, which marks a packet device.
    packet[1] = 0x85;
    EXPECT_FALSE(LinuxDevices::plausibleIdentifyBlock(packet));
    IdentifyBlock badSum = plain;
    // 0xA5 in byte 510 is the signature that makes byte 511 count as a checksum. 0x00 there leaves
    // the sum at 0xE5.
    badSum[510] = 0xA5;
    badSum[511] = 0x00;
    EXPECT_FALSE(LinuxDevices::plausibleIdentifyBlock(badSum));
    // 0x100 − 0xE5 = 0x1B brings 0x40 + 0xA5 + 0x1B to 0x100, which is zero modulo 256.
    badSum[511] = static_cast<std::uint8_t>(0x100 - ((0x40 + 0xA5) & 0xFF));
    EXPECT_TRUE(LinuxDevices::plausibleIdentifyBlock(badSum));
}
