#pragma once

#include "base/AnsiText.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>

// The BIOS in the top 64 KiB of the first megabyte of physical memory (segment F000): a copy of it read by
// one of three methods, and the NUL-terminated texts at fixed addresses in that copy.
namespace BiosReader {

inline constexpr std::uint32_t kRomBase = 0xF0000;
inline constexpr std::size_t kRomSize = 0x10000;

// Byte i holds physical address 0xF0000 + i.
using RomImage = std::array<std::uint8_t, kRomSize>;

// The read methods.
enum : int {
    rmAutomatic = 0,      // the physical memory section here
    rmDumpProgram = 1,    // RomDump.com run by the command interpreter, its output read back
    rmDirectCopy = 2,     // the process's own linear address 0xF0000: nothing there on this system
    rmPhysicalSection = 3 // physical memory; the dump program when the system refuses it
};

// The last-error codes of readBiosImage's own failures.
inline constexpr std::uint32_t kInvalidParameter = 87;
inline constexpr std::uint32_t kNotImplemented = 120;
inline constexpr std::uint32_t kNoAccess = 998;

// The 46-byte DOS program that writes F000:0000 to F000:FFFF to its standard output.
extern const std::array<std::uint8_t, 46> kRomDumpProgram;

// The five BIOS texts of the hardware window.
enum class BiosField { Serial, Version, Copyright, Date, Name };
std::uint32_t biosFieldAddress(BiosField field);

// What every field reads when the image cannot be had.
inline constexpr const char *kBiosFallbackText = "sadgf00net";

// Fills the image by the method; false on failure with the reason in lastError (87 for an unknown method,
// left untouched then, 120 when the method has no means on this system, otherwise the system's code).
// The dump program is waited for at most timeout milliseconds (Platform::INFINITE: without limit).
bool readBiosImage(const Platform::Services &services, RomImage &image, int method, std::uint32_t timeout,
                   std::uint32_t *lastError = nullptr);

// The bytes at a ROM address up to the first NUL or the end of the image; empty outside 0xF0000-0xFFFFF.
AnsiString biosTextAt(const RomImage &image, std::uint32_t address);

// A fresh image read automatically without time-out, and the field's text in it; the fallback text when the
// image cannot be read.
AnsiString biosFieldText(const Platform::Services &services, BiosField field);

} // namespace BiosReader
