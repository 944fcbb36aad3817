#pragma once

#include <functional>
#include <string>
#include <string_view>

// What pressing a hyperlink label opens, decided from its address alone.
namespace UrlTarget {

enum class Kind {
    Nothing,   // no address
    WebPage,   // "http://..." or "https://..." in any case, blanks around allowed: a new browser window
    ShellOpen, // anything with "@" (a mail address): the shell's default verb
    File,      // an existing file: opened with its program
};

// `fileExists` is asked only when the address is neither a web page nor a mail address; it gets the trimmed
// address as written (file names here tell letter case apart), which is also the file the label opens.
Kind classify(std::string_view url, const std::function<bool(const std::string &)> &fileExists);

// The upper-cased address with blanks (bytes <= 32) removed at both ends.
std::string normalized(std::string_view url);

} // namespace UrlTarget
