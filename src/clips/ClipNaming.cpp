/*
 * Turns a dropped GB18030 text into a clip name. clipName walks the first kNameBytes bytes one
 * character at a time with characterLength, keeps whole characters and drops single-byte excluded
 * ones. If the joined name converts to text holding the replacement character, it is rebuilt from
 * only the characters that convert cleanly, then trimmed.
 */
#include "clips/ClipNaming.h"

#include <algorithm>
#include <vector>

namespace ClipNaming {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

} // namespace

bool isExcluded(unsigned char byte)
{
    // Only single bytes are checked here; clipName never passes the bytes of a multibyte
    // character.
    constexpr std::string_view kExcluded("\n\r \"*./:;<>?\\|");
    return kExcluded.find(static_cast<char>(byte)) != std::string_view::npos;
}

std::size_t characterLength(std::string_view text, std::size_t pos)
{
    const auto byteAt = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (pos >= text.size())
        return 0;
    const unsigned char lead = byteAt(pos);
    // Every byte below 0x80 counts as one character, including control bytes other than CR and LF.
    if (lead < 0x80)
        return 1;
    if (!Ansi::isLeadByte(lead) || pos + 1 >= text.size())
        return 0;
    const unsigned char second = byteAt(pos + 1);
    // Example: a lead byte followed by 0x41 or 0xA1 forms a two-byte character.
    if (inRange(second, 0x40, 0x7E) || inRange(second, 0x80, 0xFE))
        return 2;
    // A four-byte character is lead, digit, lead, digit, such as a lead byte, 0x35, a lead byte,
    // 0x30.
    if (inRange(second, 0x30, 0x39) && pos + 3 < text.size() && Ansi::isLeadByte(byteAt(pos + 2)) &&
        inRange(byteAt(pos + 3), 0x30, 0x39))
        return 4;
    return 0;
}

AnsiString clipName(std::string_view droppedText)
{
    std::vector<std::string_view> characters;
    // The loop starts characters only within the first kNameBytes bytes but measures them against
    // the whole text, so a character cut at byte 20 is still recognised.
    const std::size_t end = std::min(droppedText.size(), kNameBytes);
    for (std::size_t pos = 0; pos < end;) {
        const std::size_t length = characterLength(droppedText, pos);
        // A byte that begins no character is skipped alone, and the walk tries again at the next
        // byte.
        if (length == 0) {
            ++pos;
            continue;
        }
        // Example: a two-byte character at byte 19 would end at byte 21, past 20, so the name
        // stops before it.
        if (pos + length > kNameBytes)
            break;
        const std::string_view character = droppedText.substr(pos, length);
        if (length > 1 || !isExcluded(static_cast<unsigned char>(character.front())))
            characters.push_back(character);
        pos += length;
    }
    AnsiString name;
    for (std::string_view character : characters)
        name += character;
    // A well-formed four-byte code may still name no character; such a one is left out as well.
    if (Ansi::toUtf8(name).find(kReplacementCharacter) != std::string::npos) {
        name.clear();
        for (std::string_view character : characters) {
            if (Ansi::toUtf8(character).find(kReplacementCharacter) == std::string::npos)
                name += character;
        }
    }
    return Ansi::trim(name);
}

} // namespace ClipNaming
