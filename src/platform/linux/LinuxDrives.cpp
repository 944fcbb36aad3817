/*
 * Maps drive letters C: to Z: onto what is mounted, and answers the volume, free-space and file
 * questions asked about them. drives reads the mount table in mountinfo form through
 * parseMountInfo and builds slots: whatever is on "/" as C:, then each other mount of a /dev
 * device once per device number, then optical drives with no disc, cut off at Z:. slot and every
 * method taking a letter rebuild that list on each call, so letters follow the mounts of the
 * moment. Volume names and serials come from udev's /dev/disk links, or failing those from the
 * file system header read by volumeFromSuperblock. The rest wraps POSIX file calls on native
 * paths.
 */
#include "platform/linux/LinuxDrives.h"

#include "base/Wildcard.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Empty when the file is missing, which no caller's comparison matches.
std::string firstLine(const fs::path &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The mount table writes blanks and a few other bytes as a backslash and three octal digits:
// "/media/My\040Disk" becomes "/media/My Disk". A backslash without three octal digits after it is
// kept as it is.
std::string unescapeOctal(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            result +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

// "\x20" in udev's link names.
std::string unescapeHex(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            result += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Bytes 53 EF give 0xEF53. None of these readers checks bounds; the callers check the size with
// hasRoom first.
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Big-endian: bytes 12 34 56 78 give 0x12345678.
    return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

bool bytesAre(std::span<const std::uint8_t> b, std::size_t at, std::string_view text)
{
    // Unlike the readers above, this checks the size itself and is false when the text would run
    // past the end.
    return b.size() >= at + text.size() && std::equal(text.begin(), text.end(), b.begin() + at);
}

// A fixed-width text field: up to its first NUL, without trailing blanks.
std::string fieldText(std::span<const std::uint8_t> b, std::size_t at, std::size_t width)
{
    // The caller must make sure that at + width lies within b. Example: "DATA\0\0..." gives
    // "DATA", and "NO NAME    " gives "NO NAME".
    std::string text(b.begin() + at, b.begin() + at + width);
    text.resize(std::min(text.find('\0'), text.size()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool isDevicePath(const std::string &source)
{
    // "/dev/sda1" counts, while "/dev/loop0", "tmpfs" and "overlay" do not.
    return source.rfind("/dev/", 0) == 0 && source.rfind("/dev/loop", 0) != 0;
}

} // namespace

LinuxDrives::LinuxDrives(std::string mountInfo, std::string sysRoot, std::string devRoot)
    : m_mountInfo(std::move(mountInfo)), m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot))
{}

std::vector<LinuxDrives::Mount> LinuxDrives::parseMountInfo(std::string_view text)
{
    std::vector<Mount> mounts;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, word;
        // Fields: mount id, parent id, major:minor, root within the file system, mount point;
        // lines missing any of them are skipped.
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        // A varying number of optional fields comes before the "-" separator; after it come the
        // file system type and the source.
        while (fields >> word && word != "-") {
        }
        Mount mount;
        if (!(fields >> mount.fsType >> mount.source))
            continue;
        const std::size_t colon = device.find(':');
        if (colon == std::string::npos)
            continue;
        // strtoul stops at the colon, so "8:1" gives major 8 here and minor 1 from the text after
        // the colon.
        mount.major = static_cast<unsigned>(std::strtoul(device.c_str(), nullptr, 10));
        mount.minor = static_cast<unsigned>(std::strtoul(device.c_str() + colon + 1, nullptr, 10));
        mount.mountPoint = unescapeOctal(mountPoint);
        mount.source = unescapeOctal(mount.source);
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

std::string LinuxDrives::diskOf(unsigned major, unsigned minor, bool &found)
{
    std::error_code error;
    // sysfs links each major:minor to its device folder; a number with no block device behind it,
    // such as a virtual file system's, does not resolve, so found is false.
    const fs::path link =
        fs::path(m_sysRoot) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor));
    fs::path device = fs::canonical(link, error);
    found = !error;
    if (error)
        return {};
    // A partition is mapped to its disk, so 8:1 resolves to .../sda/sda1 and gives "sda".
    if (fs::exists(device / "partition", error))
        device = device.parent_path();
    return device.filename().string();
}

std::vector<LinuxDrives::Slot> LinuxDrives::drives()
{
    std::ifstream in(m_mountInfo);
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<Mount> mounts = parseMountInfo(text.str());

    const auto nativeDevice = [this](const std::string &source) {
        // substr(4) keeps the leading slash: with devRoot "/dev", "/dev/sda1" stays "/dev/sda1".
        // Sources that are not /dev devices get no native device.
        return isDevicePath(source) ? m_devRoot + source.substr(4) : std::string();
    };

    std::vector<Slot> slots;
    std::set<std::pair<unsigned, unsigned>> seen;
    std::set<std::string> disks;

    // C: is whatever is mounted on "/" last.
    Slot root;
    root.type = DriveType::Fixed;
    root.mountPoint = "/";
    for (const Mount &mount : mounts) {
        // When several mounts sit on "/", the loop leaves the last one's values in place.
        if (mount.mountPoint == "/") {
            root.fsType = mount.fsType;
            root.device = nativeDevice(mount.source);
            // seen holds only the root's device, so a bind mount of the root device elsewhere gets
            // no letter of its own.
            seen = {{mount.major, mount.minor}};
        }
    }
    // C: is added even when nothing is found on "/", with an empty file system type and device.
    slots.push_back(root);

    for (const Mount &mount : mounts) {
        // The insert into seen makes a second mount of the same major:minor get no further letter.
        if (mount.mountPoint == "/" || !isDevicePath(mount.source) || mount.fsType == "squashfs" ||
            !seen.insert({mount.major, mount.minor}).second)
            continue;
        bool found = false;
        const std::string disk = diskOf(mount.major, mount.minor, found);
        const fs::path diskDir = fs::path(m_sysRoot) / "block" / disk;
        Slot drive;
        drive.mountPoint = mount.mountPoint;
        drive.fsType = mount.fsType;
        drive.device = nativeDevice(mount.source);
        // Optical is tested first: a name starting with "sr", a SCSI type of "5", or a disc file
        // system. Then come RAM disks by name, then the removable flag, which is only read when
        // the disk was found in sysfs.
        if (disk.rfind("sr", 0) == 0 || firstLine(diskDir / "device" / "type") == "5" ||
            mount.fsType == "iso9660" || mount.fsType == "udf")
            drive.type = DriveType::CdRom;
        else if (disk.rfind("ram", 0) == 0 || disk.rfind("zram", 0) == 0)
            drive.type = DriveType::RamDisk;
        else if (found && firstLine(diskDir / "removable") == "1")
            drive.type = DriveType::Removable;
        else
            drive.type = DriveType::Fixed;
        // These whole disks already have a letter, so the optical scan below leaves them out.
        if (found)
            disks.insert(disk);
        slots.push_back(drive);
    }

    // Optical drives with no disc mounted keep a letter, as an empty drive does.
    std::vector<std::string> opticals;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(fs::path(m_sysRoot) / "block", error)) {
        const std::string name = entry.path().filename().string();
        // An unmounted optical drive gets a slot with a device but no mount point; driveType
        // reports CdRom for it, while volumeInformation, diskFreeSpace and rootFolder give
        // nothing.
        if ((name.rfind("sr", 0) == 0 || firstLine(entry.path() / "device" / "type") == "5") &&
            !disks.count(name))
            opticals.push_back(name);
    }
    std::sort(opticals.begin(), opticals.end());
    for (const std::string &name : opticals) {
        Slot drive;
        drive.type = DriveType::CdRom;
        drive.device = m_devRoot + "/" + name;
        slots.push_back(drive);
    }

    // 'Z' - 'C' + 1 = 24 letters; any slots beyond Z: are dropped.
    slots.resize(std::min<std::size_t>(slots.size(), 'Z' - 'C' + 1));
    return slots;
}

// Lower-case letters are folded to upper case; a letter outside C..Z, or past the end of the list,
// gives a default Slot, whose mount point is empty.
LinuxDrives::Slot LinuxDrives::slot(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'C' || letter > 'Z')
        return {};
    const std::vector<Slot> all = drives();
    const std::size_t index = static_cast<std::size_t>(letter - 'C');
    return index < all.size() ? all[index] : Slot{};
}

