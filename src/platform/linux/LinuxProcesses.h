#pragma once

#include "platform/Processes.h"

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// The processes of /proc, each named by its program's file name (the target of /proc/PID/exe, or the short
// name in /proc/PID/comm when that link cannot be read: other users' processes, kernel threads), ended with
// SIGKILL.
class LinuxProcesses : public Processes
{
public:
    // How a signal is sent (kill(2) unless a test watches).
    using SignalSender = std::function<int(int pid, int signal)>;

    explicit LinuxProcesses(std::string procRoot = "/proc", SignalSender sendSignal = {});

    std::optional<std::vector<ProcessEntry>> snapshot() override;
    bool terminate(std::uint32_t id) override;

    // The file name part of the target of an exe link, without the " (deleted)" the kernel adds once the file
    // is gone.
    static std::string fileNameOfExecutable(std::string_view linkTarget);

private:
    std::string m_procRoot;
    SignalSender m_sendSignal;
};

} // namespace Platform
