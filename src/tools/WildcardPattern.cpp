#include "tools/WildcardPattern.h"

#include <algorithm>

namespace {

constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the character starting at pos: the byte and the UTF-8 continuation bytes after it.
std::size_t charEnd(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    return end;
}

bool equalsFolded(std::string_view loweredText, std::string_view name)
{
    if (loweredText.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (loweredText[i] != lowerAscii(name[i]))
            return false;
    }
    return true;
}

} // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) : m_text(pattern), m_lowered(lowered(pattern))
{
    const std::string_view p = m_lowered;
    const bool wild = p.find_first_of("*?") != std::string_view::npos;
    const std::string_view tail = p.empty() ? p : p.substr(1);
    if (p.empty()) {
        // An empty name never exists, so an empty pattern finds nothing.
        m_kind = Kind::Nothing;
    } else if (!wild) {
        m_kind = Kind::Exact;
        m_literal = m_lowered;
    } else if (p.front() == '*' && !tail.empty() && tail.find_first_of("*?") == std::string_view::npos &&
               !isContinuation(tail.front())) {
        // "*.tmp": a literal end. The star stops on every byte that starts a character, and the literal's
        // first byte does, so comparing the name's tail is the same as the general walk.
        m_kind = Kind::Suffix;
        m_literal = std::string(tail);
    }
    m_extOptional = p.size() >= 2 && p.ends_with(".*");
    if (m_extOptional)
        m_withoutExt = std::string(p.substr(0, p.size() - 2));
}

bool WildcardPattern::matchGeneral(std::string_view p, std::string_view n)
{
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            ni = charEnd(n, ni);
        } else if (pi < p.size() && p[pi] == lowerAscii(n[ni])) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP;
            ni = starN = charEnd(n, starN);
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool WildcardPattern::matches(std::string_view name) const
{
    switch (m_kind) {
    case Kind::Nothing:
        return false;
    case Kind::Exact:
        if (equalsFolded(m_literal, name))
            return true;
        break;
    case Kind::Suffix:
        if (name.size() >= m_literal.size() &&
            equalsFolded(m_literal, name.substr(name.size() - m_literal.size())))
            return true;
        break;
    case Kind::General:
        if (matchGeneral(m_lowered, name))
            return true;
        break;
    }
    return m_extOptional && matchGeneral(m_withoutExt, name);
}
