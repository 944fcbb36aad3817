/*
 * Reads and edits the text of a desktop entry file. splitLines cuts the text into lines that keep
 * their own endings, so withKey can rebuild everything it does not change byte for byte. trimmed,
 * isGroupHeader and keyOf classify one line at a time. parse reads the key lines of every [Desktop
 * Entry] group, and a later key line overrides an earlier one. withKey instead works on the first
 * such group only: it finds where that group ends and which line holds the key, then writes the
 * text back out with that line replaced or a new one added.
 */
#include "platform/linux/AutostartEntry.h"

#include <vector>

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// Strips blanks and tabs at both ends, and a carriage return at the end, so a CRLF line compares
// like an LF one.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

struct Line {
    std::string_view text;   // without its line end
    std::string_view ending; // "\n", "\r\n" or nothing for a last line without one
};

// Empty text gives no lines, and a final "\n" adds no empty line after it. For example, "a\r\nb"
// gives {"a", "\r\n"} and {"b", ""}.
std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const bool crlf = end > 0 && text[end - 1] == '\r';
        lines.push_back(
            {text.substr(0, crlf ? end - 1 : end), text.substr(crlf ? end - 1 : end, crlf ? 2 : 1)});
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Any line starting with '[' counts as a header, so a header of any other group ends the current
// one.
bool isGroupHeader(std::string_view line)
{
    line = trimmed(line);
    return !line.empty() && line.front() == '[';
}

// The key of a "Key=Value" line; nothing for comments, blank lines and lines without '='.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#')
        return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return trimmed(text.substr(0, equals));
}

} // namespace

// inGroup is set again at every header, so key lines under any later [Desktop Entry] header count
// too. Within those groups a repeated key's last line wins.
AutostartEntry AutostartEntry::parse(std::string_view text)
{
    AutostartEntry entry;
    bool inGroup = false;
    for (const Line &line : splitLines(text)) {
        if (isGroupHeader(line.text)) {
            inGroup = trimmed(line.text) == kGroup;
            entry.hasGroup = entry.hasGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const auto key = keyOf(line.text);
        if (!key)
            continue;
        const std::string_view body = trimmed(line.text);
        // keyOf has already found an '=' here, so find cannot fail. The value starts after the
        // first '=', so "Exec=a=b" gives "a=b".
        const std::string_view value = trimmed(body.substr(body.find('=') + 1));
        if (*key == "Exec")
            entry.exec = std::string(value);
        else if (*key == "Hidden")
            entry.hidden = value == "true" || value == "1";
    }
    return entry;
}

std::string AutostartEntry::withKey(std::string_view text, std::string_view key, std::string_view value)
{
    const std::vector<Line> lines = splitLines(text);
    const std::string newLine = std::string(key) + "=" + std::string(value);

    // The group's lines, and the last line of it that holds the key.
    std::size_t groupStart = lines.size();
    std::size_t groupEnd = lines.size();
    std::size_t keyLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines[i].text)) {
            // The first header after the group's own header ends the group. A second [Desktop
            // Entry] header lower down falls through both tests and is ignored.
            if (groupStart < lines.size() && groupEnd == lines.size() && i > groupStart) {
                groupEnd = i;
                continue;
            }
            if (groupStart == lines.size() && trimmed(lines[i].text) == kGroup)
                groupStart = i;
            continue;
        }
        // Only lines of the first group are matched, and the last matching line wins.
        if (groupStart < lines.size() && groupEnd == lines.size() && keyOf(lines[i].text) == key)
            keyLine = i;
    }

    std::string out;
    // Added lines use CRLF only when the first line ends in CRLF.
    const std::string_view ending =
        !lines.empty() && lines.front().ending == "\r\n" ? std::string_view("\r\n") : std::string_view("\n");
    // With no group at all, the group and its line are appended, after a line end if the text
    // lacks one: "X=1" gives "X=1\n[Desktop Entry]\nKey=value\n".
    if (groupStart == lines.size()) {
        out = std::string(text);
        if (!out.empty() && out.back() != '\n')
            out += ending;
        out += std::string(kGroup) + std::string(ending) + newLine + std::string(ending);
        return out;
    }
    // A new key goes after the group's last line that is not blank.
    std::size_t insertAfter = groupStart;
    if (keyLine == lines.size()) {
        for (std::size_t i = groupStart + 1; i < groupEnd; ++i) {
            if (!trimmed(lines[i].text).empty())
                insertAfter = i;
        }
    }
    // A replaced line keeps its old ending. An added line comes right after insertAfter's line;
    // when that line had no ending, the chosen ending is put between them.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == keyLine) {
            out += newLine;
            out += lines[i].ending;
            continue;
        }
        out += lines[i].text;
        if (keyLine == lines.size() && i == insertAfter) {
            out += lines[i].ending.empty() ? ending : lines[i].ending;
            out += newLine;
        }
        out += lines[i].ending;
    }
    // For "[Desktop Entry]\nName=a" with Exec, the text becomes "[Desktop Entry]\nName=a\nExec=v",
    // and this line adds the closing "\n".
    if (keyLine == lines.size() && insertAfter == lines.size() - 1 && lines.back().ending.empty())
        out += ending;
    return out;
}
