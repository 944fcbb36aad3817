#include "tools/WildcardPattern.h"

#include "base/Wildcard.h"

#include <algorithm>

namespace {

using Wildcard::isContinuation;
using Wildcard::lowerAscii;

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
    return result;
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
        if (Wildcard::matches(m_lowered, name))
            return true;
        break;
    }
    return m_extOptional && Wildcard::matches(m_withoutExt, name);
}
