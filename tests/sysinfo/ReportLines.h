#pragma once

#include "base/AnsiText.h"

#include <string>
#include <vector>

// Report lines (ANSI) as UTF-8, so expectations read as the window shows them.
inline std::vector<std::string> utf8Lines(const std::vector<AnsiString> &lines)
{
    std::vector<std::string> result;
    for (const AnsiString &line : lines)
        result.push_back(Ansi::toUtf8(line));
    return result;
}