DriveType LinuxDrives::driveType(char letter)
{
    return slot(letter).type;
}

// Only hex digits count. A 16-character id made only of hex digits gives its last 8:
// "0123456789ABCDEF" gives 0x89ABCDEF. Any other id gives its first 8: "1234-ABCD" gives
// 0x1234ABCD. Decimal digits are hex too, so "12345678" gives 0x12345678. An id without digits
// gives 0.
std::uint32_t LinuxDrives::serialFromUuid(std::string_view uuid)
{
    std::string digits;
    for (char c : uuid) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    const bool ntfsStyle = uuid.size() == 16 && digits.size() == 16;
    const std::string part = ntfsStyle ? digits.substr(8) : digits.substr(0, 8);
    return part.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(part, nullptr, 16));
}

std::optional<VolumeInformation> LinuxDrives::volumeFromSuperblock(std::span<const std::uint8_t> b)
{
    VolumeInformation volume;
    // Each format is tried only when the buffer reaches the last byte it reads, so a short read
    // cannot run past the end.
    const auto hasRoom = [&](std::size_t end) { return b.size() >= end; };

    if (hasRoom(2048) && le16(b, 1024 + 0x38) == 0xEF53) {
        const std::uint32_t compat = le32(b, 1024 + 0x5C);
        const std::uint32_t incompat = le32(b, 1024 + 0x60);
        // The incompat bit 0x40 makes it ext4, otherwise the compat bit 0x4 makes it ext3, and
        // otherwise it is ext2.
        volume.fileSystemName = (incompat & 0x40) ? "ext4" : (compat & 0x4) ? "ext3" : "ext2";
        volume.serialNumber = be32(b, 1024 + 0x68);
        volume.volumeName = fieldText(b, 1024 + 0x78, 16);
        return volume;
    }
    if (hasRoom(0x10000 + 0x12B + 256) && bytesAre(b, 0x10000 + 0x40, "_BHRfS_M")) {
        volume.fileSystemName = "btrfs";
        volume.serialNumber = be32(b, 0x10000 + 0x20);
        volume.volumeName = fieldText(b, 0x10000 + 0x12B, 256);
        return volume;
    }
    if (hasRoom(512) && bytesAre(b, 0, "XFSB")) {
        volume.fileSystemName = "xfs";
        volume.serialNumber = be32(b, 32);
        volume.volumeName = fieldText(b, 108, 12);
        return volume;
    }
    // NTFS and exFAT give a serial but no name here.
    if (hasRoom(512) && bytesAre(b, 3, "NTFS    ")) {
        volume.fileSystemName = "NTFS";
        volume.serialNumber = le32(b, 0x48);
        return volume;
    }
    if (hasRoom(512) && bytesAre(b, 3, "EXFAT   ")) {
        volume.fileSystemName = "exFAT";
        volume.serialNumber = le32(b, 0x64);
        return volume;
    }
    // FAT12/16 and FAT32 keep their labels and serials at different offsets; the FAT32 marker at
    // 0x52 decides which offsets apply.
    if (hasRoom(512) && b[510] == 0x55 && b[511] == 0xAA &&
        (bytesAre(b, 0x52, "FAT32") || bytesAre(b, 0x36, "FAT"))) {
        const bool fat32 = bytesAre(b, 0x52, "FAT32");
        volume.fileSystemName = fat32 ? "FAT32" : "FAT";
        volume.serialNumber = le32(b, fat32 ? 0x43 : 0x27);
        volume.volumeName = fieldText(b, fat32 ? 0x47 : 0x2B, 11);
        // "NO NAME" is the placeholder of an unlabelled FAT volume and is reported as no name.
        if (volume.volumeName == "NO NAME")
            volume.volumeName.clear();
        return volume;
    }
    if (hasRoom(0x8000 + 2048) && b[0x8000] == 1 && bytesAre(b, 0x8001, "CD001")) {
        volume.fileSystemName = "CDFS";
        volume.volumeName = fieldText(b, 0x8000 + 40, 32);
        // The creation time, as the UUID of such a disc is made of it.
        volume.serialNumber = serialFromUuid(fieldText(b, 0x8000 + 813, 8));
        return volume;
    }
    return std::nullopt;
}

