#pragma once

#include "platform/Processor.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// A processor with scripted answers; every call is written to `calls` in order.
class FakeProcessor : public Platform::Processor
{
public:
    std::vector<std::uint64_t> counterReadings;           // returned one after the other, then 0
    Platform::IdFlagProbe idFlag{0x00000202, 0x00200202}; // the ID bit changes: CPUID exists
    std::map<std::uint32_t, Platform::CpuIdRegisters> leaves;
    bool cpuidFaults = false; // a processor without the instruction
    Platform::SystemInfo info{1, 586};
    std::vector<std::string> calls;

    // Leaf 0 of a vendor's processor with its highest leaf.
    static Platform::CpuIdRegisters vendorLeaf(const char (&vendor)[13], std::uint32_t highestLeaf)
    {
        Platform::CpuIdRegisters regs;
        regs.eax = highestLeaf;
        std::memcpy(&regs.ebx, vendor, 4);
        std::memcpy(&regs.edx, vendor + 4, 4);
        std::memcpy(&regs.ecx, vendor + 8, 4);
        return regs;
    }

    std::uint64_t readTimeStampCounter() override
    {
        calls.push_back("counter");
        return m_next < counterReadings.size() ? counterReadings[m_next++] : 0;
    }
    void sleep(unsigned milliseconds) override { calls.push_back("sleep " + std::to_string(milliseconds)); }
    void raisePriority() override { calls.push_back("raise"); }
    void restorePriority() override { calls.push_back("restore"); }
    Platform::IdFlagProbe toggleIdFlag() override
    {
        calls.push_back("idflag");
        return idFlag;
    }
    std::optional<Platform::CpuIdRegisters> cpuid(std::uint32_t leaf) override
    {
        calls.push_back("cpuid " + std::to_string(leaf));
        if (cpuidFaults)
            return std::nullopt;
        const auto it = leaves.find(leaf);
        return it == leaves.end() ? Platform::CpuIdRegisters{} : it->second;
    }
    Platform::SystemInfo systemInfo() override { return info; }

private:
    std::size_t m_next = 0;
};
