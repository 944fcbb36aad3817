/*
 * Reports machine and process memory from text files under a configurable proc root, and hands out
 * memory regions through mmap. status() takes the physical and page-file figures from fromMeminfo,
 * then sets the virtual total to the smaller of the mapped address space and any address-space
 * limit, less the VmSize of the process's own status. Every figure goes through kilobytes(), and a
 * file that cannot be read gives empty text, so its figures come out as zero. releaseRegion needs
 * the byte count the region was committed with, since munmap unmaps by address range.
 */
#include "platform/linux/LinuxMemory.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/mman.h>
#include <sys/resource.h>

namespace Platform {

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kilobyte figure of a "Key:   1234 kB" line; nothing when the key is missing.
std::optional<std::uint64_t> kilobytes(std::string_view text, std::string_view key)
{
    std::size_t pos = 0;
    // A match counts only at a line start and right before a colon, so the key "Cached" skips the
    // "SwapCached:" line, where 'p' comes before the match, and reads the "Cached:" line.
    while ((pos = text.find(key, pos)) != std::string_view::npos) {
        const bool atLineStart = pos == 0 || text[pos - 1] == '\n';
        if (atLineStart && pos + key.size() < text.size() && text[pos + key.size()] == ':') {
            std::size_t i = pos + key.size() + 1;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            std::uint64_t value = 0;
            bool any = false;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                value = value * 10 + std::uint64_t(text[i] - '0');
                any = true;
                ++i;
            }
            if (any)
                return value;
        }
        // Step past this match so the next find cannot return it again.
        pos += key.size();
    }
    return std::nullopt;
}

// The top of the user address space: the end of the highest user mapping rounded up to a power of two, less a
// page (0x7FFFFFFFF000 on x86-64).
std::uint64_t userAddressSpace(const std::string &mapsPath)
{
    std::ifstream in(mapsPath);
    std::string line;
    std::uint64_t highest = 0;
    while (std::getline(in, line)) {
        const std::size_t dash = line.find('-');
        if (dash == std::string::npos)
            continue;
        const std::size_t space = line.find(' ', dash);
        std::uint64_t end = 0;
        try {
            // The field runs from the dash to the space, e.g. "7ffc1000" in "55d0-7ffc1000 r-xp";
            // a line whose field is not hexadecimal throws and is skipped.
            end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
        } catch (...) {
            continue;
        }
        // Ends at or above 2^63 lie in the kernel half of the address space and are left out.
        if (end < (std::uint64_t{1} << 63) && end > highest)
            highest = end;
    }
    if (highest == 0)
        return 0;
    // The smallest power of two at or above the highest end; an end that is already a power of two
    // stays as it is.
    std::uint64_t top = 1;
    while (top < highest)
        top <<= 1;
    return top - 4096;
}

} // namespace

LinuxMemory::LinuxMemory(std::string procRoot) : m_procRoot(std::move(procRoot)) {}

MemoryStatus LinuxMemory::fromMeminfo(std::string_view meminfo)
{
    const std::uint64_t total = kilobytes(meminfo, "MemTotal").value_or(0);
    std::optional<std::uint64_t> available = kilobytes(meminfo, "MemAvailable");
    if (!available) // kernels before 3.14
        available = kilobytes(meminfo, "MemFree").value_or(0) + kilobytes(meminfo, "Buffers").value_or(0) +
                    kilobytes(meminfo, "Cached").value_or(0);
    // Clamped so that total - avail below cannot wrap around.
    const std::uint64_t avail = std::min(*available, total);
    const std::uint64_t swapTotal = kilobytes(meminfo, "SwapTotal").value_or(0);
    const std::uint64_t swapFree = std::min(kilobytes(meminfo, "SwapFree").value_or(0), swapTotal);

    MemoryStatus status;
    // The figures are in kilobytes; the status is in bytes.
    status.totalPhysical = total * 1024;
    status.availablePhysical = avail * 1024;
    status.totalPageFile = (total + swapTotal) * 1024;
    status.availablePageFile = (avail + swapFree) * 1024;
    // With MemTotal 8000000 and available 2000000: (6000000 * 100) / 8000000 = 75 percent. Zero
    // total gives 0 instead of dividing by zero.
    status.loadPercent = total ? static_cast<std::uint32_t>((total - avail) * 100 / total) : 0;
    return status;
}

MemoryStatus LinuxMemory::status()
{
    MemoryStatus status = fromMeminfo(readAll(m_procRoot + "/meminfo"));

    // Zero when maps cannot be read; the limit test then never wins and available virtual is 0.
    std::uint64_t space = userAddressSpace(m_procRoot + "/self/maps");
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < space)
        space = limit.rlim_cur;
    const std::uint64_t used = kilobytes(readAll(m_procRoot + "/self/status"), "VmSize").value_or(0) * 1024;
    status.totalVirtual = space;
    // A used size past the space gives 0 instead of wrapping.
    status.availableVirtual = used < space ? space - used : 0;
    return status;
}

void *LinuxMemory::commitRegion(std::size_t bytes)
{
    // Populated at once, as a commit is: the pages are there before the first write.
    void *region =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap signals failure with MAP_FAILED, not null; callers get nullptr.
    return region == MAP_FAILED ? nullptr : region;
}

void LinuxMemory::releaseRegion(void *region, std::size_t bytes)
{
    // A null region, as commitRegion returns on failure, is a no-op.
    if (region)
        ::munmap(region, bytes);
}

} // namespace Platform
