#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A program a test starts and owns: killed (SIGKILL) when the object goes unless it already ended.
class ChildProcess
{
public:
    // Starts `program` with `arguments`; `environment` entries ("NAME=value") are added to the test's own.
    ChildProcess(const std::string &program, const std::vector<std::string> &arguments = {},
                 const std::vector<std::string> &environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // Sends a signal, then waits up to `timeoutMs` for the end; the exit status, or -1 when it did not end
    // normally in time.
    int stop(int signal, int timeoutMs = 10000);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// Polls `condition` every 20 ms until it holds or `timeoutMs` passed; returns its last value.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 10000);

#include "support/ChildProcess.inl"
