// The junk scan on real folder trees: the order of its lines, sizes, stopping, links and unreadable folders.
#include "JunkTree.h"

#include "platform/linux/LinuxDrives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sys/wait.h>

using Lines = std::vector<std::string>;

// Each pattern is searched over the whole folder before the next one, so a name matching two
// patterns is listed twice. Matching ignores case, so "A.TMP" is found by "*.tmp". Subfolders are
// entered only after every pattern of their parent is done.
TEST(JunkScanner, ListsPatternByPatternInNameOrderThenEntersFolders)
{
    JunkTree tree;
    for (const char *name : {"b.tmp", "a.tmp", "~a.tmp", "z.bak", "keep.txt", "A.TMP"})
        tree.file(name);
    tree.folder("Sub");
    tree.file("Sub/x.tmp");
    tree.folder("a.dir.bak"); // a folder whose name matches is entered, never listed
    tree.file("a.dir.bak/inner.tmp");
    tree.folder("empty");

    const CollectingSink sink = scanTree(tree.root());
    // "*.tmp" in byte order of the names, "~*.*" finds the tilde file again, "*.bak" the backup, then the
    // folders in byte order.
    EXPECT_EQ(sink.lines(tree.root()), (Lines{"A.TMP", "a.tmp", "b.tmp", "~a.tmp", "~a.tmp", "z.bak",
                                              "Sub/x.tmp", "a.dir.bak/inner.tmp"}));
    // A hit's pattern is its index in the default list. The four "*.tmp" hits carry 0, the second
    // "~a.tmp" carries 1 from "~*.*" and "z.bak" carries 5. The two hits inside subfolders are
    // "*.tmp" again.
    std::vector<std::uint32_t> patterns;
    for (const auto &hit : sink.hits)
        patterns.push_back(hit.pattern);
    EXPECT_EQ(patterns, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 5, 0, 0}));
    // Every folder is reported on entry: "empty", which holds nothing, and "a.dir.bak", whose own
    // name is junk. "Sub" comes before "a.dir.bak" because capitals come first in byte order.
    EXPECT_EQ(sink.entered,
              (Lines{tree.root(), tree.root() + "Sub", tree.root() + "a.dir.bak", tree.root() + "empty"}));
}

// 3221225472 is 3 GiB, above the signed 32-bit maximum, while 1024 and 1025 sit on either side of
// one kibibyte; JunkTree makes the files sparse.
TEST(JunkScanner, SizesAreExactBeyondTwoGigabytes)
{
    JunkTree tree;
    const std::pair<const char *, std::uint64_t> files[] = {
        {"0.tmp", 0}, {"1.tmp", 1}, {"2.tmp", 1024}, {"3.tmp", 1025}, {"4.tmp", 3221225472ull}};
    for (const auto &[name, size] : files)
        tree.file(name, size);
    const CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 5u);
    // The names sort "0.tmp" to "4.tmp" in the order they are declared, so hit i pairs with
    // files[i]; each is a regular file and reports S_IFREG.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sink.hits[i].name, files[i].first);
        EXPECT_EQ(sink.hits[i].size, files[i].second);
        EXPECT_EQ(sink.hits[i].type, unsigned(S_IFREG));
    }
}

namespace {

// The search as a folder-by-folder, pattern-by-pattern walk through the drives service, each search's hits
// in name order: what the scan must equal line for line.
void searchPerPattern(Platform::LinuxDrives &drives, const Lines &patterns, const std::string &path,
                      Lines &out, std::vector<std::uint64_t> &sizes)
{
    // A slash is added only when missing, so a root given with its trailing slash yields
    // "root/name" and not "root//name", as the scan's paths do.
    const std::string folder = path.ends_with('/') ? path : path + '/';
    // Each search result is sorted by name with std::string's byte comparison, the order the
    // scan's lines are expected to follow.
    const auto sorted = [&](const std::string &pattern) {
        auto found = drives.findFiles(folder, pattern);
        std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
        return found;
    };
    for (const std::string &pattern : patterns) {
        for (const Platform::FoundFile &file : sorted(pattern)) {
            // Folders whose names match a pattern are passed over, never listed, as in the scan.
            if (!file.isDirectory) {
                out.push_back(folder + file.name);
                sizes.push_back(file.size);
            }
        }
    }
    // Subfolders are walked depth-first, in name order, only after every pattern of this folder,
    // each with the full pattern list again.
    for (const Platform::FoundFile &file : sorted("*.*")) {
        if (file.isDirectory)
            searchPerPattern(drives, patterns, folder + file.name, out, sizes);
    }
}

} // namespace

