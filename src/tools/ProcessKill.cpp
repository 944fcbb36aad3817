/*
 * Turns a process snapshot into the sorted lines of the process list and ends processes by name.
 * matches compares ASCII-uppercased texts through upperAscii, checking both the file-name part and
 * the whole executable text. killTask applies matches to every entry of a fresh snapshot.
 * listLines orders the executable texts with lineBefore, a case-folded byte comparison with raw
 * byte order as the tie-break.
 */
#include "tools/ProcessKill.h"

#include <algorithm>

namespace ProcessKill {

AnsiString upperAscii(std::string_view text)
{
    AnsiString upper(text);
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

std::string_view fileNamePart(std::string_view executable)
{
    // Only '/' separates: "/usr/bin/sh" gives "sh", while a text with backslashes and no slash is
    // kept whole.
    const std::size_t slash = executable.rfind('/');
    return slash == std::string_view::npos ? executable : executable.substr(slash + 1);
}

bool matches(std::string_view executable, std::string_view name)
{
    const AnsiString wanted = upperAscii(name);
    // Example: executable "/bin/Foo" and name "foo" match through the file-name part "FOO"; the
    // name "/BIN/FOO" matches through the whole text instead.
    return upperAscii(fileNamePart(executable)) == wanted || upperAscii(executable) == wanted;
}

bool killTask(Platform::Processes &processes, std::string_view name)
{
    const auto snapshot = processes.snapshot();
    if (!snapshot)
        return false;
    bool ended = false;
    for (const Platform::ProcessEntry &entry : *snapshot) {
        // Each matching entry overwrites ended, so a later success hides an earlier failure and a
        // later failure hides an earlier success.
        if (matches(entry.executable, name))
            ended = processes.terminate(entry.id);
    }
    return ended;
}

bool lineBefore(std::string_view a, std::string_view b)
{
    // Folded to lower case, so that '_' and the like come before the letters as in the desktop's lists;
    // compared as unsigned bytes, so Chinese names (lead bytes 0x81 and up) follow the Latin ones.
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
    };
    const auto foldedLess = [&](char x, char y) { return fold(x) < fold(y); };
    const auto byteLess = [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    };
    // The two folded comparisons find the case-insensitive order; only texts equal apart from case
    // reach the byte comparison, where "Abc" comes before "abc" because 'A' is 0x41 and 'a' is
    // 0x61.
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), foldedLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), foldedLess))
        return false;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byteLess);
}

std::vector<AnsiString> listLines(const std::vector<Platform::ProcessEntry> &snapshot)
{
    std::vector<AnsiString> lines;
    lines.reserve(snapshot.size());
    for (const Platform::ProcessEntry &entry : snapshot)
        lines.push_back(entry.executable);
    // stable_sort keeps snapshot order among identical lines, such as several processes of one
    // program.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const AnsiString &a, const AnsiString &b) { return lineBefore(a, b); });
    return lines;
}

} // namespace ProcessKill
