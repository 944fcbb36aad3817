/*
 * Reads and writes one registry root held as REGEDIT4 text. The keys sit in a flat list, each with
 * its full normalized path and its values in order. parse splits the text into lines, checks the
 * header, and fills keys through keyFor. toText writes the same structure back and refuses names
 * that would not survive the trip. Paths pass through normalizedPath before lookups and compare
 * with sameName. Parents are never stored: hasKey finds them as prefixes of stored paths.
 */
#include "platform/linux/RegistryHive.h"

#include "base/AnsiText.h"

#include <algorithm>
#include <cstdio>

using Platform::RegistryValue;
using Platform::RegistryValueType;

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Data kind numbers of the hex(n) form. Kinds 1, 2 and 4 are read into text, expandable text and
// number values.
constexpr int kBinaryKind = 3;
constexpr int kNumberKind = 4;
constexpr int kStringKind = 1;
constexpr int kExpandableKind = 2;
// Continuation lines hold this many bytes; the first holds fewer, as hexBytes counts its prefix.
constexpr std::size_t kHexBytesPerLine = 25;

char foldedByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string_view trimmedRight(std::string_view text)
{
    // Carriage returns are dropped too, so CRLF files read like LF files.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view trimmedLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// UTF-8 of the file to ANSI; nothing for bytes that are no UTF-8, which would be lost on the way back.
std::optional<std::string> ansiFromFile(std::string_view utf8)
{
    std::string ansi = Ansi::fromUtf8(utf8);
    // The text is converted back to check it: a character with no ANSI form changes on the way,
    // and the text is refused.
    if (Ansi::toUtf8(ansi) != utf8)
        return std::nullopt;
    return ansi;
}

// A key path or value name of the file: also no control characters, which could not be written back.
std::optional<std::string> nameFromFile(std::string_view utf8)
{
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    return ansiFromFile(utf8);
}

// ANSI to the file's UTF-8; nothing when the text would not come back the same or would break the line.
std::optional<std::string> fileText(std::string_view ansi)
{
    // For string data a refusal here makes toText fall back to hex(1), so only key paths and names
    // make toText fail.
    for (const char c : ansi) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    std::string utf8 = Ansi::toUtf8(ansi);
    if (Ansi::fromUtf8(utf8) != ansi)
        return std::nullopt;
    return utf8;
}

std::string quoted(std::string_view utf8)
{
    // Escapes only backslash and quote, the two escapes takeQuoted accepts; e.g. the text a"b is
    // written as "a\"b".
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// A quoted text at the start of `line`; the line is left after the closing quote.
std::optional<std::string> takeQuoted(std::string_view &line)
{
    if (line.empty() || line.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            line.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            // Any other escape, or a backslash at the end of the line, invalidates the text. So
            // does a quote never closed.
            if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"'))
                return std::nullopt;
            out += line[++i];
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = foldedByte(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view digits, std::size_t maxDigits)
{
    // At most maxDigits digits; with 8 the value always fits in 32 bits. E.g. "0000ff" gives 255.
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number * 16 + std::uint32_t(digit);
    }
    return number;
}

// "61,62,00" (spaces allowed around the bytes; an empty list is no data).
std::optional<std::string> parseHexBytes(std::string_view list)
{
    std::string bytes;
    list = trimmedLeft(trimmedRight(list));
    if (list.empty())
        return bytes;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trimmedLeft(trimmedRight(list.substr(0, comma)));
        // Each byte must be exactly two hex digits. An empty item, as in "61,,62" or after a
        // trailing comma, fails.
        if (item.size() != 2)
            return std::nullopt;
        const auto byte = parseHexNumber(item, 2);
        if (!byte)
            return std::nullopt;
        bytes += char(*byte);
        if (comma == std::string_view::npos)
            return bytes;
        list.remove_prefix(comma + 1);
    }
}

std::string hexBytes(std::string_view bytes, std::size_t prefixLength)
{
    std::string out;
    // prefixLength counts the line before the bytes in slots of "xx,". E.g. "Path"=hex(2): is 14
    // characters, giving 4. The first line then breaks after 21 bytes, each later line after 25.
    std::size_t onLine = prefixLength / 3;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        out += digits;
        if (i + 1 < bytes.size()) {
            out += ',';
            if (++onLine >= kHexBytesPerLine) {
                // The trailing backslash continues the list; parse joins such lines after trimming
                // their leading spaces.
                out += "\\\n  ";
                onLine = 0;
            }
        }
    }
    return out;
}

std::string withoutOneNul(std::string bytes)
{
    // Removes a single terminating NUL, the one toText appends to hex(1) and hex(2) data.
    if (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

} // namespace

bool RegistryHive::sameName(std::string_view a, std::string_view b)
{
    // Equal byte lengths are required first. a is then walked character by character as
    // Ansi::charLength measures it. Single bytes compare case-folded, longer characters byte for
    // byte, at the same positions in b.
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    while (i < a.size()) {
        const std::size_t length = Ansi::charLength(a, i);
        if (length == 1) {
            if (foldedByte(a[i]) != foldedByte(b[i]))
                return false;
        } else if (a.substr(i, length) != b.substr(i, length)) {
            return false;
        }
        i += length;
    }
    return true;
}

namespace {

// The parts of a normalized key path (a trail byte 0x5C of a Chinese character is no separator).
std::vector<std::string_view> pathParts(std::string_view path)
{
    // Given normalized paths only, so no empty parts arise. An empty path yields no parts.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '\\') {
            parts.push_back(path.substr(start, i - start));
            start = ++i;
            continue;
        }
        i += Ansi::charLength(path, i);
    }
    if (!path.empty())
        parts.push_back(path.substr(start));
    return parts;
}

} // namespace

