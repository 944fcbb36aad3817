#pragma once

#include "base/AnsiText.h"
#include "platform/Processes.h"

#include <string_view>
#include <vector>

// Ending processes by the name the process list shows, and the order of that list.
namespace ProcessKill {

// ASCII letters a-z as A-Z, every other byte (Chinese ones too) unchanged.
AnsiString upperAscii(std::string_view text);

// The file-name part of an executable text: what follows its last '/', all of it when there is none.
std::string_view fileNamePart(std::string_view executable);

// Whether a process of that executable text answers to the name: its file-name part or else the whole text
// equal to the name, letter case aside.
bool matches(std::string_view executable, std::string_view name);

// Ends every process of a fresh snapshot that answers to the name, not only the first. True when the last
// termination succeeded; false when none did or nothing matched.
bool killTask(Platform::Processes &processes, std::string_view name);

// Whether line a comes before line b in the process list: alphabetical with letter case ignored (punctuation
// first, Chinese names last), byte order
// between lines that differ only in case.
bool lineBefore(std::string_view a, std::string_view b);

// The process list of a snapshot: one line per process, sorted by lineBefore.
std::vector<AnsiString> listLines(const std::vector<Platform::ProcessEntry> &snapshot);

} // namespace ProcessKill