TEST(JunkScanner, EqualsTheSearchPerPatternOnARandomTree)
{
    JunkTree tree;
    // Stems and extensions mix upper case, tilde, dollar, spaces, a raw byte name and non-ASCII
    // names with junk and non-junk extensions, so many matching edge cases land in one tree.
    const Lines stems = {"a",           "Setup", "~$doc", "~wrl0001", "中文", "\xb1\xb8\xb7\xdd",
                         "backup of x", "x y",   "_"};
    const Lines extensions = {".tmp", ".TMP", ".bak", ".BK1", ".~pas", ".p~s", ".dmp",
                              ".wbk", ".$$$", ".gid", ".txt", "",      ".c",   ".tmp.txt"};
    // A fixed seed rebuilds the same tree on every run, so a failure repeats.
    std::mt19937 random(4242);
    Lines folders = {""};
    // Each of the 40 folders goes under one made earlier, or under the root as the empty entry, so
    // depths vary. The number i in the name keeps folder names apart, so mkdir never meets a name
    // already taken.
    for (int i = 0; i < 40; ++i) {
        const std::string parent = folders[random() % folders.size()];
        const std::string name = parent + stems[random() % stems.size()] + std::to_string(i) +
                                 extensions[random() % extensions.size()];
        tree.folder(name);
        folders.push_back(name + "/");
    }
    // File names repeat often because the number is i % 50 or left out. The lstat check skips a
    // name already taken by a file or a folder, where creating it again would rewrite the file or
    // throw.
    for (int i = 0; i < 600; ++i) {
        const std::string name = folders[random() % folders.size()] + stems[random() % stems.size()] +
                                 (random() % 2 ? std::to_string(i % 50) : "") +
                                 extensions[random() % extensions.size()];
        if (!tree.exists(name))
            tree.file(name, random() % 5000);
    }

    Platform::LinuxDrives drives;
    Lines expected;
    std::vector<std::uint64_t> expectedSizes;
    // The expected lines come from a separate walk through LinuxDrives::findFiles, so the scan is
    // checked against another way of searching and not against its own output.
    searchPerPattern(drives, JunkPatterns::defaults(), tree.root(), expected, expectedSizes);

    const CollectingSink sink = scanTree(tree.root());
    Lines lines;
    std::vector<std::uint64_t> sizes;
    for (const auto &hit : sink.hits) {
        // Each hit is turned back into a full path through the folders the sink collected, the way
        // the deleter builds it.
        lines.push_back(JunkDeleter::filePath(sink.folders, hit));
        sizes.push_back(hit.size);
    }
    // This keeps a tree with few junk files from making the comparison prove little.
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(sizes, expectedSizes);
}

TEST(JunkScanner, StopEndsTheScanAtOnce)
{
    JunkTree tree;
    for (const char *name : {"a.tmp", "b.tmp", "c.tmp"})
        tree.file(name);
    tree.folder("sub");
    tree.file("sub/d.tmp");

    const JunkPatterns patterns(JunkPatterns::defaults());
    std::atomic<bool> stop{false};
    CollectingSink sink;
    // The stop flag is raised from inside the second hit's report, so c.tmp, the third hit, must
    // not be reported after it.
    sink.afterHit = [&] {
        if (sink.hits.size() == 2)
            stop = true;
    };
    JunkScanner scanner(patterns, sink, stop);
    scanner.scanDrive(tree.root());
    // The third hit is not listed and no further folder is entered; a second drive is not begun either.
    scanner.scanDrive(tree.root() + "sub");
    // Only the root was entered. "sub" never was, neither as a folder of the first scan nor as the
    // root of the second.
    EXPECT_EQ(sink.lines(tree.root()), (Lines{"a.tmp", "b.tmp"}));
    EXPECT_EQ(sink.entered, (Lines{tree.root()}));
}