std::string RegistryHive::normalizedPath(std::string_view path)
{
    std::string out;
    std::size_t i = 0;
    while (i <= path.size()) {
        // A trail byte 0x5C of a Chinese character is no separator.
        std::size_t end = i;
        while (end < path.size() && path[end] != '\\')
            end += Ansi::charLength(path, end);
        // A multi-byte character measured at the last byte can step past the end, so end is
        // clamped.
        end = std::min(end, path.size());
        if (end > i) {
            if (!out.empty())
                out += '\\';
            out.append(path.substr(i, end - i));
        }
        i = end + 1;
    }
    return out;
}

RegistryHive::Key *RegistryHive::findKey(std::string_view path)
{
    for (Key &key : m_keys) {
        if (sameName(key.path, path))
            return &key;
    }
    return nullptr;
}

const RegistryHive::Key *RegistryHive::findKey(std::string_view path) const
{
    return const_cast<RegistryHive *>(this)->findKey(path);
}

bool RegistryHive::hasKey(std::string_view path) const
{
    const std::string wanted = normalizedPath(path);
    // The empty path is the root itself, which always exists.
    if (wanted.empty())
        return true;
    for (const Key &key : m_keys) {
        // Matches the key itself or a descendant: a stored path starting with the wanted path plus
        // a separator implies the wanted key.
        if (key.path.size() >= wanted.size() &&
            sameName(std::string_view(key.path).substr(0, wanted.size()), wanted) &&
            (key.path.size() == wanted.size() || key.path[wanted.size()] == '\\'))
            return true;
    }
    return false;
}

RegistryHive::Key &RegistryHive::keyFor(std::string_view path)
{
    const std::string wanted = normalizedPath(path);
    if (Key *key = findKey(wanted))
        return *key;
    // The parents the new key shares with existing keys keep the spelling they already have.
    const std::vector<std::string_view> wantedParts = pathParts(wanted);
    std::string spelled = wanted;
    std::size_t longest = 0;
    for (const Key &key : m_keys) {
        const std::vector<std::string_view> keyParts = pathParts(key.path);
        std::size_t common = 0;
        while (common < keyParts.size() && common < wantedParts.size() &&
               sameName(keyParts[common], wantedParts[common]))
            ++common;
        if (common > longest) {
            longest = common;
            spelled.clear();
            for (std::size_t part = 0; part < wantedParts.size(); ++part) {
                if (part > 0)
                    spelled += '\\';
                spelled.append(part < common ? keyParts[part] : wantedParts[part]);
            }
        }
    }
    // Only the requested key gets an entry; its parents stay implied by the path.
    m_keys.push_back({spelled, {}});
    return m_keys.back();
}

bool RegistryHive::addKey(std::string_view path)
{
    // An implied parent counts as existing, so adding it returns false even though it has no
    // entry.
    if (hasKey(path))
        return false;
    keyFor(path);
    return true;
}

