#pragma once

#include "platform/ProcessRunner.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Records the command lines it is asked to run; `onRun` plays the started program (by default it never
// starts).
class FakeProcessRunner : public Platform::ProcessRunner
{
public:
    std::map<std::string, std::string> environment;
    std::function<Platform::RunOutcome(const std::string &commandLine)> onRun;
    std::vector<std::string> commandLines;
    std::vector<std::uint32_t> timeouts;

    std::string environmentVariable(const std::string &name) override
    {
        const auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    }
    Platform::RunOutcome runHidden(const std::string &commandLine, std::uint32_t timeoutMs) override
    {
        commandLines.push_back(commandLine);
        timeouts.push_back(timeoutMs);
        return onRun ? onRun(commandLine) : Platform::RunOutcome::NotStarted;
    }
};
