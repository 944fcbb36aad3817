#include "platform/linux/LinuxProcessor.h"

#include <cerrno>
#include <chrono>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define LUMATREL_X86 1
#endif

namespace Platform {

std::uint64_t LinuxProcessor::readTimeStampCounter()
{
#ifdef LUMATREL_X86
    return __rdtsc();
#else
    // No time-stamp counter: a nanosecond clock counts instead, so the speed reads as 1000 MHz.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

void LinuxProcessor::sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void LinuxProcessor::raisePriority()
{
    // On Linux both the nice value and the scheduling policy belong to the calling thread.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    m_niceValue = errno == 0 ? nice : 0;
    m_policy = sched_getscheduler(0);
    if (m_policy < 0 || sched_getparam(0, &m_param) != 0) {
        m_policy = SCHED_OTHER;
        m_param = sched_param{};
    }
    m_raised = true;

    // The "process" part: the lowest nice value; the "thread" part: real-time scheduling. Either may be
    // refused without the privilege for it, and the measurement then runs at the priority it has.
    setpriority(PRIO_PROCESS, 0, -20);
    sched_param realtime{};
    realtime.sched_priority = sched_get_priority_max(SCHED_FIFO);
    sched_setscheduler(0, SCHED_FIFO, &realtime);
}

void LinuxProcessor::restorePriority()
{
    if (!m_raised)
        return;
    m_raised = false;
    sched_setscheduler(0, m_policy, &m_param);
    setpriority(PRIO_PROCESS, 0, m_niceValue);
}

IdFlagProbe LinuxProcessor::toggleIdFlag()
{
    IdFlagProbe probe;
#ifdef LUMATREL_X86
    const auto flags = __readeflags();
    __writeeflags(flags ^ (1u << 21));
    const auto flipped = __readeflags();
    __writeeflags(flags);
    probe.before = static_cast<std::uint32_t>(flags);
    probe.after = static_cast<std::uint32_t>(flipped);
#endif
    return probe;
}

std::optional<CpuIdRegisters> LinuxProcessor::cpuid(std::uint32_t leaf)
{
#ifdef LUMATREL_X86
    CpuIdRegisters regs;
    __cpuid_count(leaf, 0, regs.eax, regs.ebx, regs.ecx, regs.edx);
    return regs;
#else
    (void)leaf;
    return std::nullopt;
#endif
}

std::uint32_t LinuxProcessor::processorTypeForFamily(std::uint32_t family)
{
    switch (family) {
    case 0:
        return 0;
    case 3:
        return 386;
    case 4:
        return 486;
    default:
        return 586;
    }
}

SystemInfo LinuxProcessor::systemInfo()
{
    SystemInfo info;
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    info.processorCount = count > 0 ? static_cast<std::uint32_t>(count) : 1;
    const std::optional<CpuIdRegisters> leaf1 = cpuid(1);
    info.processorType = leaf1 ? processorTypeForFamily((leaf1->eax >> 8) & 15) : 0;
    return info;
}

} // namespace Platform