std::vector<std::string> RegistryHive::valueNames(std::string_view path) const
{
    std::vector<std::string> names;
    // An implied parent has no entry and so lists no values.
    if (const Key *key = findKey(normalizedPath(path))) {
        for (const Value &value : key->values)
            names.push_back(value.name);
    }
    return names;
}

std::optional<RegistryValue> RegistryHive::value(std::string_view path, std::string_view name) const
{
    if (const Key *key = findKey(normalizedPath(path))) {
        for (const Value &value : key->values) {
            if (sameName(value.name, name))
                return value.value;
        }
    }
    return std::nullopt;
}

bool RegistryHive::setValue(std::string_view path, std::string_view name, const RegistryValue &value)
{
    // Implied parents pass this check, and keyFor then gives them an entry of their own.
    if (!hasKey(path))
        return false;
    Key &key = keyFor(path);
    // Kind matters only for Other values. An Other value set here is written back as plain hex:,
    // and any other type stores 0.
    const int kind = value.type == RegistryValueType::Other ? kBinaryKind : 0;
    for (Value &existing : key.values) {
        if (sameName(existing.name, name)) {
            existing.value = value;
            existing.kind = kind;
            return true;
        }
    }
    // New values go at the end, so the file keeps their insertion order.
    key.values.push_back({std::string(name), value, kind});
    return true;
}

bool RegistryHive::deleteValue(std::string_view path, std::string_view name)
{
    Key *key = findKey(normalizedPath(path));
    if (!key)
        return false;
    const auto found = std::find_if(key->values.begin(), key->values.end(),
                                    [name](const Value &value) { return sameName(value.name, name); });
    if (found == key->values.end())
        return false;
    key->values.erase(found);
    return true;
}

std::optional<RegistryHive> RegistryHive::parse(std::string_view text, std::string_view rootName)
{
    // A leading byte order mark is skipped.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(trimmedRight(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }

    RegistryHive hive;
    Key *current = nullptr;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trimmedLeft(lines[i]);
        if (line.empty())
            continue;
        // Blank lines may precede the header, but the first non-blank line must be exactly the
        // header. Comments count only after it.
        if (!headerSeen) {
            if (line != kHeader)
                return std::nullopt;
            headerSeen = true;
            continue;
        }
        if (line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            const std::string_view inner = line.substr(1, line.size() - 2);
            // The bracketed name must start with the root name, in any case, and go on only with a
            // separator. E.g. for root HKEY_CURRENT_USER, [HKEY_CURRENT_USERX] is refused.
            if (inner.size() < rootName.size() || !sameName(inner.substr(0, rootName.size()), rootName))
                return std::nullopt;
            std::string_view rest = inner.substr(rootName.size());
            if (!rest.empty() && rest.front() != '\\')
                return std::nullopt;
            const auto path = nameFromFile(rest);
            if (!path)
                return std::nullopt;
            // keyFor merges a repeated section into the earlier key of the same name, whose values
            // it then extends.
            current = &hive.keyFor(*path);
            continue;
        }
        // A value line before any section header invalidates the file.
        if (!current)
            return std::nullopt;

        std::string name;
        // @ names the default value, held under an empty name.
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            const auto quotedName = takeQuoted(line);
            if (!quotedName)
                return std::nullopt;
            const auto ansiName = nameFromFile(*quotedName);
            if (!ansiName)
                return std::nullopt;
            name = *ansiName;
        }
        line = trimmedLeft(line);
        if (line.empty() || line.front() != '=')
            return std::nullopt;
        line = trimmedLeft(line.substr(1));

        Value value;
        value.name = name;
        if (!line.empty() && line.front() == '"') {
            const auto data = takeQuoted(line);
            // Nothing but spaces may follow the closing quote.
            if (!data || !trimmedLeft(line).empty())
                return std::nullopt;
            const auto ansi = ansiFromFile(*data);
            if (!ansi)
                return std::nullopt;
            value.value = RegistryValue::text(*ansi);
        } else if (line.substr(0, 6) == "dword:") {
            const auto number = parseHexNumber(line.substr(6), 8);
            if (!number)
                return std::nullopt;
            value.value = RegistryValue::numberValue(*number);
        } else if (line.substr(0, 3) == "hex") {
            int kind = kBinaryKind;
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                return std::nullopt;
            // The text between hex and the colon is empty for plain hex, or else a parenthesised
            // hex kind such as (2).
            const std::string_view typeText = line.substr(3, colon - 3);
            if (!typeText.empty()) {
                if (typeText.size() < 3 || typeText.front() != '(' || typeText.back() != ')')
                    return std::nullopt;
                const auto number = parseHexNumber(typeText.substr(1, typeText.size() - 2), 8);
                if (!number)
                    return std::nullopt;
                kind = int(*number);
            }
            // The bytes may go on over lines that end in a backslash.
            std::string list(line.substr(colon + 1));
            while (!list.empty() && list.back() == '\\') {
                list.pop_back();
                // i advances the outer loop too, so joined lines are not read again. A
                // continuation on the last line is refused.
                if (++i >= lines.size())
                    return std::nullopt;
                list += trimmedLeft(lines[i]);
            }
            const auto bytes = parseHexBytes(list);
            if (!bytes)
                return std::nullopt;
            // Kinds 1 and 2 become texts without their terminating NUL. Kind 4 becomes a number
            // only with exactly four bytes, read low byte first, e.g. 01,00,00,00 is 1. Everything
            // else keeps its bytes and kind as Other.
            if (kind == kStringKind)
                value.value = RegistryValue::text(withoutOneNul(*bytes));
            else if (kind == kExpandableKind)
                value.value = RegistryValue::expandableText(withoutOneNul(*bytes));
            else if (kind == kNumberKind && bytes->size() == 4)
                value.value =
                    RegistryValue::numberValue(std::uint32_t(static_cast<unsigned char>((*bytes)[0])) |
                                               std::uint32_t(static_cast<unsigned char>((*bytes)[1])) << 8 |
                                               std::uint32_t(static_cast<unsigned char>((*bytes)[2])) << 16 |
                                               std::uint32_t(static_cast<unsigned char>((*bytes)[3])) << 24);
            else {
                value.value = {RegistryValueType::Other, *bytes, 0};
                value.kind = kind;
            }
        } else {
            return std::nullopt;
        }

        // A name repeated within a key replaces the earlier value in its place, so the last one
        // wins.
        auto existing = std::find_if(current->values.begin(), current->values.end(),
                                     [&](const Value &v) { return sameName(v.name, value.name); });
        if (existing != current->values.end())
            *existing = value;
        else
            current->values.push_back(value);
    }
    // A text with no non-blank line has no header and is refused.
    if (!headerSeen)
        return std::nullopt;
    return hive;
}