// The file system name always comes from the mount table; the header read below only supplies the
// name and serial.
std::optional<VolumeInformation> LinuxDrives::volumeInformation(char letter)
{
    const Slot drive = slot(letter);
    // An empty mount point covers letters out of range and optical drives with no disc.
    if (drive.type == DriveType::NoRootDir || drive.mountPoint.empty())
        return std::nullopt;

    VolumeInformation volume;
    volume.fileSystemName = drive.fsType;
    if (drive.device.empty())
        return volume;

    // udev's links first: anyone may read them.
    std::error_code error;
    // Both the device and each link are resolved to the real node, so they compare equal whatever
    // path the mount table used.
    const fs::path device = fs::canonical(drive.device, error);
    bool fromLinks = false;
    if (!error) {
        // Takes the file name of the first link in the /dev/disk subfolder that resolves to the
        // same node.
        const auto linkTo = [&](const char *folder, const auto &take) {
            std::error_code e;
            for (const fs::directory_entry &entry :
                 fs::directory_iterator(fs::path(m_devRoot) / "disk" / folder, e)) {
                std::error_code ce;
                if (fs::canonical(entry.path(), ce) == device && !ce) {
                    take(entry.path().filename().string());
                    fromLinks = true;
                    return;
                }
            }
        };
        linkTo("by-uuid", [&](const std::string &uuid) { volume.serialNumber = serialFromUuid(uuid); });
        linkTo("by-label", [&](const std::string &label) { volume.volumeName = unescapeHex(label); });
    }
    // Once either link is found, the device is not opened, so a volume with a label link but no
    // UUID link keeps serial 0.
    if (fromLinks)
        return volume;

    // Otherwise the file system's own description at the start of the device, where it can be read.
    const int fd = ::open(drive.device.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return volume;
    // 0x11000 bytes (69,632) reach the end of the btrfs check at 0x1022B, the furthest that any
    // format reads.
    std::vector<std::uint8_t> head(0x11000);
    std::size_t done = 0;
    while (done < head.size()) {
        const ssize_t n = pread(fd, head.data() + done, head.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A device shorter than the buffer, or one that fails part way, leaves fewer bytes, and the
    // hasRoom checks then skip the formats that need more.
    head.resize(done);
    if (const std::optional<VolumeInformation> found = volumeFromSuperblock(head)) {
        volume.volumeName = found->volumeName;
        volume.serialNumber = found->serialNumber;
    }
    return volume;
}

std::optional<DiskFreeSpace> LinuxDrives::diskFreeSpace(char letter)
{
    const Slot drive = slot(letter);
    if (drive.mountPoint.empty())
        return std::nullopt;
    struct statvfs info {
    };
    if (statvfs(drive.mountPoint.c_str(), &info) != 0)
        return std::nullopt;
    // f_frsize is the unit that f_blocks and f_bavail count in; f_bsize is used when it is zero.
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    DiskFreeSpace space;
    // Example: a unit of 4096 gives 512 bytes per sector and 8 sectors per cluster; a unit of
    // 1000, not a multiple of 512, gives 1000 bytes and 1 sector per cluster.
    space.bytesPerSector = unit % 512 == 0 ? 512 : unit;
    space.sectorsPerCluster = unit / space.bytesPerSector;
    space.totalClusters = info.f_blocks;
    // f_bavail is the space an unprivileged user may use, so blocks reserved for root are not
    // counted as free.
    space.freeClusters = info.f_bavail;
    return space;
}

std::string LinuxDrives::rootFolder(char letter)
{
    const Slot drive = slot(letter);
    if (drive.mountPoint.empty())
        return {};
    // "/" stays "/", and "/media/usb" becomes "/media/usb/".
    return drive.mountPoint.back() == '/' ? drive.mountPoint : drive.mountPoint + "/";
}

std::vector<FoundFile> LinuxDrives::findFiles(const std::string &folder, const std::string &pattern)
{
    std::vector<FoundFile> hits;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return hits;
    struct stat self {
    };
    // The folder's own device is used below to tell mount points apart from ordinary subfolders.
    if (fstat(fd, &self) != 0) {
        ::close(fd);
        return hits;
    }
    // On success the DIR takes over fd, and closedir closes it; only on failure is fd closed by
    // hand.
    DIR *dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return hits;
    }
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !Wildcard::matchesFileName(pattern, name))
            continue;
        struct stat info {
        };
        // With AT_SYMLINK_NOFOLLOW a link is reported as itself: neither a folder nor a regular
        // file, so with size 0.
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool isDirectory = S_ISDIR(info.st_mode);
        // Another file system mounted here belongs to another drive.
        if (isDirectory && info.st_dev != self.st_dev)
            continue;
        // Only regular files report a size; folders and everything else report 0.
        hits.push_back(
            {name, isDirectory, S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0});
    }
    closedir(dir);
    return hits;
}

