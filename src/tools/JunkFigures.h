#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The figures of the junk cleaner's result lines.
namespace JunkFigures {

// Kilobytes of a file of `bytes` bytes, rounded up; 64 bits, so files above 2 GiB count in full.
constexpr std::uint64_t kilobytes(std::uint64_t bytes)
{
    return bytes / 1024 + (bytes % 1024 != 0);
}

// The size column: the number with `groupSeparator` (UTF-8) between groups of three digits, no decimals,
// right-aligned in a field of 10 characters, followed by "KB".
std::string sizeText(std::uint64_t kilobytes, std::string_view groupSeparator);

} // namespace JunkFigures
