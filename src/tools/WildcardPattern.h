#pragma once

#include <string>
#include <string_view>

// A file name pattern compiled once and tested against many names: '*' any run of characters, '?' one
// character (a whole UTF-8 sequence), ASCII letters in either case, and a pattern ending in ".*" also takes
// names without that extension, exactly as the drives service's directory search matches.
class WildcardPattern
{
public:
    explicit WildcardPattern(std::string_view pattern);

    bool matches(std::string_view name) const;

    const std::string &text() const { return m_text; }

private:
    enum class Kind { Nothing, Exact, Suffix, General };

    std::string m_text;
    std::string m_lowered;    // the pattern with ASCII letters lower-cased
    std::string m_literal;    // Exact: the whole name; Suffix: what follows the leading '*'
    std::string m_withoutExt; // for a pattern ending in ".*": the pattern before it, lowered
    Kind m_kind = Kind::General;
    bool m_extOptional = false;
};