TEST(JunkScanner, NeverFollowsALink)
{
    JunkTree outside;
    outside.file("victim.tmp");
    JunkTree tree;
    tree.file("real.tmp");
    tree.folder("sub");
    tree.link("sub/outside", outside.root()); // a link to a folder elsewhere
    tree.link("sub/loop", "..");              // a link back up the tree
    tree.link("sub/self", "self");            // a link to itself
    tree.link("sub/pointer.tmp", outside.path("victim.tmp"));
    tree.link("sub/dangling.tmp", "nowhere");

    const CollectingSink sink = scanTree(tree.root());
    // Links with junk names are listed as what they are (their own size is not a file's); their targets
    // never.
    EXPECT_EQ(sink.lines(tree.root()), (Lines{"real.tmp", "sub/dangling.tmp", "sub/pointer.tmp"}));
    // hits[1] is "sub/dangling.tmp", since "dangling" sorts before "pointer". A link is reported
    // with S_IFLNK and size 0.
    EXPECT_EQ(sink.hits[1].type, unsigned(S_IFLNK));
    EXPECT_EQ(sink.hits[1].size, 0u);
    // Neither "outside", "loop" nor "self" is entered, so victim.tmp in the other tree and the
    // looping paths are never reached.
    EXPECT_EQ(sink.entered, (Lines{tree.root(), tree.root() + "sub"}));
}

TEST(JunkScanner, RootThatCannotBeOpenedYieldsNothing)
{
    JunkTree tree;
    tree.file("a.tmp");
    // A path below the root that does not exist and a path naming a regular file both give no hits
    // and no exception.
    EXPECT_TRUE(scanTree(tree.root() + "missing/").hits.empty());
    EXPECT_TRUE(scanTree(tree.path("a.tmp")).hits.empty());
}

TEST(JunkScanner, UnreadableFolderYieldsNoHitsAndIsNotReported)
{
    JunkTree tree;
    // The root is opened to others so the child, once running as another user, can enter the tree
    // at all.
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    tree.folder("open");
    tree.file("open/a.tmp");
    tree.folder("closed");
    tree.file("closed/b.tmp");
    // The nested folder and c.tmp inside "closed" check that nothing below the unreadable folder
    // is reached either.
    tree.folder("closed/inner");
    tree.file("closed/inner/c.tmp");
    tree.file("z.tmp");
    ASSERT_EQ(::chmod(tree.path("closed").c_str(), 0300), 0); // may be passed, not listed

    // The scan runs as an ordinary user, for whom permissions count (root reads everything).
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The scan runs in a forked child so that dropping privileges affects only the child; its
    // lines come back through the pipe.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Only a process running as root switches to an unprivileged group and user. The group is
        // set first, since after setuid it could no longer be changed. Status 2 marks a failed
        // switch.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        std::string text;
        for (const std::string &line : scanTree(tree.root()).lines(tree.root()))
            text += line + "\n";
        // _exit leaves without unwinding, so no destructors or test-framework teardown run in the
        // child; status 3 marks a short write.
        const bool written = ::write(pipeFds[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeFds[1]);
    // The parent has closed its copy of the write end, so read returns 0 once the child has exited
    // and the loop ends.
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit 0 shows the child switched users, or did not need to, and wrote everything. The text
    // holds z.tmp first because a folder's files come before its subfolders, and nothing from
    // "closed".
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(text, "z.tmp\nopen/a.tmp\n");
}

TEST(JunkScanner, StaysOnTheFileSystemOfItsDrive)
{
    // /dev/shm is a file system of its own mounted inside /dev on this kind of machine.
    struct stat dev {
    }, shm{};
    // The test is skipped unless /dev/shm has its own device number and can be written, the only
    // setting where the boundary can be tried.
    if (::stat("/dev", &dev) != 0 || ::stat("/dev/shm", &shm) != 0 || dev.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no separate /dev/shm here";
    // mkdtemp replaces the six X with a unique suffix and makes the folder.
    char marker[] = "/dev/shm/lumatrel-junk-XXXXXX";
    ASSERT_NE(::mkdtemp(marker), nullptr);
    const std::string folder = marker;
    // The file is named after its folder's unique last component, so the single pattern matches
    // this file and not some unrelated one.
    const std::string name = folder.substr(folder.rfind('/') + 1) + ".tmp";
    const int fd = ::open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // From /dev the scan must not descend into /dev/shm's file system, so it finds nothing.
    EXPECT_TRUE(scanTree("/dev/", {name}).hits.empty());
    // The file and its folder are removed right after this scan and before any assertion, so a
    // failing check leaves nothing behind in /dev/shm.
    const CollectingSink inside = scanTree("/dev/shm/", {name});
    ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
    ASSERT_EQ(inside.hits.size(), 1u);
    EXPECT_EQ(JunkDeleter::filePath(inside.folders, inside.hits[0]), folder + "/" + name);
}
