#pragma once

#include <string>
#include <sys/types.h>

// An Xvfb of the test's own on a free display number, stopped when the object goes. The x11 tests never
// depend on the machine's desktop.
class XvfbServer
{
public:
    explicit XvfbServer(const std::string &screen = "1280x1024x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // ":N"
    const std::string &display() const { return m_display; }
    bool running() const { return m_pid > 0 && !m_display.empty(); }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// Runs a command line with /bin/sh and returns what it printed on standard output (the DISPLAY of the
// environment is used as it stands).
std::string runCommand(const std::string &commandLine, int *exitCode = nullptr);
