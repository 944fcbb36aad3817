#pragma once

#include <cstdint>
#include <string>

// Running another program and waiting for it, and the environment it would inherit.
namespace Platform {

inline constexpr std::uint32_t INFINITE = 0xFFFFFFFF; // a time-out that never ends

enum class RunOutcome {
    Finished,   // the program ended within the time-out
    TimedOut,   // still running when the time-out ended; it is left to run
    NotStarted, // the command line could not be started
};

class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;

    // The value of an environment variable of the program; empty when it is not set.
    virtual std::string environmentVariable(const std::string &name) = 0;

    // Starts a command line (the program and its arguments, split at blanks, double quotes grouping) with no
    // console or terminal of its own and nothing to read, and waits for it at most timeoutMs milliseconds
    // (INFINITE waits without limit). The command line is not given to a shell: redirections and the like are
    // the started program's business, as with a command interpreter.
    virtual RunOutcome runHidden(const std::string &commandLine, std::uint32_t timeoutMs) = 0;
};

} // namespace Platform
