// Drive letters, volumes, the directory search and the file operations of the Linux drives service.
#include "platform/linux/LinuxDrives.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Tests the Linux drives service against fabricated machines and against the running system.
// MachineTree builds a mountinfo file, a sysfs block tree and a /dev folder under a temporary
// folder, and its drives() call hands those three paths to LinuxDrives. The helpers bytesOf, put
// and put32 read device images and lay out fake superblocks, which are fed straight to the static
// parsers parseMountInfo, serialFromUuid and volumeFromSuperblock. The remaining tests run a
// default LinuxDrives on the real root, on temporary folders and on the environment. bytesOf
// returns an empty vector for a file it cannot open, and otherwise at most the first 0x11000
// bytes.
std::vector<std::uint8_t> bytesOf(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    // Reserves 0x11000 bytes, the same size the superblock tests build, then shrinks to what fread
    // actually returned, so a short image gives a short vector.
    bytes.resize(0x11000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

void put(std::vector<std::uint8_t> &b, std::size_t at, std::string_view text)
{
    // Copies the characters without a terminator; the caller must keep at plus the text length
    // inside the vector.
    std::copy(text.begin(), text.end(), b.begin() + at);
}

void put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t value)
{
    // Stores the value little-endian: 0x1234ABCD at offset 0x43 becomes CD AB 34 12 in bytes 0x43
    // to 0x46.
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A machine of mounts and block devices: mountinfo, sysfs and /dev under a temporary folder.
struct MachineTree {
    // Owns the fake tree; paths are joined to root.path() without a separator, so that path ends
    // in a slash.
    TempFolder root;
    // Collects the mountinfo lines in memory; they reach disk only when drives() is called.
    std::string mountinfo;

    MachineTree() { fs::create_directories(root.path() + "dev"); }

    void mount(int id, const std::string &dev, const std::string &point, const std::string &fs,
               const std::string &source)
    {
        // Each line carries the id, parent 1, the device number, a root of /, the mount point,
        // options, one optional field, the dash separator, then type and source, so dev must be
        // given as major:minor.
        mountinfo += std::to_string(id) + " 1 " + dev + " / " + point + " rw,relatime shared:1 - " + fs +
                     " " + source + " rw\n";
    }
    // A disk in sysfs with its partitions, listed under block/ and reachable by device number.
    void disk(const std::string &name, const std::string &number, bool removable,
              const char *scsiType = nullptr,
              const std::vector<std::pair<std::string, std::string>> &partitions = {})
    {
        // Disks live under devices/virtual/block, while sys/block and sys/dev/block only hold
        // symlinks into that folder.
        const std::string dir = "sys/devices/virtual/block/" + name;
        fs::create_directories(root.path() + dir + "/device");
        fs::create_directories(root.path() + "sys/block");
        fs::create_directories(root.path() + "sys/dev/block");
        // The removable flag and the optional device/type (0 for a disk, 5 for an optical drive in
        // these tests) are what the letter tests vary between disks.
        root.write(dir + "/removable", removable ? "1\n" : "0\n");
        root.write(dir + "/size", "2048\n");
        if (scsiType)
            root.write(dir + "/device/type", std::string(scsiType) + "\n");
        fs::create_symlink(root.path() + dir, root.path() + "sys/block/" + name);
        // The device-number link lets a mount's major:minor be traced back to this disk.
        fs::create_symlink(root.path() + dir, root.path() + "sys/dev/block/" + number);
        for (const auto &[part, partNumber] : partitions) {
            fs::create_directories(root.path() + dir + "/" + part);
            // A partition is marked by its partition file and is reached through its own
            // device-number link.
            root.write(dir + "/" + part + "/partition", "1\n");
            fs::create_symlink(root.path() + dir + "/" + part, root.path() + "sys/dev/block/" + partNumber);
        }
    }

    LinuxDrives drives()
    {
        // Writes the collected lines before building the service, so mounts added after this call
        // are not seen by the returned object.
        root.write("mountinfo", mountinfo);
        return LinuxDrives(root.path() + "mountinfo", root.path() + "sys", root.path() + "dev");
    }
};

} // namespace

TEST(LinuxDrives, MountInfoLinesWithEscapes)
{
    // Fields are split at the dash separator, so any number of optional fields (here shared:5
    // master:2) is accepted; the unparseable line is dropped, leaving three entries.
    const auto mounts = LinuxDrives::parseMountInfo(
        "22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "35 22 8:17 / /media/u/My\\040Stick rw shared:5 master:2 - vfat /dev/sdb1 rw\n"
        "bad line\n"
        "40 22 0:45 / /tmp rw - tmpfs tmpfs rw\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].major, 254u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fsType, "ext4");
    EXPECT_EQ(mounts[1].major, 8u);
    EXPECT_EQ(mounts[1].minor, 17u);
    // The octal escape \040 in the mount point is decoded to a space.
    EXPECT_EQ(mounts[1].mountPoint, "/media/u/My Stick");
    EXPECT_EQ(mounts[1].source, "/dev/sdb1");
    EXPECT_EQ(mounts[2].fsType, "tmpfs");
}

TEST(LinuxDrives, LettersFollowTheMounts)
{
    MachineTree m;
    m.disk("sda", "8:0", false, "0", {{"sda1", "8:1"}, {"sda2", "8:2"}});
    m.disk("sdb", "8:16", true, "0", {{"sdb1", "8:17"}});
    m.disk("sr0", "11:0", true, "5");
    m.disk("sr1", "11:1", true, "5");
    // Only block-device mounts are expected to get letters: proc, nfs4, the loop squashfs and
    // tmpfs are skipped, and mount 7 repeats device 8:1, so it adds no letter.
    m.mount(1, "8:2", "/", "ext4", "/dev/sda2");
    m.mount(2, "0:5", "/proc", "proc", "proc");
    m.mount(3, "8:1", "/home", "ext4", "/dev/sda1");
    m.mount(4, "0:40", "/net/share", "nfs4", "server:/share");
    m.mount(5, "7:0", "/snap/core/1", "squashfs", "/dev/loop0");
    m.mount(6, "8:17", "/media/stick", "vfat", "/dev/sdb1");
    m.mount(7, "8:1", "/srv/bind", "ext4", "/dev/sda1"); // the same file system again
    m.mount(8, "11:0", "/media/cdrom", "iso9660", "/dev/sr0");
    m.mount(9, "0:41", "/tmp", "tmpfs", "tmpfs");
    LinuxDrives drives = m.drives();

    // A and B stay empty, C is the root, D to F follow the remaining block mounts in mountinfo
    // order, G is the second optical drive although nothing is mounted from it, and H onward is
    // empty.
    const std::pair<char, DriveType> expected[] = {
        {'A', DriveType::NoRootDir}, {'B', DriveType::NoRootDir}, {'C', DriveType::Fixed},
        {'D', DriveType::Fixed},     {'E', DriveType::Removable}, {'F', DriveType::CdRom},
        {'G', DriveType::CdRom},     {'H', DriveType::NoRootDir}, {'Z', DriveType::NoRootDir},
    };
    for (const auto &[letter, type] : expected)
        EXPECT_EQ(drives.driveType(letter), type) << letter;
    // Letters are matched regardless of case.
    EXPECT_EQ(drives.driveType('d'), DriveType::Fixed);
    EXPECT_EQ(drives.rootFolder('C'), "/");
    // Root folders other than / end with a slash.
    EXPECT_EQ(drives.rootFolder('D'), "/home/");
    EXPECT_EQ(drives.rootFolder('E'), "/media/stick/");
    EXPECT_EQ(drives.rootFolder('F'), "/media/cdrom/");
    // An optical drive with no disc keeps its letter and type but has no root folder, volume or
    // free space.
    EXPECT_EQ(drives.rootFolder('G'), ""); // the drive without a disc
    EXPECT_EQ(drives.volumeInformation('G'), std::nullopt);
    EXPECT_EQ(drives.diskFreeSpace('G'), std::nullopt);
    EXPECT_EQ(drives.volumeInformation('H'), std::nullopt);
}

TEST(LinuxDrives, VolumeFromTheDevicesSuperblock)
{
    MachineTree m;
    m.disk("sdb", "8:16", true, "0", {{"sdb1", "8:17"}});
    // The overlay root's device 0:30 has no sysfs entry, yet as the / mount it is C, which makes
    // the stick D.
    m.mount(1, "0:30", "/", "overlay", "overlay");
    m.mount(2, "8:17", "/media/stick", "vfat", "/dev/sdb1");
    // A FAT32 boot sector: the type string, the serial and the space-padded label at the offsets
    // the parser reads, plus the 0x55 0xAA boot signature in bytes 510 and 511.
    std::vector<std::uint8_t> fat(0x11000, 0);
    put(fat, 0x52, "FAT32   ");
    put32(fat, 0x43, 0x1234ABCD);
    put(fat, 0x47, "MY STICK   ");
    fat[510] = 0x55;
    fat[511] = 0xAA;
    // The device node under dev is a plain file holding the image, so the service reads the
    // superblock from it.
    m.root.write("dev/sdb1", std::string(fat.begin(), fat.end()));
    LinuxDrives drives = m.drives();

    const auto stick = drives.volumeInformation('D');
    ASSERT_TRUE(stick);
    // Trailing spaces of the 11-byte label are trimmed.
    EXPECT_EQ(stick->volumeName, "MY STICK");
    EXPECT_EQ(stick->serialNumber, 0x1234ABCDu);
    // The file system name comes from the mount's type, vfat, not from the FAT32 string in the
    // sector.
    EXPECT_EQ(stick->fileSystemName, "vfat");

    // A root without a device of its own still answers, with nothing to say.
    const auto root = drives.volumeInformation('C');
    ASSERT_TRUE(root);
    EXPECT_EQ(root->volumeName, "");
    EXPECT_EQ(root->serialNumber, 0u);
}

TEST(LinuxDrives, VolumeFromUdevLinks)
{
    MachineTree m;
    m.disk("sdb", "8:16", false, "0", {{"sdb1", "8:17"}});
    m.mount(1, "8:17", "/", "ext4", "/dev/sdb1");
    // An empty device file has no superblock to read, so the name and the serial must come from
    // the udev symlinks.
    m.root.write("dev/sdb1", "");
    fs::create_directories(m.root.path() + "dev/disk/by-uuid");
    fs::create_directories(m.root.path() + "dev/disk/by-label");
    fs::create_symlink("../../sdb1", m.root.path() + "dev/disk/by-uuid/0a1b2c3d-aaaa-bbbb-cccc-000000000000");
    // The \x20 escape in the label link's name is decoded to a space; the Wrong link resolves to
    // another device and is ignored.
    fs::create_symlink("../../sdb1", m.root.path() + "dev/disk/by-label/Data\\x20Disk");
    fs::create_symlink("../../other", m.root.path() + "dev/disk/by-label/Wrong");
    LinuxDrives drives = m.drives();
    const auto volume = drives.volumeInformation('C');
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->volumeName, "Data Disk");
    // The serial is the UUID's first eight hex digits.
    EXPECT_EQ(volume->serialNumber, 0x0A1B2C3Du);
}

TEST(LinuxDrives, SerialFromUuid)
{
    // Dashes are dropped and hex digits are read; a plain 16-digit value keeps its low 32 bits, so
    // 0123456789ABCDEF gives 0x89ABCDEF, and an empty string gives 0.
    const std::pair<const char *, std::uint32_t> cases[] = {
        {"0a1b2c3d-aaaa-bbbb-cccc-000000000000", 0x0A1B2C3D},
        {"ABCD-1234", 0xABCD1234},
        {"0123456789ABCDEF", 0x89ABCDEF}, // NTFS: the low half
        {"2024-01-31-12-00-00-00", 0x20240131},
        {"", 0},
    };
    for (const auto &[uuid, serial] : cases)
        EXPECT_EQ(LinuxDrives::serialFromUuid(uuid), serial) << uuid;
}

TEST(LinuxDrives, SuperblocksOfTheCommonFileSystems)
{
    // Each case writes one file system's signature and fields into a zeroed buffer of 0x11000
    // bytes and states the name, label and serial the parser must report.
    struct Case {
        const char *name;
        std::function<void(std::vector<std::uint8_t> &)> build;
        const char *fs;
        const char *label;
        std::uint32_t serial;
    } const cases[] = {
        {"FAT16",
         [](auto &b) {
             put(b, 0x36, "FAT16   ");
             put32(b, 0x27, 0xCAFEBABE);
             // The placeholder label NO NAME is reported as an empty label.
             put(b, 0x2B, "NO NAME    ");
             b[510] = 0x55;
             b[511] = 0xAA;
         },
         "FAT", "", 0xCAFEBABE},
        {"NTFS",
         [](auto &b) {
             put(b, 3, "NTFS    ");
             put32(b, 0x48, 0x89ABCDEF);
             // Only the low 32 bits of the 64-bit serial at 0x48 are kept.
             put32(b, 0x4C, 0x01234567);
         },
         "NTFS", "", 0x89ABCDEF},
        {"exFAT",
         [](auto &b) {
             put(b, 3, "EXFAT   ");
             put32(b, 0x64, 0x11223344);
         },
         "exFAT", "", 0x11223344},
        {"btrfs",
         [](auto &b) {
             put(b, 0x10040, "_BHRfS_M");
             // btrfs and XFS serials are the first four id bytes read big-endian, so 12 34 56 78
             // gives 0x12345678.
             put(b, 0x10020, "\x12\x34\x56\x78");
             put(b, 0x1012B, "pool");
         },
         "btrfs", "pool", 0x12345678},
        {"XFS",
         [](auto &b) {
             put(b, 0, "XFSB");
             put(b, 32, "\xDE\xAD\xBE\xEF");
             put(b, 108, "xfsroot");
         },
         "xfs", "xfsroot", 0xDEADBEEF},
        {"ISO 9660",
         [](auto &b) {
             // The volume descriptor sits at 0x8000; its serial is the first eight digits of the
             // creation timestamp read as hex, and its padded label is trimmed.
             b[0x8000] = 1;
             put(b, 0x8001, "CD001");
             put(b, 0x8000 + 40, "UBUNTU_24_04                    ");
             put(b, 0x8000 + 813, "2024042212000000");
         },
         "CDFS", "UBUNTU_24_04", 0x20240422},
    };
    for (const Case &c : cases) {
        std::vector<std::uint8_t> bytes(0x11000, 0);
        c.build(bytes);
        const auto volume = LinuxDrives::volumeFromSuperblock(bytes);
        ASSERT_TRUE(volume) << c.name;
        EXPECT_EQ(volume->fileSystemName, c.fs) << c.name;
        EXPECT_EQ(volume->volumeName, c.label) << c.name;
        EXPECT_EQ(volume->serialNumber, c.serial) << c.name;
    }
    // Neither an all-zero buffer nor a short buffer of 0xFF bytes matches any signature, so both
    // give nullopt.
    EXPECT_EQ(LinuxDrives::volumeFromSuperblock(std::vector<std::uint8_t>(0x11000, 0)), std::nullopt);
    EXPECT_EQ(LinuxDrives::volumeFromSuperblock(std::vector<std::uint8_t>(100, 0xFF)), std::nullopt);
}

TEST(LinuxDrives, Ext4SuperblockAsBlkidReadsIt)
{
    // Skips rather than fails where mkfs.ext4 is not installed.
    if (system("command -v mkfs.ext4 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mkfs.ext4 missing";
    TempFolder folder;
    const std::string image = folder.file("ext4.img");
    // Builds a 4 MB image with a fixed label and UUID; the expected serial is that UUID's first
    // eight hex digits.
    ASSERT_EQ(system(("mkfs.ext4 -q -F -L 'Lumatrel Root' -U 5f3c2a1b-0000-4000-8000-123456789abc " + image +
                      " 4M >/dev/null 2>&1")
                         .c_str()),
              0);
    // bytesOf reads only the first 0x11000 bytes, which must hold the ext4 superblock.
    const auto volume = LinuxDrives::volumeFromSuperblock(bytesOf(image));
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->fileSystemName, "ext4");
    EXPECT_EQ(volume->volumeName, "Lumatrel Root");
    EXPECT_EQ(volume->serialNumber, 0x5F3C2A1Bu);
}

TEST(LinuxDrives, DriveCIsTheRootFileSystemOfThisMachine)
{
    // Runs against the real machine: its root file system must be C, and A and B must be empty.
    LinuxDrives drives;
    EXPECT_EQ(drives.driveType('C'), DriveType::Fixed);
    EXPECT_EQ(drives.rootFolder('C'), "/");
    EXPECT_EQ(drives.driveType('A'), DriveType::NoRootDir);
    EXPECT_EQ(drives.driveType('B'), DriveType::NoRootDir);
    struct statvfs info {
    };
    ASSERT_EQ(statvfs("/", &info), 0);
    const auto space = drives.diskFreeSpace('C');
    ASSERT_TRUE(space);
    // Cluster, sector and byte sizes may be split any way, but their product times the cluster
    // count must equal statvfs's block count times its fragment size.
    EXPECT_EQ(space->totalClusters * space->sectorsPerCluster * space->bytesPerSector,
              std::uint64_t(info.f_blocks) * info.f_frsize);
    EXPECT_LE(space->freeClusters, space->totalClusters);
    EXPECT_TRUE(drives.volumeInformation('C'));
}

TEST(LinuxDrives, SearchMatchesNamesAndStaysOnItsFileSystem)
{
    TempFolder folder;
    folder.write("a.TMP", "12345");
    folder.write("~x.txt", "");
    folder.write("noext", "");
    folder.write("b.tmp.keep", "");
    fs::create_directory(folder.file("dir.bak"));
    // link.tmp is a symlink to a folder and file.lnk a symlink to a file; the search reports links
    // as non-directories.
    fs::create_directory_symlink(folder.file("dir.bak"), folder.file("link.tmp"));
    fs::create_symlink(folder.file("a.TMP"), folder.file("file.lnk"));
    LinuxDrives drives;

    // Collects the hit names sorted, with a slash marking directories, so the comparisons don't
    // depend on directory order.
    const auto names = [&](const std::string &pattern) {
        std::vector<std::string> result;
        for (const FoundFile &hit : drives.findFiles(folder.path(), pattern))
            result.push_back(hit.name + (hit.isDirectory ? "/" : ""));
        std::sort(result.begin(), result.end());
        return result;
    };
    // Matching ignores case, so *.tmp finds a.TMP, while b.tmp.keep is missed because the pattern
    // must cover the whole name.
    EXPECT_EQ(names("*.tmp"), (std::vector<std::string>{"a.TMP", "link.tmp"})); // the link is no folder
    EXPECT_EQ(names("~*.*"), std::vector<std::string>{"~x.txt"});
    // ? stands for exactly one character.
    EXPECT_EQ(names("?.tmp"), std::vector<std::string>{"a.TMP"});
    EXPECT_EQ(names("*.bak"), std::vector<std::string>{"dir.bak/"});
    // *.* matches every entry, including noext, which has no dot.
    EXPECT_EQ(names("*.*"), (std::vector<std::string>{"a.TMP", "b.tmp.keep", "dir.bak/", "file.lnk",
                                                      "link.tmp", "noext", "~x.txt"}));
    EXPECT_TRUE(names("*.none").empty());
    // A pattern without wildcards still matches regardless of case, and size is the file's byte
    // count.
    const auto hits = drives.findFiles(folder.path(), "a.tmp");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].size, 5u);
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(drives.findFiles(folder.file("missing"), "*").empty());

    // /proc and /sys are other file systems than the root's.
    std::vector<std::string> rootNames;
    // Entries that are mount points of other file systems, such as proc and sys, are left out of
    // the listing of /.
    for (const FoundFile &hit : drives.findFiles("/", "*"))
        rootNames.push_back(hit.name);
    EXPECT_NE(std::find(rootNames.begin(), rootNames.end(), "etc"), rootNames.end());
    EXPECT_EQ(std::find(rootNames.begin(), rootNames.end(), "proc"), rootNames.end());
    EXPECT_EQ(std::find(rootNames.begin(), rootNames.end(), "sys"), rootNames.end());
}

