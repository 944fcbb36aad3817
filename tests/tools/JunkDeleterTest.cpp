// Deleting what a junk scan found: the real file by its real name, never a folder, never through a link.
#include "JunkTree.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Looks a hit up by its real, case-preserved name and throws if none matches. The returned
// reference points into sink.hits and lives as long as the sink.
const JunkScanner::Hit &hitNamed(const CollectingSink &sink, const std::string &name)
{
    for (const JunkScanner::Hit &hit : sink.hits) {
        if (hit.name == name)
            return hit;
    }
    throw std::runtime_error("no hit " + name);
}

} // namespace

TEST(JunkDeleter, DeletesMixedCaseNamesByTheirRealPath)
{
    JunkTree tree;
    tree.folder("Docs");
    tree.file("Docs/Report.BAK");
    tree.file("Docs/report.bak"); // another file on a case-sensitive file system
    const CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 2u);
    // filePath joins the hit's scanned folder with its real name, so the mixed-case file is
    // addressed exactly.
    EXPECT_EQ(JunkDeleter::filePath(sink.folders, hitNamed(sink, "Report.BAK")),
              tree.root() + "Docs/Report.BAK");

    JunkDeleter deleter(sink.folders);
    // Only the file named by the hit goes; its lowered twin stays.
    EXPECT_TRUE(deleter.remove(hitNamed(sink, "Report.BAK")));
    EXPECT_FALSE(tree.exists("Docs/Report.BAK"));
    EXPECT_TRUE(tree.exists("Docs/report.bak"));
}

TEST(JunkDeleter, SecondLineOfOneFileFails)
{
    JunkTree tree;
    tree.file("~x.tmp");
    const CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 2u); // "*.tmp" and "~*.*"
    JunkDeleter deleter(sink.folders);
    // The later line is removed first to show that order does not matter. Whichever line comes
    // second finds the file gone and fails.
    EXPECT_TRUE(deleter.remove(sink.hits[1]));
    EXPECT_FALSE(deleter.remove(sink.hits[0]));
    EXPECT_FALSE(tree.exists("~x.tmp"));
}

TEST(JunkDeleter, DeletesANameInTheAnsiCodePage)
{
    JunkTree tree;
    const std::string name = "\xb1\xb8\xb7\xdd.BAK"; // "备份" in GBK, as unpacked from a Windows archive
    tree.folder("\xce\xc4\xbc\xfe");                 // "文件"
    tree.file("\xce\xc4\xbc\xfe/" + name);
    const CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 1u);
    EXPECT_EQ(sink.hits[0].name, name);
    // The name bytes are used exactly as scanned, with no conversion.
    EXPECT_TRUE(JunkDeleter(sink.folders).remove(sink.hits[0]));
    EXPECT_FALSE(tree.exists("\xce\xc4\xbc\xfe/" + name));
}

// Each case changes the tree after the scan. remove must refuse, sub/a.tmp must still exist in
// whatever form the change left, and any survivor outside the tree must be untouched.
TEST(JunkDeleter, RefusesWhatChangedSinceTheScan)
{
    struct Case {
        const char *name;
        std::function<void(JunkTree &tree, JunkTree &outside)> change;
        const char *survivor; // what must still exist afterwards, in the tree or outside
    };
    const Case cases[] = {
        {"file swapped for a link",
         [](JunkTree &tree, JunkTree &outside) {
             std::remove(tree.path("sub/a.tmp").c_str());
             tree.link("sub/a.tmp", outside.path("victim.tmp"));
         },
         "victim.tmp"},
        {"file swapped for a folder",
         [](JunkTree &tree, JunkTree &) {
             std::remove(tree.path("sub/a.tmp").c_str());
             tree.folder("sub/a.tmp");
         },
         nullptr},
        {"file replaced by another file",
         [](JunkTree &tree, JunkTree &) {
             tree.file("sub/new");
             // Same path but a different file: the hit carries the scanned device and inode, as
             // NeverDeletesAFolder shows, so the identity no longer matches.
             std::rename(tree.path("sub/new").c_str(), tree.path("sub/a.tmp").c_str());
         },
         nullptr},
        {"folder replaced by a link to itself",
         [](JunkTree &tree, JunkTree &) {
             std::rename(tree.path("sub").c_str(), tree.path("moved").c_str());
             // The path to sub/a.tmp still leads to the same file, but it now passes through a
             // link and is refused.
             tree.link("sub", tree.path("moved"));
         },
         nullptr},
        {"folder replaced by a link elsewhere",
         [](JunkTree &tree, JunkTree &outside) {
             std::rename(tree.path("sub").c_str(), tree.path("moved").c_str());
             outside.file("a.tmp");
             tree.link("sub", outside.root());
         },
         "a.tmp"},
    };
    for (const Case &c : cases) {
        // Fresh trees for each case, so one case's change cannot reach the next.
        JunkTree tree;
        JunkTree outside;
        outside.file("victim.tmp");
        tree.folder("sub");
        tree.file("sub/a.tmp");
        const CollectingSink sink = scanTree(tree.root());
        ASSERT_EQ(sink.hits.size(), 1u) << c.name;

        c.change(tree, outside);
        JunkDeleter deleter(sink.folders);
        EXPECT_FALSE(deleter.remove(sink.hits[0])) << c.name;
        EXPECT_TRUE(tree.exists("sub/a.tmp")) << c.name;
        if (c.survivor) {
            EXPECT_TRUE(outside.exists(c.survivor)) << c.name;
        }
    }
}

TEST(JunkDeleter, NeverDeletesAFolder)
{
    JunkTree tree;
    tree.folder("old.bak");
    tree.file("x.tmp");
    CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 1u);
    // A line made up to point at the folder, with the folder's own identity.
    struct stat info {
    };
    // lstat takes the identity of the folder entry itself, not of anything a link would lead to.
    ASSERT_EQ(::lstat(tree.path("old.bak").c_str(), &info), 0);
    JunkScanner::Hit folder = sink.hits[0];
    folder.name = "old.bak";
    folder.device = info.st_dev;
    folder.inode = info.st_ino;
    folder.type = S_IFDIR;
    // Even with the folder's own device, inode and type, remove refuses a folder.
    EXPECT_FALSE(JunkDeleter(sink.folders).remove(folder));
    EXPECT_TRUE(tree.exists("old.bak"));
}

TEST(JunkDeleter, ManyFilesOfOneFolderAndOthers)
{
    JunkTree tree;
    tree.folder("a");
    tree.folder("a/b");
    for (int i = 0; i < 50; ++i) {
        tree.file("a/" + std::to_string(i) + ".tmp");
        tree.file("a/b/" + std::to_string(i) + ".bak");
    }
    const CollectingSink sink = scanTree(tree.root());
    ASSERT_EQ(sink.hits.size(), 100u);
    JunkDeleter deleter(sink.folders);
    // All 100 hits from the two folders are removed in reverse scan order. Deleting many files
    // from one folder must not disturb the others, and the folders themselves remain.
    for (auto it = sink.hits.rbegin(); it != sink.hits.rend(); ++it)
        EXPECT_TRUE(deleter.remove(*it)) << it->name;
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(tree.exists("a/" + std::to_string(i) + ".tmp"));
    EXPECT_TRUE(tree.exists("a/b"));
}
