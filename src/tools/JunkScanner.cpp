#include "tools/JunkScanner.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Entry {
    std::uint32_t offset; // of the name in the folder's name store
    std::uint32_t length;
    std::uint8_t type; // DT_* as the folder listing gives it
};

// A file of this folder whose name matched a pattern, with what fstatat said once it was asked.
struct Candidate {
    std::uint32_t entry;
    bool asked = false;
    bool listed = false;
    struct stat info {
    };
};

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr unsigned kStopCheckEvery = 4096;

} // namespace

JunkScanner::JunkScanner(const JunkPatterns &patterns, Sink &sink, const std::atomic<bool> &stop)
    : m_patterns(patterns), m_sink(sink), m_stop(stop), m_buffer(kBufferSize)
{}

JunkScanner::~JunkScanner() = default;

void JunkScanner::checkStop() const
{
    if (m_stop.load(std::memory_order_relaxed))
        throw Stopped{};
}

void JunkScanner::scanDrive(const std::string &root)
{
    if (m_stop.load(std::memory_order_relaxed))
        return;
    FileDescriptor fd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {
    };
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
        return;
    m_driveDevice = info.st_dev;
    m_frames.clear();
    m_frames.push_back({root, info.st_dev, info.st_ino, -1});
    try {
        scanFolder(fd.get(), root);
    } catch (const Stopped &) {
        // The stop request unwinds the whole walk at once.
    }
    m_frames.clear();
}

std::uint32_t JunkScanner::reportFolders()
{
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        Frame &frame = m_frames[i];
        if (frame.index >= 0)
            continue;
        frame.index = m_nextFolder++;
        m_sink.folderAdded({i == 0 ? -1 : m_frames[i - 1].index, frame.name, frame.device, frame.inode});
    }
    return static_cast<std::uint32_t>(m_frames.back().index);
}

void JunkScanner::scanFolder(int fd, const std::string &path)
{
    checkStop();
    m_sink.folderEntered(path);
    const std::string prefix = path.ends_with('/') ? path : path + '/';

    // The whole listing first: one pass over the folder serves every pattern.
    std::string names;
    std::vector<Entry> entries;
    for (;;) {
        checkStop();
        const ssize_t got = ::getdents64(fd, m_buffer.data(), m_buffer.size());
        if (got <= 0)
            break; // the end, or a folder that cannot be read further: what was read counts
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(m_buffer.data() + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            entries.push_back({static_cast<std::uint32_t>(names.size()),
                               static_cast<std::uint32_t>(name.size()), entry->d_type});
            names.append(name);
        }
    }
    const auto nameOf = [&names](const Entry &entry) {
        return std::string_view(names).substr(entry.offset, entry.length);
    };

    // Sorting checks the stop request now and then, so a huge folder cannot hold a stop up.
    unsigned comparisons = 0;
    const auto byName = [&](std::string_view a, std::string_view b) {
        if (++comparisons % kStopCheckEvery == 0)
            checkStop();
        return a < b;
    };

    std::vector<Candidate> candidates;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> matches; // (pattern, candidate)
    std::vector<std::uint32_t> folders;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        if (i % kStopCheckEvery == 0)
            checkStop();
        Entry &entry = entries[i];
        if (entry.type == DT_UNKNOWN) {
            // Some file systems leave the type to a stat of the entry.
            struct stat info {
            };
            const std::string name(nameOf(entry));
            if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            entry.type = S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
        }
        if (entry.type == DT_DIR) {
            folders.push_back(i);
            continue;
        }
        const std::string_view name = nameOf(entry);
        bool candidate = false;
        for (std::uint32_t p = 0; p < m_patterns.size(); ++p) {
            if (!m_patterns[p].matches(name))
                continue;
            if (!candidate)
                candidates.push_back({i});
            candidate = true;
            matches.emplace_back(p, static_cast<std::uint32_t>(candidates.size() - 1));
        }
    }

    std::sort(matches.begin(), matches.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return byName(nameOf(entries[candidates[a.second].entry]),
                      nameOf(entries[candidates[b.second].entry]));
    });
    std::string nameText;
    for (const auto &[pattern, index] : matches) {
        checkStop();
        Candidate &candidate = candidates[index];
        const std::string_view name = nameOf(entries[candidate.entry]);
        if (!candidate.asked) {
            // The size of a hit alone is asked for; a name gone meanwhile, or one that turned into a folder,
            // is no hit.
            candidate.asked = true;
            nameText.assign(name);
            candidate.listed = ::fstatat(fd, nameText.c_str(), &candidate.info, AT_SYMLINK_NOFOLLOW) == 0 &&
                               !S_ISDIR(candidate.info.st_mode);
        }
        if (!candidate.listed)
            continue;
        Hit hit;
        hit.folder = reportFolders();
        hit.name.assign(name);
        hit.size = S_ISREG(candidate.info.st_mode) ? static_cast<std::uint64_t>(candidate.info.st_size) : 0;
        hit.device = candidate.info.st_dev;
        hit.inode = candidate.info.st_ino;
        hit.type = candidate.info.st_mode & S_IFMT;
        hit.pattern = pattern;
        m_sink.hitFound(hit);
    }

    std::sort(folders.begin(), folders.end(), [&](std::uint32_t a, std::uint32_t b) {
        return byName(nameOf(entries[a]), nameOf(entries[b]));
    });
    for (const std::uint32_t index : folders) {
        checkStop();
        const std::string name(nameOf(entries[index]));
        // O_NOFOLLOW: a link is never entered, even one that turned into a link since the listing.
        FileDescriptor child(::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {
        };
        if (child.get() < 0 || ::fstat(child.get(), &info) != 0 || info.st_dev != m_driveDevice)
            continue; // unreadable folders yield nothing, and a mount point belongs to another drive
        m_frames.push_back({name, info.st_dev, info.st_ino, -1});
        scanFolder(child.get(), prefix + name);
        m_frames.pop_back();
    }
}