TEST(LinuxDrives, FileOperations)
{
    TempFolder folder;
    LinuxDrives drives;
    const std::string dir = folder.file("work");
    EXPECT_FALSE(drives.directoryExists(dir));
    EXPECT_TRUE(drives.createDirectory(dir));
    EXPECT_TRUE(drives.directoryExists(dir));
    // Creating a folder that already exists fails.
    EXPECT_FALSE(drives.createDirectory(dir));
    // New folders get read, write and execute for the owner only, nothing for group or others.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);

    // writeFile returns the number of bytes written; embedded zero bytes are kept.
    EXPECT_EQ(drives.writeFile(dir + "/a.bin", std::string("\0\1\2", 3)), 3u);
    EXPECT_EQ(drives.readFile(dir + "/a.bin", 10), std::string("\0\1\2", 3));
    // readFile stops at the given maximum.
    EXPECT_EQ(drives.readFile(dir + "/a.bin", 2), std::string("\0\1", 2));
    // Writing again truncates the file, leaving only the new content.
    EXPECT_EQ(drives.writeFile(dir + "/a.bin", "x"), 1u); // truncated
    EXPECT_EQ(drives.readFile(dir + "/a.bin", 10), "x");
    // removeDirectory fails on a non-empty folder, and deleting the same file twice fails the
    // second time.
    EXPECT_FALSE(drives.removeDirectory(dir)); // not empty
    EXPECT_TRUE(drives.deleteFile(dir + "/a.bin"));
    EXPECT_FALSE(drives.deleteFile(dir + "/a.bin"));
    EXPECT_TRUE(drives.removeDirectory(dir));

    // Missing parent folders are not created, so the write gives nullopt.
    EXPECT_EQ(drives.writeFile(folder.file("missing/a"), "x"), std::nullopt);
    EXPECT_EQ(drives.readFile(folder.file("missing/a"), 1), std::nullopt);
    // Reading a folder, deleting a folder, and making a folder at or under a plain file all fail.
    EXPECT_EQ(drives.readFile(folder.path(), 1), std::nullopt); // a folder
    EXPECT_FALSE(drives.deleteFile(folder.path()));
    folder.write("plain", "");
    EXPECT_FALSE(drives.directoryExists(folder.file("plain")));
    EXPECT_FALSE(drives.createDirectory(folder.file("plain")));
    EXPECT_FALSE(drives.createDirectory(folder.file("plain/sub"))); // under a file

    // A link planted where a file is written is not followed.
    fs::create_symlink(folder.file("target"), folder.file("planted"));
    // planted is a dangling symlink; writing through it fails instead of creating target.
    EXPECT_EQ(drives.writeFile(folder.file("planted"), "x"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder.file("target")));
}

TEST(LinuxDrives, TempPathFromTheEnvironment)
{
    LinuxDrives drives;
    // ScopedEnv restores TMPDIR when the test ends; a non-empty value is taken as is, while an
    // empty or unset one falls back to /tmp.
    ScopedEnv environment("TMPDIR", "/var/tmp/x");
    EXPECT_EQ(drives.tempPath(), "/var/tmp/x");
    environment.set("TMPDIR", "");
    EXPECT_EQ(drives.tempPath(), "/tmp");
    environment.set("TMPDIR", nullptr);
    EXPECT_EQ(drives.tempPath(), "/tmp");
}
