#pragma once

#include <cstdint>
#include <span>

// Reading the machine's physical memory, where the system lets the program.
namespace Platform {

struct PhysicalRead {
    enum class Status {
        Read,         // the bytes are in the buffer
        AccessDenied, // the system refuses physical memory to this program
        Failed,       // no physical memory access on this system, or the read failed
    };
    Status status = Status::Failed;
    std::uint32_t error = 0; // the system's error number when not Read
};

class PhysicalMemory
{
public:
    virtual ~PhysicalMemory() = default;

    // Copies buffer.size() bytes starting at the physical address into the buffer. On anything but Read the
    // buffer's content is unspecified.
    virtual PhysicalRead read(std::uint64_t address, std::span<std::uint8_t> buffer) = 0;
};

} // namespace Platform
