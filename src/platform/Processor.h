#pragma once

#include <cstdint>
#include <optional>

// The processor as the hardware probes see it: its time-stamp counter, the CPUID instruction, the ID bit of
// the flags register, the scheduling priority of the measuring thread, and the system's processor count and
// type number.
namespace Platform {

// The four registers CPUID answers with.
struct CpuIdRegisters {
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// The flags register read once before the ID bit (bit 21) was inverted and written back, and once after.
struct IdFlagProbe {
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

// What the system information says of the processors: how many, and the type number the system gives them
// (386, 486, 586, 4000, 21064, ...).
struct SystemInfo {
    std::uint32_t processorCount = 0;
    std::uint32_t processorType = 0;
};

class Processor
{
public:
    virtual ~Processor() = default;

    // The 64-bit time-stamp counter.
    virtual std::uint64_t readTimeStampCounter() = 0;

    // Blocks the calling thread.
    virtual void sleep(unsigned milliseconds) = 0;

    // Raises the process's and the calling thread's scheduling priority to the highest the system permits,
    // remembering what they were; restorePriority puts back the thread's priority first, then the process's.
    virtual void raisePriority() = 0;
    virtual void restorePriority() = 0;

    // Inverts the ID bit of the flags register, writes the flags back and reads them again; the flags are
    // left as they were found.
    virtual IdFlagProbe toggleIdFlag() = 0;

    // Executes CPUID with the leaf in EAX (and 0 in ECX); nothing when the processor has no such instruction.
    virtual std::optional<CpuIdRegisters> cpuid(std::uint32_t leaf) = 0;

    virtual SystemInfo systemInfo() = 0;
};

} // namespace Platform
