/*
 * Derives the text a quick-paste hotkey types from its slot caption, and the Unicode characters to
 * deliver from that text. A caption's first six bytes are skipped; slotText caps slot 1 at whole
 * characters and trims, and editText trims the same remainder. characters walks the text by the
 * code page's character lengths. typedCharacters turns each character into one code point, merging
 * line breaks and dropping characters whose conversion fails.
 */
#include "clips/QuickPaste.h"

namespace QuickPaste {
namespace {

constexpr std::size_t kSkippedBytes = 6; // "CTRL+n"
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementAnsi = "\x84\x31\xA4\x37"; // U+FFFD itself, a valid character

bool validSlot(int slot)
{
    // Only 1 to kSlotCount (9) are slots; 0 and 10 are not.
    return slot >= 1 && slot <= kSlotCount;
}

std::string_view afterPrefix(std::string_view caption)
{
    // A caption of six bytes or fewer leaves nothing: "CTRL+1" alone gives an empty text.
    return caption.size() > kSkippedBytes ? caption.substr(kSkippedBytes) : std::string_view();
}

// The longest run of whole characters of `text` within `maxBytes`.
std::string_view wholeCharacters(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = Ansi::charLength(text, end);
        // The character that would cross the limit ends the run. Example: with maxBytes 100 and a
        // 2-byte character starting at byte 99, end stops at 99.
        if (end + length > maxBytes)
            break;
        end += length;
    }
    return text.substr(0, end);
}

// The one code point a UTF-8 text holds, or nothing when it holds none or several.
bool singleCodePoint(std::string_view utf8, char32_t &codePoint)
{
    if (utf8.empty())
        return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    std::size_t length = 1;
    char32_t value = lead;
    // The lead byte gives the length and its payload bits. Example: lead 0xC3 with continuation
    // 0xA9 gives value 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1F;
    }
    // The text must be exactly the one sequence the lead byte announces; a longer or shorter text
    // counts as no single code point.
    if (utf8.size() != length)
        return false;
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    codePoint = value;
    return true;
}

} // namespace

std::string editorPrompt(int slot)
{
    return "请设置快捷键【CTRL+" + std::to_string(slot) + "】呼出内容";
}

char slotDigit(int slot)
{
    // Slot 3 gives '3'; a number outside 1 to 9 gives '\0'.
    return validSlot(slot) ? char('0' + slot) : '\0';
}

int slotOfHotKey(int id)
{
    return validSlot(id) ? id : 0;
}

AnsiString slotText(int slot, std::string_view caption)
{
    if (!validSlot(slot))
        return {};
    std::string_view text = afterPrefix(caption);
    // Cutting inside a character would type half of it: the cut falls before the character instead.
    if (slot == 1)
        text = wholeCharacters(text, kSlot1MaxBytes);
    return Ansi::trim(text);
}

AnsiString editText(std::string_view caption)
{
    return Ansi::trim(afterPrefix(caption));
}

AnsiString slotCaption(int slot, std::string_view answer)
{
    // Example: slot 2 with the answer "abc" gives "CTRL+2 abc".
    return "CTRL+" + std::to_string(slot) + " " + std::string(answer);
}

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Ansi::charLength(text, pos);
        result.push_back(text.substr(pos, length));
        pos += length;
    }
    return result;
}

std::u32string typedCharacters(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    for (const std::string_view character : characters(text)) {
        const auto byte = static_cast<unsigned char>(character[0]);
        if (byte < 0x80) {
            // CR LF is one line break; a lone CR or LF is one too.
            if (byte == '\n' && !result.empty() && result.back() == U'\r')
                result.back() = U'\n';
            else
                result.push_back(char32_t(byte));
            continue;
        }
        // Non-ASCII characters go through the code page conversion; a result of several code
        // points or none drops the character.
        const std::string utf8 = Ansi::toUtf8(character);
        char32_t codePoint = 0;
        if (!singleCodePoint(utf8, codePoint))
            continue;
        // The replacement sequence marks a failed conversion, except when the source bytes are the
        // replacement character's own encoding.
        if (utf8 == kReplacementUtf8 && character != kReplacementAnsi)
            continue;
        result.push_back(codePoint);
    }
    // After the CR LF merge, any CR left alone also becomes LF: "a\r\nb\rc" gives a, LF, b, LF, c.
    for (char32_t &c : result) {
        if (c == U'\r')
            c = U'\n';
    }
    return result;
}

} // namespace QuickPaste
