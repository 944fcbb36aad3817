#pragma once

#include "platform/Devices.h"

#include <string>
#include <vector>

namespace Platform {

// The disks: numbered with the one that holds the root file system first, then the others by name. A disk
// that speaks ATA answers IDENTIFY DEVICE through SG_IO; for the others (NVMe, virtio, SCSI) the block is
// built from what sysfs says of them, so serial, model, firmware and size are the disk's own.
class LinuxDevices : public Devices
{
public:
    explicit LinuxDevices(std::string sysRoot = "/sys", std::string devRoot = "/dev",
                          std::string pciIds = "/usr/share/misc/pci.ids", std::string rootPath = "/");

    std::optional<IdentifyBlock> identifyDisk(int driveNumber) override;

    // The disks' names ("sda", "nvme0n1", "vda") in drive-number order.
    std::vector<std::string> diskNames();

    struct DiskFacts {
        std::string serial;
        std::string model;
        std::string firmware;
        std::uint64_t sectors = 0; // of 512 bytes
        bool removable = false;
    };
    DiskFacts sysfsFacts(const std::string &disk);

    // An identify block as an ATA disk of that size would answer: texts blank-padded at their full width, the
    // classic 16-head 63-sector geometry, the size in 28/32-bit and 48-bit form, and a valid checksum.
    static IdentifyBlock blockFromFacts(const DiskFacts &facts);
    // Whether a block could be an ATA disk's answer (not empty, not a packet device, checksum right if
    // present).
    static bool plausibleIdentifyBlock(const IdentifyBlock &block);

private:
    std::string systemDisk();

    std::string m_sysRoot;
    std::string m_devRoot;
    std::string m_pciIds;
    std::string m_rootPath;
};

} // namespace Platform
