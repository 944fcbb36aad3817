/*
 * Names PCI vendors and devices by scanning a pci.ids style database text, rereading the file on
 * every call, and reads raw ids from sysfs id files. lookUpPciName finds the vendor line and then
 * its device lines; pciDisplayName falls back on hex ids for whatever it misses.
 */
#include "platform/linux/LinuxPciIds.h"

#include <cstdio>
#include <fstream>

namespace Platform {

namespace {

// Parses exactly four hex digits from pos, in either case: "8086" gives 0x8086. Fewer than four
// characters, or any other character, fails and leaves id untouched.
bool hexId(const std::string &text, std::size_t pos, std::uint16_t &id)
{
    if (text.size() < pos + 4)
        return false;
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        value = value * 16 + unsigned(digit);
    }
    id = static_cast<std::uint16_t>(value);
    return true;
}

// The name after the id and its two blanks.
std::string nameAfter(const std::string &line, std::size_t idEnd)
{
    std::size_t start = idEnd;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    // Trailing carriage returns and blanks are dropped, so "8086  Intel Corporation\r" with idEnd
    // 4 gives "Intel Corporation".
    std::size_t end = line.size();
    while (end > start && (line[end - 1] == '\r' || line[end - 1] == ' '))
        --end;
    return line.substr(start, end - start);
}

std::string hex4(std::uint16_t id)
{
    // Room for four digits and the terminator; %04x pads with zeros, so 0x00ab gives "00ab".
    char text[5];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

} // namespace

PciName lookUpPciName(const std::string &databasePath, std::uint16_t vendor, std::uint16_t device)
{
    PciName name;
    std::ifstream in(databasePath);
    std::string line;
    bool inVendor = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The device classes at the end of the file are not vendors.
        if (line[0] == 'C' && line.size() > 1 && line[1] == ' ')
            break;
        std::uint16_t id = 0;
        // An unindented line is a vendor, and the device cannot come after the matching vendor's
        // block, so the scan stops at the next one.
        if (line[0] != '\t') {
            if (inVendor)
                break;
            if (hexId(line, 0, id) && id == vendor) {
                inVendor = true;
                name.vendor = nameAfter(line, 4);
            }
        } else if (inVendor && line.size() > 1 && line[1] != '\t') {
            // Only single-tab device lines reach here; subsystem lines, which have a second tab,
            // are passed over.
            if (hexId(line, 1, id) && id == device) {
                name.device = nameAfter(line, 5);
                break;
            }
        }
    }
    return name;
}

std::string pciDisplayName(const std::string &databasePath, std::uint16_t vendor, std::uint16_t device)
{
    const PciName name = lookUpPciName(databasePath, vendor, device);
    // Each half falls back on its own, so an unknown vendor 0x00ab with unknown device 0x0001
    // reads "PCI 00ab Device 0001".
    const std::string vendorText = name.vendor.empty() ? "PCI " + hex4(vendor) : name.vendor;
    const std::string deviceText = name.device.empty() ? "Device " + hex4(device) : name.device;
    return vendorText + " " + deviceText;
}

bool readPciId(const std::string &path, std::uint16_t &id)
{
    std::ifstream in(path);
    std::string text;
    if (!(in >> text))
        return false;
    // Only the first blank-separated word counts. A lowercase "0x" prefix is stripped, so "0x8086"
    // becomes "8086", and anything that is not then exactly four hex digits fails.
    if (text.rfind("0x", 0) == 0)
        text.erase(0, 2);
    return text.size() == 4 && hexId(text, 0, id);
}

} // namespace Platform
