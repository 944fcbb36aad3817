/*
 * Holds the pattern lines together with a WildcardPattern built from each, in the same order. The
 * lines are read from cleaner.ini through AtomicFile, or written there from the defaults.
 */
#include "tools/JunkPatterns.h"

#include "base/AtomicFile.h"

#include <cerrno>
#include <sys/stat.h>

JunkPatterns::JunkPatterns(std::vector<std::string> lines) : m_lines(std::move(lines))
{
    m_patterns.reserve(m_lines.size());
    for (const std::string &line : m_lines)
        m_patterns.emplace_back(line);
}

const std::vector<std::string> &JunkPatterns::defaults()
{
    static const std::vector<std::string> patterns = {
        "*.tmp", "~*.*",  "*.~*",  "*.?~?", "*.aps", "*.bak",       "*.bk?", "*.bsc", "*.dmp",
        "*.dsm", "*.ilk", "*.pch", "*.rws", "*.sbr", "backup*.wbk", "*.$$$", "*.fts", "*.gid",
    };
    return patterns;
}

// A CR directly followed by LF ends one line, not two. For example, "a\r\nb\n\nc" gives a, b, an
// empty line and c.
std::vector<std::string> JunkPatterns::splitLines(std::string_view content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\r' && content[i] != '\n')
            continue;
        lines.emplace_back(content.substr(start, i - start));
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines.emplace_back(content.substr(start));
    return lines;
}

std::string JunkPatterns::joinLines(const std::vector<std::string> &lines)
{
    std::string content;
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

JunkPatterns JunkPatterns::loadOrCreate(const std::string &nativePath)
{
    // Whatever the file holds is taken as it is, including an empty file, which gives an empty
    // list.
    if (const auto content = AtomicFile::read(nativePath))
        return JunkPatterns(splitLines(*content));
    struct stat info {
    };
    // The defaults are written only when lstat reports ENOENT. Any other failure, such as a
    // permission error, leaves the existing path untouched.
    const bool missing = ::lstat(nativePath.c_str(), &info) != 0 && errno == ENOENT;
    // Not being able to write the file is not reported: the defaults serve this run and the next start tries
    // again.
    if (missing)
        AtomicFile::write(nativePath, joinLines(defaults()));
    return JunkPatterns(defaults());
}
