#include "platform/linux/AutostartFolders.h"

#include "base/AnsiText.h"
#include "base/AtomicFile.h"
#include "platform/linux/AutostartEntry.h"
#include "platform/linux/RegistryHive.h"
#include "platform/linux/XdgConfigFolders.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AutostartFolders {
namespace {

constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kSuffix = ".desktop";

struct FileEntry {
    std::string fileName; // "foo.desktop"
    std::string path;
    std::string name; // ANSI, without ".desktop"
};

// The entry files of one folder, by file name (directory order is no order a user could follow).
std::vector<FileEntry> folderEntries(const std::string &folder)
{
    std::vector<FileEntry> entries;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    while (const dirent *item = ::readdir(dir)) {
        const std::string fileName = item->d_name;
        if (fileName.size() <= kSuffix.size() || !fileName.ends_with(kSuffix))
            continue;
        entries.push_back({fileName, folder + "/" + fileName,
                           Ansi::fromNativePath(fileName.substr(0, fileName.size() - kSuffix.size()))});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry &a, const FileEntry &b) { return a.fileName < b.fileName; });
    return entries;
}

// An entry file read as the desktop reads it; one that is no regular file or cannot be read does not run.
AutostartEntry readEntry(const std::string &path)
{
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const auto text = AtomicFile::read(path);
    return text ? AutostartEntry::parse(*text) : AutostartEntry{};
}

std::string userAutostart()
{
    return XdgConfigFolders::home() + "/autostart";
}

// The system entries that count: the first folder that has a file name wins.
std::vector<FileEntry> systemEntries()
{
    std::vector<FileEntry> entries;
    for (const std::string &folder : systemFolders()) {
        for (FileEntry &entry : folderEntries(folder)) {
            const bool shadowed = std::any_of(entries.begin(), entries.end(), [&](const FileEntry &known) {
                return known.fileName == entry.fileName;
            });
            if (!shadowed)
                entries.push_back(std::move(entry));
        }
    }
    return entries;
}

bool hasFile(const std::vector<FileEntry> &entries, const std::string &fileName)
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const FileEntry &entry) { return entry.fileName == fileName; });
}

struct Listed {
    FileEntry file;
    AutostartEntry entry;
};

std::vector<Listed> runningEntries(Platform::RegistryRoot root)
{
    std::vector<Listed> listed;
    const std::vector<FileEntry> user = folderEntries(userAutostart());
    if (root == Platform::RegistryRoot::CurrentUser) {
        for (const FileEntry &file : user) {
            AutostartEntry entry = readEntry(file.path);
            if (entry.runs())
                listed.push_back({file, std::move(entry)});
        }
        return listed;
    }
    for (const FileEntry &file : systemEntries()) {
        // Any user file of that name decides for it, even one that cannot be read.
        if (hasFile(user, file.fileName))
            continue;
        AutostartEntry entry = readEntry(file.path);
        if (entry.runs())
            listed.push_back({file, std::move(entry)});
    }
    return listed;
}

std::optional<Listed> findRunning(Platform::RegistryRoot root, const std::string &name)
{
    for (Listed &item : runningEntries(root)) {
        if (item.file.name == name)
            return std::move(item);
    }
    return std::nullopt;
}

// Writes a user entry. A link in the user's folder is replaced by a file rather than written through, so
// the file it points to (often a system one) stays as it is.
bool writeUserEntry(const std::string &path, const std::string &content)
{
    if (!XdgConfigFolders::makeFolders(userAutostart(), 0700))
        return false;
    struct stat info {
    };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return AtomicFile::write(path, content);
    // The temporary name does not end in ".desktop", so no desktop ever reads it as an entry.
    const std::string temporary = path + ".lumatrel-new";
    ::unlink(temporary.c_str());
    if (!AtomicFile::write(temporary, content))
        return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string fileNameFor(const std::string &name)
{
    const std::string native = Ansi::toUtf8(name);
    if (native.empty() || native == "." || native == ".." || native.find('/') != std::string::npos ||
        native.find('\0') != std::string::npos)
        return {};
    return native + std::string(kSuffix);
}

} // namespace

std::string userFolder()
{
    return userAutostart();
}

std::vector<std::string> systemFolders()
{
    std::vector<std::string> folders;
    for (const std::string &dir : XdgConfigFolders::dirs())
        folders.push_back(dir + "/autostart");
    return folders;
}

bool isRunKey(const std::string &path)
{
    return RegistryHive::sameName(RegistryHive::normalizedPath(path), kRunKey);
}

std::vector<std::string> valueNames(Platform::RegistryRoot root)
{
    std::vector<std::string> names;
    for (const Listed &item : runningEntries(root))
        names.push_back(item.file.name);
    return names;
}

std::optional<std::string> command(Platform::RegistryRoot root, const std::string &name)
{
    const auto item = findRunning(root, name);
    if (!item)
        return std::nullopt;
    return Ansi::fromUtf8(*item->entry.exec);
}

bool remove(Platform::RegistryRoot root, const std::string &name)
{
    const auto item = findRunning(root, name);
    if (!item)
        return false;
    const std::vector<FileEntry> system = systemEntries();
    if (root == Platform::RegistryRoot::CurrentUser) {
        if (!hasFile(system, item->file.fileName))
            return ::unlink(item->file.path.c_str()) == 0;
        // Removing it would bring the system entry of its name back to life.
        const auto text = AtomicFile::read(item->file.path);
        return text && writeUserEntry(item->file.path, AutostartEntry::withKey(*text, "Hidden", "true"));
    }
    // A system entry is switched off for this user only, as the desktop's session settings do: by a user
    // entry of its name that says Hidden=true.
    const auto text = AtomicFile::read(item->file.path);
    if (!text)
        return false;
    return writeUserEntry(userAutostart() + "/" + item->file.fileName,
                          AutostartEntry::withKey(*text, "Hidden", "true"));
}

bool setCommand(Platform::RegistryRoot root, const std::string &name, const std::string &command)
{
    if (root != Platform::RegistryRoot::CurrentUser)
        return false;
    const std::string fileName = fileNameFor(name);
    if (fileName.empty() || command.find_first_of("\r\n") != std::string::npos)
        return false;
    const std::string path = userAutostart() + "/" + fileName;
    const std::string exec = Ansi::toUtf8(command);
    struct stat info {
    };
    std::string text;
    if (::lstat(path.c_str(), &info) == 0) {
        const auto existing = AtomicFile::read(path);
        if (!existing)
            return false;
        text = AutostartEntry::withKey(AutostartEntry::withKey(*existing, "Exec", exec), "Hidden", "false");
    } else {
        text = "[Desktop Entry]\nType=Application\nName=" + Ansi::toUtf8(name) + "\nExec=" + exec + "\n";
    }
    return writeUserEntry(path, text);
}

} // namespace AutostartFolders
