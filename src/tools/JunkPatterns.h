#pragma once

#include "tools/WildcardPattern.h"

#include <string>
#include <string_view>
#include <vector>

// The junk cleaner's pattern list: the lines of cleaner.ini, one file name pattern a line, used as they are
// (no trimming, no comments; an empty line finds nothing).
class JunkPatterns
{
public:
    JunkPatterns() = default;
    explicit JunkPatterns(std::vector<std::string> lines);

    // The 18 patterns written when the file is missing, in their order.
    static const std::vector<std::string> &defaults();

    // The file's lines: CR, LF or CR LF ends a line; a last line break adds no empty line.
    static std::vector<std::string> splitLines(std::string_view content);
    // Each line followed by CR LF.
    static std::string joinLines(const std::vector<std::string> &lines);

    // The list from the file at nativePath. A missing file is written with the defaults (atomically), which
    // then are the list; a file that exists but cannot be read leaves it alone and the defaults are used, so
    // the cleaner always has its patterns.
    static JunkPatterns loadOrCreate(const std::string &nativePath);

    std::size_t size() const { return m_patterns.size(); }
    const std::vector<std::string> &lines() const { return m_lines; }
    const WildcardPattern &operator[](std::size_t index) const { return m_patterns[index]; }

private:
    std::vector<std::string> m_lines;
    std::vector<WildcardPattern> m_patterns;
};
