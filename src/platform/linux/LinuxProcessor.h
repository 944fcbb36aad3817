#pragma once

#include "platform/Processor.h"

#include <sched.h>

namespace Platform {

// The processor through the x86 instructions themselves, the scheduler for the priority, sysconf for the
// count.
class LinuxProcessor : public Processor
{
public:
    std::uint64_t readTimeStampCounter() override;
    void sleep(unsigned milliseconds) override;
    void raisePriority() override;
    void restorePriority() override;
    IdFlagProbe toggleIdFlag() override;
    std::optional<CpuIdRegisters> cpuid(std::uint32_t leaf) override;
    SystemInfo systemInfo() override;

    // The type number the system would give a processor of this base family: 386 and 486 for those,
    // 586 for the Pentium and everything after it, 0 for a processor without x86 families.
    static std::uint32_t processorTypeForFamily(std::uint32_t family);

private:
    bool m_raised = false;
    int m_niceValue = 0;
    int m_policy = SCHED_OTHER;
    sched_param m_param{};
};

} // namespace Platform
