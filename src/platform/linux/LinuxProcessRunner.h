#pragma once

#include "platform/ProcessRunner.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Starts programs with posix_spawn in a session of their own (no terminal), standard input and output on
// /dev/null, and waits for them through a process file descriptor.
class LinuxProcessRunner : public ProcessRunner
{
public:
    std::string environmentVariable(const std::string &name) override;
    RunOutcome runHidden(const std::string &commandLine, std::uint32_t timeoutMs) override;

    // Splits a command line the way the system's programs split theirs: blanks separate, double quotes group,
    // 2n backslashes before a quote are n backslashes and the quote counts, 2n+1 are n and a literal quote.
    static std::vector<std::string> splitCommandLine(std::string_view commandLine);
};

} // namespace Platform
