#pragma once

#include "base/AnsiText.h"

#include <string_view>

// How a dropped text becomes a clip name: its first 20 bytes, without the bytes a file name cannot hold,
// trimmed. Bytes count as they come; a double-byte character cut at the 20th byte leaves its lead byte.
namespace ClipNaming {

inline constexpr std::size_t kNameBytes = 20;

// Line feed, carriage return, space and " * . / : ; < > ? \ | never appear in a clip name.
bool isExcluded(unsigned char byte);

// The clip name of a dropped text; may be empty.
AnsiString clipName(std::string_view droppedText);

} // namespace ClipNaming