std::string LinuxDrives::tempPath()
{
    const char *tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when it is set and not empty; no trailing slash is added.
    return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

std::string LinuxDrives::windowsDirectory()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    // XDG_CONFIG_HOME, else $HOME/.config, else /tmp/.config when HOME is unset or empty.
    std::string folder = configHome && *configHome ? std::string(configHome)
                                                   : std::string(home && *home ? home : "/tmp") + "/.config";
    std::error_code ignored;
    // Failures here and from mkdir below are ignored, so the path is returned even when the folder
    // could not be made.
    fs::create_directories(folder, ignored);
    folder += "/lumatrel";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

bool LinuxDrives::directoryExists(const std::string &path)
{
    struct stat info {
    };
    // stat follows links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir fails when the path already exists, so true means the folder was made by this call.
bool LinuxDrives::createDirectory(const std::string &path)
{
    // Private to the user: the folder is made here and nobody else can have put anything in it.
    return ::mkdir(path.c_str(), 0700) == 0;
}

bool LinuxDrives::removeDirectory(const std::string &path)
{
    // rmdir removes only an empty folder.
    return ::rmdir(path.c_str()) == 0;
}

std::optional<std::size_t> LinuxDrives::writeFile(const std::string &path, std::string_view bytes)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, rather than writing
    // to its target. The mode 0666 is narrowed by the umask; an existing file is truncated.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return std::nullopt;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Returns the bytes actually written, which are fewer than asked when a write fails; nullopt
    // only when the file cannot be opened. Empty bytes create or truncate the file and return 0.
    return done;
}

// Reads at most maxBytes and stops early at end of file; a read error gives nullopt even after
// some bytes have arrived. With maxBytes 0, an openable file gives an empty string.
std::optional<std::string> LinuxDrives::readFile(const std::string &path, std::size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes(maxBytes, '\0');
    std::size_t done = 0;
    bool failed = false;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    bytes.resize(done);
    return bytes;
}

bool LinuxDrives::deleteFile(const std::string &path)
{
    // unlink removes a link itself, not its target, and fails on folders.
    return ::unlink(path.c_str()) == 0;
}

} // namespace Platform
