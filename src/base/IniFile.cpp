#include "base/IniFile.h"

#include "base/AppError.h"
#include "base/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace IniText {
namespace {

constexpr std::string_view kDefaultLineEnd = "\r\n";

// A line and the bytes that end it: CR LF, LF, a lone CR (as old Mac editors write), or nothing at the end of
// the file. A write gives back every line it does not change with exactly these bytes.
struct Line {
    std::string_view text;
    std::string_view end;
};

std::vector<Line> splitLines(std::string_view content)
{
    std::vector<Line> lines;
    while (!content.empty()) {
        // CR and LF are never part of a GB18030 character, so a plain byte search finds the line ends.
        const auto pos = content.find_first_of("\r\n");
        if (pos == std::string_view::npos) {
            lines.push_back({content, {}});
            break;
        }
        const std::size_t endLength =
            content[pos] == '\r' && pos + 1 < content.size() && content[pos + 1] == '\n' ? 2 : 1;
        lines.push_back({content.substr(0, pos), content.substr(pos, endLength)});
        content.remove_prefix(pos + endLength);
    }
    return lines;
}

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Names compare character by character: a single-byte character without regard to ASCII case, a multi-byte
// one exactly, so that a trail byte that looks like a letter ("說" D5 66, "誇" D5 46) is never folded.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t pos = 0; pos < a.size();) {
        const std::size_t length = Ansi::charLength(a, pos);
        if (Ansi::charLength(b, pos) != length)
            return false;
        if (length == 1) {
            if (foldAscii(a[pos]) != foldAscii(b[pos]))
                return false;
        } else if (a.substr(pos, length) != b.substr(pos, length)) {
            return false;
        }
        pos += length;
    }
    return true;
}

// Position of the first single-byte character `c`, walking whole characters: "沒" is 9B 5D, and its trail
// byte is no closing bracket.
std::size_t findChar(std::string_view text, char c)
{
    for (std::size_t pos = 0; pos < text.size(); pos += Ansi::charLength(text, pos)) {
        if (text[pos] == c)
            return pos;
    }
    return std::string_view::npos;
}

// The name of a "[section]" line, or nothing when the line is no section header.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = Ansi::trimView(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return Ansi::trimView(line.substr(0, findChar(line, ']')));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view line)
{
    const auto equals = findChar(line, '=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{Ansi::trimView(line.substr(0, equals)), Ansi::trimView(line.substr(equals + 1))};
}

std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Where a section lies among the lines: its header and one past its last line.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<Line> &lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!name || !equalsIgnoringCase(*name, Ansi::trimView(section)))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end].text))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line> &lines, const SectionSpan &span,
                                   std::string_view key)
{
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto entry = entryOf(lines[i].text);
        if (entry && equalsIgnoringCase(entry->key, Ansi::trimView(key)))
            return i;
    }
    return std::nullopt;
}

// A value is one line of the file: a line break inside it would break the file's structure.
std::string_view singleLine(std::string_view value)
{
    return value.substr(0, value.find_first_of("\r\n"));
}

// New lines end as the file's lines already do; CR LF in a file that has no line end yet.
std::string_view lineEndOf(const std::vector<Line> &lines)
{
    for (const auto &line : lines) {
        if (!line.end.empty())
            return line.end;
    }
    return kDefaultLineEnd;
}

} // namespace

std::optional<AnsiString> readValue(std::string_view content, std::string_view section, std::string_view key)
{
    const auto lines = splitLines(content);
    const auto span = findSection(lines, section);
    if (!span)
        return std::nullopt;
    const auto index = findKey(lines, *span, key);
    if (!index)
        return std::nullopt;
    std::string_view value = unquoted(entryOf(lines[*index].text)->value);
    value = value.substr(0, value.find('\0'));
    return AnsiString(value.substr(0, kMaxValueBytes));
}

AnsiString writeValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value)
{
    const auto lines = splitLines(content);
    const std::string_view lineEnd = lineEndOf(lines);
    const std::string keyLine = std::string(Ansi::trimView(key)) + "=" + std::string(singleLine(value));
    std::vector<std::string> inserted;
    std::size_t insertAt = lines.size();
    std::optional<std::size_t> replaceAt;

    if (const auto span = findSection(lines, section)) {
        replaceAt = findKey(lines, *span, key);
        insertAt = span->end;
        while (insertAt > span->header + 1 && Ansi::trimView(lines[insertAt - 1].text).empty())
            --insertAt;
        inserted.push_back(keyLine);
    } else {
        if (!lines.empty() && !Ansi::trimView(lines.back().text).empty())
            inserted.emplace_back();
        inserted.push_back("[" + std::string(Ansi::trimView(section)) + "]");
        inserted.push_back(keyLine);
    }

    AnsiString out;
    out.reserve(content.size() + keyLine.size() + section.size() + 16);
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (!replaceAt && i == insertAt) {
            for (const auto &line : inserted)
                out.append(line).append(lineEnd);
        }
        if (i == lines.size())
            break;
        out.append(replaceAt && *replaceAt == i ? std::string_view(keyLine) : lines[i].text);
        // The last line may lack an end; it needs one when something now follows it.
        const bool followed = i + 1 < lines.size() || (!replaceAt && insertAt == lines.size());
        out.append(lines[i].end.empty() && followed ? lineEnd : lines[i].end);
    }
    return out;
}

std::optional<int> parseInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    if (base == 16)
        return static_cast<int>(static_cast<unsigned>(value)) * (negative ? -1 : 1);
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace IniText

IniFile::IniFile(AnsiString fileName) : m_fileName(std::move(fileName)) {}

AnsiString IniFile::readString(std::string_view section, std::string_view ident,
                               std::string_view defaultValue) const
{
    const auto content = AtomicFile::read(Ansi::nativePath(m_fileName));
    if (!content)
        return AnsiString(defaultValue);
    return IniText::readValue(*content, section, ident).value_or(AnsiString(defaultValue));
}

int IniFile::readInteger(std::string_view section, std::string_view ident, int defaultValue) const
{
    return IniText::parseInteger(readString(section, ident, "")).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view ident, bool defaultValue) const
{
    return readInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view ident, std::string_view value)
{
    const std::string path = Ansi::nativePath(m_fileName);
    const auto content = AtomicFile::read(path);
    struct stat info {
    };
    // An existing file that cannot be read is never replaced by one that lost its other settings.
    const bool unreadable = !content && (::stat(path.c_str(), &info) == 0 || errno != ENOENT);
    if (unreadable)
        throw AppError(formatMessage("写 %s 失败", path));
    const AnsiString changed = IniText::writeValue(content.value_or(""), section, ident, value);
    // A value written again as it stands leaves the file alone (the exit writes every setting).
    if (content && *content == changed)
        return;
    if (!AtomicFile::write(path, changed))
        throw AppError(formatMessage("写 %s 失败", path));
}

void IniFile::writeBool(std::string_view section, std::string_view ident, bool value)
{
    writeString(section, ident, value ? "1" : "0");
}
