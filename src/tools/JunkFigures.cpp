/*
 * Formats the size column. For example, 1234567 with "," gives nine characters, "1,234,567",
 * padded to " 1,234,567KB".
 */
#include "tools/JunkFigures.h"

namespace JunkFigures {

std::string sizeText(std::uint64_t kilobytes, std::string_view groupSeparator)
{
    const std::string digits = std::to_string(kilobytes);
    std::string number;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            number += groupSeparator;
            // A separator counts as one character whatever its UTF-8 length, so the padding is
            // measured in characters.
            ++characters;
        }
        number += digits[i];
        ++characters;
    }
    const std::size_t width = 10;
    std::string text(characters < width ? width - characters : 0, ' ');
    return text + number + "KB";
}

} // namespace JunkFigures
