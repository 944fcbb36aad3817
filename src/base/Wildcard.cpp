#include "base/Wildcard.h"

namespace Wildcard {
namespace {

// The end of the character starting at pos: the byte and the UTF-8 continuation bytes after it.
std::size_t charEnd(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    return end;
}

} // namespace

bool matches(std::string_view pattern, std::string_view name)
{
    // One backtrack point, the last '*': a later star only ever needs to cover more of the name.
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (ni < name.size()) {
        if (pi < pattern.size() && pattern[pi] == '*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < pattern.size() && pattern[pi] == '?') {
            ++pi;
            ni = charEnd(name, ni);
        } else if (pi < pattern.size() && lowerAscii(pattern[pi]) == lowerAscii(name[ni])) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP;
            ni = starN = charEnd(name, starN);
        } else {
            return false;
        }
    }
    while (pi < pattern.size() && pattern[pi] == '*')
        ++pi;
    return pi == pattern.size();
}

bool matchesFileName(std::string_view pattern, std::string_view name)
{
    if (matches(pattern, name))
        return true;
    return pattern.size() >= 2 && pattern.ends_with(".*") &&
           matches(pattern.substr(0, pattern.size() - 2), name);
}

} // namespace Wildcard
