#pragma once

#include <string>
#include <vector>

// The program's own options, read before any window or display is touched: --help and --version answer on
// the terminal and end the program. Everything else is left to Qt (-display, -platform, ...).
namespace CommandLine {

enum class Action { Run, Help, Version };

struct Result {
    Action action = Action::Run;
    std::string text; // what to print for Help and Version
};

// `arguments` without the program's name.
Result parse(const std::vector<std::string> &arguments);

} // namespace CommandLine
