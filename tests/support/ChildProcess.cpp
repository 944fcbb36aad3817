/*
 * Runs a program in a forked child and tracks whether the child has been reaped. running() polls
 * with WNOHANG, stop() signals and then polls through waitUntil, and the destructor kills and
 * waits on a child nobody reaped. m_reaped keeps the pid from being waited on twice.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
                           const std::vector<std::string> &environment)
{
    m_pid = ::fork();
    // The parent returns here, and so does a failed fork, which leaves -1 so that running() and
    // stop() do nothing.
    if (m_pid != 0)
        return;
    for (const auto &entry : environment)
        ::putenv(const_cast<char *>(entry.c_str()));
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProcess::running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    int status = 0;
    // waitpid returns the pid only once the child has ended, and that call also reaps it.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_reaped = true;
        return false;
    }
    return true;
}

int ChildProcess::stop(int signal, int timeoutMs)
{
    if (m_pid <= 0 || m_reaped)
        return -1;
    ::kill(m_pid, signal);
    int status = 0;
    const bool ended = waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, timeoutMs);
    if (!ended)
        return -1;
    m_reaped = true;
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
