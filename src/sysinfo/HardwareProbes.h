#pragma once

#include "base/AnsiText.h"
#include "platform/Devices.h"
#include "platform/OperatingSystem.h"
#include "platform/Processor.h"

#include <cstdint>
#include <optional>
#include <vector>

// The hardware probes. Each is a query of a platform service that gathers raw values, and a pure function of
// those values that holds every rule; the pure halves are the overloads taking plain values.
namespace HardwareProbes {

// ---- processor clock

// Megahertz from two counter readings half a second apart: the difference is taken in its low 32 bits.
double cpuSpeedFromCounter(std::uint64_t t0, std::uint64_t t1);
// Measures at the highest priority permitted for about 510 ms; the priorities are always restored.
double cpuSpeedMHz(Platform::Processor &processor);

// ---- processor type: the count immediately followed by the type's name ("1Intel Pentium"); empty for a type
// outside the table.
AnsiString processorTypeText(const Platform::SystemInfo &info);
AnsiString processorTypeText(Platform::Processor &processor);

// ---- CPUID

bool cpuIdAvailable(const Platform::IdFlagProbe &probe);
bool cpuIdAvailable(Platform::Processor &processor);

// The nine texts of the CPUID signature and vendor.
struct CpuSignature {
    AnsiString ID1;           // EAX of leaf 1, the signature, 8 hex digits
    AnsiString ID2;           // EBX of leaf 1
    AnsiString ID3;           // ECX of leaf 1
    AnsiString ID4;           // EDX of leaf 1, the feature flags
    AnsiString ProcessorType; // signature bits 12-13, decimal
    AnsiString Family;        // bits 8-11
    AnsiString Model;         // bits 4-7
    AnsiString Stepping;      // bits 0-3
    AnsiString Vendor;        // the 12 vendor bytes of leaf 0, or "CPUID not available"
};

inline constexpr const char *kCpuIdNotAvailable = "CPUID not available";
inline constexpr const char *kNonIntel = "Non-Intel or >486 Chip - Features Unknown";
inline constexpr const char *kNoCpuIdSupport = "No CPUID Support";

// Without leaf 0 or leaf 1 the record says CPUID is not available.
void fillCpuMessage(CpuSignature &msg, bool cpuIdAvailable,
                    const std::optional<Platform::CpuIdRegisters> &leaf0,
                    const std::optional<Platform::CpuIdRegisters> &leaf1);
void fillCpuMessage(Platform::Processor &processor, CpuSignature &msg);

// The vendor bytes of leaf 0: EBX, EDX, ECX, low byte first, cut at the first NUL.
AnsiString cpuVendorText(const Platform::CpuIdRegisters &leaf0);

// The feature lines. leaf0 missing: the instruction faulted. leaf1 is looked at only for an Intel processor
// whose highest leaf is 1 or more, and missing there means it faulted too.
std::vector<AnsiString> cpuFeatureLines(const std::optional<Platform::CpuIdRegisters> &leaf0,
                                        const std::optional<Platform::CpuIdRegisters> &leaf1);
// Clears the lines and writes the feature lines into them; with no lines the instructions still run.
void listCpuFeatures(Platform::Processor &processor, std::vector<AnsiString> *lines);

// ---- operating system, display

AnsiString osVersionText(const Platform::OsVersionInfo &info);
AnsiString osVersionText(Platform::OperatingSystem &system);

// The deviceString of the last device named "\\.\Display1" or "\\.\DISPLAY1"; empty without one.
AnsiString displayAdapterName(const std::vector<Platform::DisplayDevice> &devices);
AnsiString displayAdapterName(Platform::OperatingSystem &system);

std::uint32_t displayRefreshRate(const std::optional<std::uint32_t> &frequency);
std::uint32_t displayRefreshRate(Platform::OperatingSystem &system);

// ---- the first disk

struct DiskIdentity {
    AnsiString serial;   // 20 characters, every one kept
    AnsiString model;    // 40
    AnsiString firmware; // 8
    std::uint32_t totalAddressableSectors = 0;
    std::uint32_t sectorCapacity = 0;
    std::uint16_t sectorsPerTrack = 0;
};

DiskIdentity decodeIdentifyBlock(const Platform::IdentifyBlock &block);
// The serial up to its first NUL.
AnsiString diskSerialFromBlock(const Platform::IdentifyBlock &block);

// Disk 0's identity into the six outputs; false, with the outputs as given, when the disk does not answer.
bool identifyDisk(Platform::Devices &devices, AnsiString &serial, AnsiString &model, AnsiString &firmware,
                  std::uint32_t &totalAddressableSectors, std::uint32_t &sectorCapacity,
                  std::uint16_t &sectorsPerTrack);
// Disk 0's serial up to its first NUL; empty when the disk does not answer.
AnsiString diskSerialText(Platform::Devices &devices);

} // namespace HardwareProbes
