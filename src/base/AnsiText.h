#pragma once

// Text as the program handles it: byte strings in the system ANSI code page (GB18030 here, the superset of
// GBK). Lengths, positions and limits count bytes; conversions happen only at the edges.

#include <cstddef>
#include <string>
#include <string_view>

using AnsiString = std::string;

namespace Ansi {

// True for the first byte of a multi-byte character (0x81-0xFE).
constexpr bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

// Length in bytes of the character starting at `pos` (1, 2 or 4); a character cut off by the end of the
// text counts as what is left of it.
std::size_t charLength(std::string_view text, std::size_t pos);

// Removes every byte of value 32 or less from both ends.
std::string_view trimView(std::string_view text);
AnsiString trim(std::string_view text);

// GB18030 <-> UTF-8. Bytes that do not form a character are kept as U+FFFD on the way to UTF-8; characters
// without an ANSI form become '?' on the way back (GB18030 covers all of Unicode, so only invalid input
// does).
std::string toUtf8(std::string_view ansi);
AnsiString fromUtf8(std::string_view utf8);

// A path as the file system gives it, as an ANSI path. Linux names are bytes, usually UTF-8; a byte that is
// not part of a valid UTF-8 character (a GBK folder name unpacked from a Windows archive) is kept as an
// escape, a four-byte sequence FE 39 xx yy that no GB18030 text holds, so nativePath gives the byte back.
AnsiString fromNativePath(std::string_view nativePath);

// An ANSI path of the system's form ("clip\\a.txt") as a native path: single-byte backslashes become
// slashes (a trail byte 0x5C inside a Chinese character is left alone), then the characters are converted
// to UTF-8 and the escapes of fromNativePath turned back into their bytes.
std::string nativePath(std::string_view ansiPath);

} // namespace Ansi
