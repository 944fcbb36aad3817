#pragma once

#include <cstddef>
#include <string_view>

// File name patterns as the system's directory search reads them: '*' any run of characters, '?' one
// character (a whole UTF-8 sequence, so a name is never cut inside one), ASCII letters in either case. The
// pattern's own '*' and '?' are wildcards; in a name they are ordinary characters.
namespace Wildcard {

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

constexpr bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The pattern against the whole name.
bool matches(std::string_view pattern, std::string_view name);

// The name test of a directory search: matches(), and a pattern ending in ".*" also takes names without that
// extension ("*.*" is everything, "~*.*" takes "~abc").
bool matchesFileName(std::string_view pattern, std::string_view name);

} // namespace Wildcard
