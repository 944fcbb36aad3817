#pragma once

#include <cstdint>
#include <string>

// Names of PCI devices from the PCI id database (Debian's pci.ids).
namespace Platform {

struct PciName {
    std::string vendor; // empty when the vendor is not in the database
    std::string device; // empty when the device is not
};

inline constexpr const char *kPciIdsPath = "/usr/share/misc/pci.ids";

PciName lookUpPciName(const std::string &databasePath, std::uint16_t vendor, std::uint16_t device);

// "Vendor Device" as a listing of PCI devices shows it, with the hexadecimal ids for what the database lacks.
std::string pciDisplayName(const std::string &databasePath, std::uint16_t vendor, std::uint16_t device);

// A "0x8086" style id file of sysfs; nothing when it cannot be read.
bool readPciId(const std::string &path, std::uint16_t &id);

} // namespace Platform
