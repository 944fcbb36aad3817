#include "platform/linux/LinuxRegistry.h"

#include "base/AnsiText.h"
#include "base/AppError.h"
#include "base/AtomicFile.h"
#include "platform/linux/AutostartFolders.h"
#include "platform/linux/RegistryHive.h"
#include "platform/linux/XdgConfigFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Platform::RegistryRoot;
using Platform::RegistryValue;

namespace {

constexpr const char *kDamagedHive = "注册表文件 %s 已损坏，程序不会改写它";

std::string_view rootName(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string folderOf(const std::string &path)
{
    return path.substr(0, path.find_last_of('/'));
}

struct LoadedHive {
    enum class State { Missing, Parsed, Unreadable, Damaged };
    State state = State::Missing;
    RegistryHive hive;
};

LoadedHive load(RegistryRoot root)
{
    const std::string path = LinuxRegistry::hivePath(root);
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0)
        return {};
    const auto text = AtomicFile::read(path);
    if (!text)
        return {LoadedHive::State::Unreadable, {}};
    auto hive = RegistryHive::parse(*text, rootName(root));
    if (!hive)
        return {LoadedHive::State::Damaged, {}};
    return {LoadedHive::State::Parsed, std::move(*hive)};
}

bool mayChange(const std::string &path, int mode)
{
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // root passes every permission check; a file without any write bit was made read-only on purpose.
    if (::geteuid() == 0)
        return S_ISDIR(info.st_mode) || (info.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Whether this user may replace the hive file: the file itself and its folder (the new content is renamed
// into it), or, for a hive not made yet, the nearest folder that exists.
bool mayWriteHive(const std::string &path)
{
    struct stat info {
    };
    if (::stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) && mayChange(path, W_OK) && mayChange(folderOf(path), W_OK | X_OK);
    std::string folder = folderOf(path);
    while (!folder.empty()) {
        if (::stat(folder.c_str(), &info) == 0)
            return S_ISDIR(info.st_mode) && mayChange(folder, W_OK | X_OK);
        folder = folderOf(folder);
    }
    return false;
}

bool save(RegistryRoot root, const RegistryHive &hive)
{
    const std::string path = LinuxRegistry::hivePath(root);
    const auto text = hive.toText(rootName(root));
    if (!text)
        return false;
    const unsigned mode = root == RegistryRoot::CurrentUser ? 0700 : 0755;
    return XdgConfigFolders::makeFolders(folderOf(path), mode) && AtomicFile::write(path, *text);
}

// The hive when it may be changed: read and understood (or not there yet) and writable.
std::optional<RegistryHive> writableHive(RegistryRoot root)
{
    LoadedHive loaded = load(root);
    if (loaded.state != LoadedHive::State::Parsed && loaded.state != LoadedHive::State::Missing)
        return std::nullopt;
    if (!mayWriteHive(LinuxRegistry::hivePath(root)))
        return std::nullopt;
    return std::move(loaded.hive);
}

// Other running copies of the program change the same hive: one change at a time, each on the latest
// content. The lock is on the folder, as the file itself is replaced by every write.
class HiveLock
{
public:
    explicit HiveLock(RegistryRoot root)
        : m_fd(::open(folderOf(LinuxRegistry::hivePath(root)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~HiveLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HiveLock(const HiveLock &) = delete;
    HiveLock &operator=(const HiveLock &) = delete;

private:
    int m_fd;
};

} // namespace

std::string LinuxRegistry::hivePath(RegistryRoot root)
{
    if (root == RegistryRoot::CurrentUser)
        return XdgConfigFolders::home() + "/lumatrel/user.reg";
    return XdgConfigFolders::dirs().front() + "/lumatrel/machine.reg";
}

void LinuxRegistry::reportDamage(const std::string &path)
{
    if (!m_reported.insert(path).second)
        return;
    throw AppError(formatMessage(kDamagedHive, path));
}

bool LinuxRegistry::openKey(RegistryRoot root, const std::string &path, bool create)
{
    // Every user may switch entries off in the autostart views: that only writes the user's own entries.
    if (AutostartFolders::isRunKey(path))
        return true;
    LoadedHive loaded = load(root);
    if (loaded.state == LoadedHive::State::Damaged)
        reportDamage(hivePath(root));
    else
        m_reported.erase(hivePath(root)); // mended: a later damage is news again
    if (loaded.state == LoadedHive::State::Unreadable || loaded.state == LoadedHive::State::Damaged)
        return false;
    if (!mayWriteHive(hivePath(root)))
        return false;
    if (loaded.hive.hasKey(path))
        return true;
    if (!create)
        return false;
    HiveLock lock(root);
    auto hive = writableHive(root);
    if (!hive)
        return false;
    if (hive->addKey(path))
        return save(root, *hive);
    return true;
}

std::vector<std::string> LinuxRegistry::valueNames(RegistryRoot root, const std::string &path)
{
    if (AutostartFolders::isRunKey(path))
        return AutostartFolders::valueNames(root);
    const LoadedHive loaded = load(root);
    return loaded.hive.valueNames(path);
}

std::optional<RegistryValue> LinuxRegistry::value(RegistryRoot root, const std::string &path,
                                                  const std::string &name)
{
    if (AutostartFolders::isRunKey(path)) {
        const auto command = AutostartFolders::command(root, name);
        if (!command)
            return std::nullopt;
        return RegistryValue::text(*command);
    }
    return load(root).hive.value(path, name);
}

bool LinuxRegistry::setValue(RegistryRoot root, const std::string &path, const std::string &name,
                             const RegistryValue &value)
{
    if (AutostartFolders::isRunKey(path)) {
        if (value.type != Platform::RegistryValueType::String &&
            value.type != Platform::RegistryValueType::ExpandableString)
            return false;
        return AutostartFolders::setCommand(root, name, value.data.substr(0, value.data.find('\0')));
    }
    HiveLock lock(root);
    auto hive = writableHive(root);
    if (!hive || !hive->setValue(path, name, value))
        return false;
    return save(root, *hive);
}

bool LinuxRegistry::deleteValue(RegistryRoot root, const std::string &path, const std::string &name)
{
    if (AutostartFolders::isRunKey(path))
        return AutostartFolders::remove(root, name);
    HiveLock lock(root);
    auto hive = writableHive(root);
    if (!hive || !hive->deleteValue(path, name))
        return false;
    return save(root, *hive);
}
