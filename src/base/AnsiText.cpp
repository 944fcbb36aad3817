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
    return convert("UTF-8", kAnsiCodePage, ansi, "\xEF\xBF\xBD");
}

AnsiString fromUtf8(std::string_view utf8)
{
    return convert(kAnsiCodePage, "UTF-8", utf8, "?");
}

std::string nativePath(std::string_view ansiPath)
{
    AnsiString path(ansiPath);
    for (std::size_t pos = 0; pos < path.size(); pos += charLength(path, pos)) {
        if (path[pos] == '\\')
            path[pos] = '/';
    }
    return toUtf8(path);
}

} // namespace Ansi
