#pragma once

#include "base/AnsiText.h"

#include <string>
#include <string_view>
#include <vector>

// The clip manager's view of the clip folder: which files it lists, and a clip's text as lines.
namespace ClipFolder {

// A file name against a mask of '*' and '?' as the system's directory search matches them
// (Wildcard::matchesFileName): letters without regard to case ("*.TXT" takes "a.txt"), '?' one whole
// character, "*.*" every name.
bool matchesMask(std::string_view name, std::string_view mask);

// A hidden file is one whose name begins with a dot, except ".txt": that is the clip of an empty clip name,
// written by the program itself, so it stays reachable.
bool isHidden(std::string_view name);

// The names (native, without folder) of the regular files of a folder that match the mask and are not hidden,
// sorted alphabetically without regard to case (Chinese names in the order of their GB18030 codes, which is
// pinyin order for the common characters). Folders, links, devices and the like are left out; a folder that
// cannot be read gives no names.
std::vector<std::string> list(const std::string &nativeFolder, std::string_view mask);

// A text split into lines at CR LF, at a lone CR and at a lone LF; a break at the very end adds no empty
// line.
std::vector<AnsiString> splitLines(std::string_view text);

// Every line followed by CR LF.
AnsiString joinLines(const std::vector<AnsiString> &lines);

} // namespace ClipFolder
