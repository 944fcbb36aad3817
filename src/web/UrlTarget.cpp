#include "web/UrlTarget.h"

#include "base/AnsiText.h"

namespace UrlTarget {

std::string normalized(std::string_view url)
{
    std::string s = Ansi::trim(url);
    for (std::size_t pos = 0; pos < s.size(); pos += Ansi::charLength(s, pos)) {
        if (s[pos] >= 'a' && s[pos] <= 'z')
            s[pos] = static_cast<char>(s[pos] - 'a' + 'A');
    }
    return s;
}

Kind classify(std::string_view url, const std::function<bool(const std::string &)> &fileExists)
{
    const std::string s = normalized(url);
    if (s.empty())
        return Kind::Nothing;
    // Today's web pages are mostly https; the label treats them as the web pages they are.
    if (s.starts_with("HTTP://") || s.starts_with("HTTPS://"))
        return Kind::WebPage;
    if (s.find('@') != std::string::npos)
        return Kind::ShellOpen;
    if (fileExists && fileExists(Ansi::trim(url)))
        return Kind::File;
    return Kind::Nothing;
}

} // namespace UrlTarget
