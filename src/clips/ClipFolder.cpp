/*
 * Reads a folder and splits or joins clip text. list keeps the regular files whose names pass the
 * mask and are not hidden, then orders them by a case-folded ANSI key. splitLines and joinLines
 * convert between a clip's text and its lines, so a text that is split and joined again always
 * ends in CR LF.
 */
#include "clips/ClipFolder.h"

#include "base/Wildcard.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace ClipFolder {
namespace {

char foldCase(char c)
{
    // Only ASCII letters are folded; bytes of multibyte characters pass through unchanged, so
    // Chinese names keep their code order.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string sortKey(const std::string &nativeName)
{
    // The key is the name converted to ANSI, so names sort by their ANSI codes rather than their
    // native bytes.
    std::string key = Ansi::fromUtf8(nativeName);
    std::transform(key.begin(), key.end(), key.begin(), foldCase);
    return key;
}

} // namespace

bool matchesMask(std::string_view name, std::string_view mask)
{
    return Wildcard::matchesFileName(mask, name);
}

bool isHidden(std::string_view name)
{
    if (name.empty() || name.front() != '.')
        return false;
    // Only the exact name ".txt" escapes, since four bytes leave room for nothing else; ".TXT"
    // passes too because the mask ignores case.
    return !(name.size() == 4 && matchesMask(name, ".txt"));
}

std::vector<std::string> list(const std::string &nativeFolder, std::string_view mask)
{
    std::vector<std::string> names;
    // The unique_ptr closes the folder on every return, including the early one.
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(nativeFolder.c_str()), ::closedir);
    if (!dir)
        return names;
    std::string folder = nativeFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || isHidden(name) || !matchesMask(name, mask))
            continue;
        struct stat info {
        };
        // lstat does not follow links, so a link to a regular file fails S_ISREG and is left out,
        // as are names that vanished after readdir.
        if (::lstat((folder + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        names.push_back(name);
    }
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string &name : names)
        keyed.emplace_back(sortKey(name), std::move(name));
    // Pairs sort by key first, so "B" and "b" sit together, and equal keys fall back to the native
    // name for a fixed order.
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto &[key, name] : keyed)
        names.push_back(std::move(name));
    return names;
}

std::vector<AnsiString> splitLines(std::string_view text)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        // Example: "a\r\nb\n\nc" gives "a", "b", "" and "c"; the CR LF pair is skipped as one
        // break.
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes a last line; an empty text gives no lines.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

AnsiString joinLines(const std::vector<AnsiString> &lines)
{
    AnsiString text;
    std::size_t size = 0;
    for (const AnsiString &line : lines)
        size += line.size() + 2;
    // Each line needs its own length plus two bytes for CR LF.
    text.reserve(size);
    for (const AnsiString &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace ClipFolder