std::optional<std::string> RegistryHive::toText(std::string_view rootName) const
{
    std::string out = std::string(kHeader) + "\n";
    for (const Key &key : m_keys) {
        std::string header = std::string(rootName);
        // The key with an empty path is written as the bare root name.
        if (!key.path.empty()) {
            const auto path = fileText(key.path);
            if (!path)
                return std::nullopt;
            header += "\\" + *path;
        }
        out += "\n[" + header + "]\n";
        for (const Value &value : key.values) {
            std::string line;
            if (value.name.empty()) {
                line = "@=";
            } else {
                const auto name = fileText(value.name);
                if (!name)
                    return std::nullopt;
                line = quoted(*name) + "=";
            }
            const RegistryValue &data = value.value;
            switch (data.type) {
            case RegistryValueType::String:
                // A string that cannot be quoted on one line goes out as hex(1) with a terminating
                // NUL, which parse strips again.
                if (const auto text = fileText(data.data))
                    line += quoted(*text);
                else
                    line += "hex(1):" + hexBytes(data.data + '\0', line.size() + 7);
                break;
            case RegistryValueType::ExpandableString:
                // Expandable texts always go out as hex(2), since a quoted text reads back as a
                // plain string.
                line += "hex(2):" + hexBytes(data.data + '\0', line.size() + 7);
                break;
            case RegistryValueType::Number: {
                char digits[16];
                // Eight lower-case hex digits, which parse accepts back since it allows up to
                // eight.
                std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(data.number));
                line += digits;
                break;
            }
            case RegistryValueType::Other: {
                char prefix[24];
                // Kind 3 uses the bare hex: form; other kinds write their number in hex, e.g. 7 as
                // hex(7):.
                if (value.kind == kBinaryKind)
                    std::snprintf(prefix, sizeof prefix, "hex:");
                else
                    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.kind));
                line += prefix + hexBytes(data.data, line.size() + std::string_view(prefix).size());
                break;
            }
            }
            out += line + "\n";
        }
    }
    return out;
}
