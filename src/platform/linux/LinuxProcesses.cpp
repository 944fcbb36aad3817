#include "platform/linux/LinuxProcesses.h"

#include "base/AnsiText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <unistd.h>

namespace Platform {

namespace {

// The process number of a /proc entry's name; 0 for entries that are not processes ("self", "net", ...).
std::uint32_t processNumber(const char *name)
{
    std::uint64_t value = 0;
    if (!*name)
        return 0;
    for (const char *c = name; *c; ++c) {
        if (*c < '0' || *c > '9')
            return 0;
        value = value * 10 + std::uint64_t(*c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<std::uint32_t>(value);
}

bool readLink(const std::string &path, std::string &target)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length <= 0)
        return false;
    target.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

bool readFirstLine(const std::string &path, std::string &line)
{
    std::ifstream in(path);
    return in && std::getline(in, line) && !line.empty();
}

} // namespace

LinuxProcesses::LinuxProcesses(std::string procRoot, SignalSender sendSignal)
    : m_procRoot(std::move(procRoot)), m_sendSignal(std::move(sendSignal))
{
    if (!m_sendSignal)
        m_sendSignal = [](int pid, int signal) { return ::kill(pid, signal); };
}

std::string LinuxProcesses::fileNameOfExecutable(std::string_view linkTarget)
{
    constexpr std::string_view deleted = " (deleted)";
    if (linkTarget.size() > deleted.size() && linkTarget.ends_with(deleted))
        linkTarget.remove_suffix(deleted.size());
    const std::size_t slash = linkTarget.rfind('/');
    if (slash != std::string_view::npos)
        linkTarget.remove_prefix(slash + 1);
    return std::string(linkTarget);
}

std::optional<std::vector<ProcessEntry>> LinuxProcesses::snapshot()
{
    DIR *dir = ::opendir(m_procRoot.c_str());
    if (!dir)
        return std::nullopt;
    std::vector<ProcessEntry> entries;
    while (const dirent *entry = ::readdir(dir)) {
        const std::uint32_t id = processNumber(entry->d_name);
        if (id == 0)
            continue;
        const std::string folder = m_procRoot + '/' + entry->d_name;
        std::string name;
        std::string target;
        if (readLink(folder + "/exe", target))
            name = fileNameOfExecutable(target);
        if (name.empty() && !readFirstLine(folder + "/comm", name))
            continue; // gone between the listing and now
        entries.push_back({id, Ansi::fromUtf8(name)});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const ProcessEntry &a, const ProcessEntry &b) { return a.id < b.id; });
    return entries;
}

bool LinuxProcesses::terminate(std::uint32_t id)
{
    // kill(2) reads 0 as our own process group and -1 (0xFFFFFFFF) as every process we may signal; the first
    // process takes the session down with it and ending ourselves is never what the user asked for.
    if (id <= 1 || id > INT_MAX || static_cast<pid_t>(id) == ::getpid())
        return false;
    return m_sendSignal(static_cast<int>(id), SIGKILL) == 0;
}

} // namespace Platform
