// The system's own text files as the Linux services read them: mountinfo, meminfo, os-release, pci.ids.
#include "platform/linux/LinuxDrives.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/LinuxOperatingSystem.h"
#include "platform/linux/LinuxPciIds.h"
#include "FuzzInput.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// pci.ids is read from a file: the input goes to one temporary file per process.
const std::string &pciIdsPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/lumatrel-fuzz-pciids-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view key = input.takeField();
    const std::string_view text = input.rest();

    (void)Platform::LinuxDrives::parseMountInfo(text);
    (void)Platform::LinuxMemory::fromMeminfo(text);
    (void)Platform::LinuxOperatingSystem::osReleaseValue(text, key);

    {
        std::ofstream out(pciIdsPath(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::uint16_t vendor =
        key.size() >= 2 ? static_cast<std::uint16_t>((key[0] << 8) | (key[1] & 0xFF)) : 0x8086;
    (void)Platform::lookUpPciName(pciIdsPath(), vendor, 0x1234);
    return 0;
}
