#include "base/AnsiText.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace Ansi {
namespace {

constexpr const char *kAnsiCodePage = "GB18030";

bool isFourByteSecond(unsigned char byte)
{
    return byte >= 0x30 && byte <= 0x39;
}

// One iconv conversion of a whole buffer; an invalid or incomplete sequence is replaced and skipped.
std::string convert(const char *to, const char *from, std::string_view in, std::string_view replacement)
{
    std::string out;
    if (in.empty())
        return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    out.reserve(in.size() * 2);
    char *inPtr = const_cast<char *>(in.data());
    std::size_t inLeft = in.size();
    char buffer[4096];
    while (inLeft > 0) {
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            ++inPtr;
            --inLeft;
        }
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv_close(cd);
    return out;
}

// The escape of a byte that is no UTF-8 in a native path: FE 39, then the byte's offset from 0x80 as a
// GB18030 third and fourth byte (81-8D, 30-39). GB18030 ends long before FE 39 xx yy, so no text holds one.
constexpr unsigned char kEscapeLead = 0xFE;
constexpr unsigned char kEscapeSecond = 0x39;

// The byte an escape stands for, -1 when `character` is no escape.
int escapedByte(std::string_view character)
{
    if (character.size() != 4 || static_cast<unsigned char>(character[0]) != kEscapeLead ||
        static_cast<unsigned char>(character[1]) != kEscapeSecond)
        return -1;
    const int high = static_cast<unsigned char>(character[2]) - 0x81;
    const int low = static_cast<unsigned char>(character[3]) - 0x30;
    const int offset = high * 10 + low;
    if (high < 0 || low < 0 || low > 9 || offset > 0x7F)
        return -1;
    return 0x80 + offset;
}

// Length of the valid UTF-8 character at `pos` (no overlong forms, no surrogates, at most U+10FFFF); 0 when
// the byte there starts none.
std::size_t utf8Length(std::string_view text, std::size_t pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

std::size_t charLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (isLeadByte(lead)) {
        length = 2;
        if (pos + 1 < text.size() && isFourByteSecond(static_cast<unsigned char>(text[pos + 1])))
            length = 4;
    }
    return std::min(length, text.size() - pos);
}

std::string_view trimView(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

AnsiString trim(std::string_view text)
{
    return AnsiString(trimView(text));
}

std::string toUtf8(std::string_view ansi)
{
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // The escape of a byte from a native path shows as one replacement character, like any byte that is no
    // text.
    if (ansi.find("\xFE\x39") == std::string_view::npos)
        return convert("UTF-8", kAnsiCodePage, ansi, kReplacement);
    std::string out;
    std::size_t runStart = 0;
    for (std::size_t pos = 0; pos < ansi.size();) {
        const std::size_t length = charLength(ansi, pos);
        if (escapedByte(ansi.substr(pos, length)) >= 0) {
            out += convert("UTF-8", kAnsiCodePage, ansi.substr(runStart, pos - runStart), kReplacement);
            out += kReplacement;
            runStart = pos + length;
        }
        pos += length;
    }
    return out + convert("UTF-8", kAnsiCodePage, ansi.substr(runStart), kReplacement);
}

AnsiString fromUtf8(std::string_view utf8)
{
    return convert(kAnsiCodePage, "UTF-8", utf8, "?");
}

AnsiString fromNativePath(std::string_view native)
{
    AnsiString out;
    std::size_t runStart = 0;
    std::size_t pos = 0;
    while (pos < native.size()) {
        const std::size_t length = utf8Length(native, pos);
        if (length > 0) {
            pos += length;
            continue;
        }
        out += fromUtf8(native.substr(runStart, pos - runStart));
        const unsigned offset = static_cast<unsigned char>(native[pos]) - 0x80u;
        out += {char(kEscapeLead), char(kEscapeSecond), char(0x81 + offset / 10), char(0x30 + offset % 10)};
        runStart = ++pos;
    }
    out += fromUtf8(native.substr(runStart));
    return out;
}

std::string nativePath(std::string_view ansiPath)
{
    AnsiString path(ansiPath);
    std::string out;
    std::size_t runStart = 0;
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t length = charLength(path, pos);
        if (path[pos] == '\\')
            path[pos] = '/';
        if (const int byte = escapedByte(std::string_view(path).substr(pos, length)); byte >= 0) {
            out += toUtf8(std::string_view(path).substr(runStart, pos - runStart));
            out += static_cast<char>(byte);
            runStart = pos + length;
        }
        pos += length;
    }
    out += toUtf8(std::string_view(path).substr(runStart));
    return out;
}

} // namespace Ansi
