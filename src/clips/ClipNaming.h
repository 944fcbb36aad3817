#pragma once

#include "base/AnsiText.h"

#include <string_view>

// How a dropped text becomes a clip name: the whole characters of its first 20 bytes, without the bytes a
// file name cannot hold, trimmed. A character cut by the 20th byte is left out, so the name on disk never
// ends in half a character (GB18030 has two- and four-byte characters).
namespace ClipNaming {

inline constexpr std::size_t kNameBytes = 20;

// Line feed, carriage return, space and " * . / : ; < > ? \ | never appear in a clip name. Only single-byte
// characters are dropped: the same byte as the trail byte of a Chinese character belongs to that character.
bool isExcluded(unsigned char byte);

// The length of the GB18030 character that begins at `pos` (1, 2 or 4), or 0 when no whole character
// begins there (a lone lead byte, a cut-off character, a byte that begins none).
std::size_t characterLength(std::string_view text, std::size_t pos);

// The clip name of a dropped text; may be empty. Bytes that form no character are left out.
AnsiString clipName(std::string_view droppedText);

} // namespace ClipNaming
