/*
 * Runs a command line with no terminal and waits for it a bounded time. runHidden splits the line
 * with splitCommandLine and spawns it through posix_spawnp's PATH search. The standard streams go
 * to /dev/null, the child gets a new session, and signals are reset. waitFor then watches a
 * process file descriptor, or polls waitpid when none can be opened. A child still running at the
 * deadline is left alive and reaped by a detached thread.
 */
#include "platform/linux/LinuxProcessRunner.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace Platform {

namespace {

int openProcessFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A process file descriptor becomes readable once the process ends; any failure (-1) sends
    // waitFor to its polling loop.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

bool reaped(pid_t pid)
{
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    // ECHILD counts as ended: the child was already collected or is not ours, so waiting on it
    // longer could never end it.
    return r == pid || (r < 0 && errno == ECHILD);
}

// Waits until the child ends or the time is up; true when it ended (and has been reaped).
bool waitFor(pid_t pid, std::uint32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const bool forever = timeoutMs == INFINITE;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto remaining = [&]() -> int {
        if (forever)
            return -1;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
    };

    const int pidfd = openProcessFd(pid);
    if (pidfd >= 0) {
        for (;;) {
            pollfd p{pidfd, POLLIN, 0};
            const int left = remaining();
            const int r = poll(&p, 1, left);
            // Stops when the descriptor is readable, or when a zero-time poll at the deadline
            // finds nothing; a poll that returns early with time left goes round again.
            if (r > 0 || (r == 0 && left == 0 && !forever))
                break;
            if (r < 0 && errno != EINTR)
                break;
        }
        ::close(pidfd);
        // The answer comes from a non-blocking reap, so a timeout gives false with the child still
        // running.
        return reaped(pid);
    }

    // Kernels before 5.3: look every few milliseconds.
    for (;;) {
        if (reaped(pid))
            return true;
        const int left = remaining();
        if (left == 0)
            return false;
        // Sleeps 5 ms at most, less when the deadline is nearer: 3 ms left sleeps 3.
        std::this_thread::sleep_for(std::chrono::milliseconds(left < 0 ? 5 : std::min(left, 5)));
    }
}

} // namespace

std::string LinuxProcessRunner::environmentVariable(const std::string &name)
{
    const char *value = std::getenv(name.c_str());
    // An unset variable and an empty one both give an empty string.
    return value ? std::string(value) : std::string();
}

std::vector<std::string> LinuxProcessRunner::splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < commandLine.size()) {
        const char c = commandLine[i];
        if (c == '\\') {
            std::size_t backslashes = 0;
            // A run of backslashes is counted first. Before a quote, 4 give 2 and the quote still
            // toggles quoting, while 3 give 1 plus a literal quote; elsewhere all of them stay.
            while (i < commandLine.size() && commandLine[i] == '\\') {
                ++backslashes;
                ++i;
            }
            inArgument = true;
            if (i < commandLine.size() && commandLine[i] == '"') {
                current.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(backslashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            // A quote starts an argument even when nothing follows it, so "" yields one empty
            // argument.
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                args.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
        ++i;
    }
    if (inArgument)
        args.push_back(std::move(current));
    return args;
}

RunOutcome LinuxProcessRunner::runHidden(const std::string &commandLine, std::uint32_t timeoutMs)
{
    const std::vector<std::string> args = splitCommandLine(commandLine);
    if (args.empty())
        return RunOutcome::NotStarted;
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    // A session of its own: no terminal, and a process group apart from ours.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return RunOutcome::NotStarted;

    // On timeout the child is not signalled; the thread below blocks until it ends so that it does
    // not remain a zombie.
    if (waitFor(pid, timeoutMs))
        return RunOutcome::Finished;
    // Left to run; someone must still collect it when it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return RunOutcome::TimedOut;
}

} // namespace Platform
