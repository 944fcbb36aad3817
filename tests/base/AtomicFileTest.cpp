#include "base/AtomicFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(AtomicFile, ReplacesContentAndKeepsPermissions)
{
    TempFolder dir;
    dir.write("a.ini", "old");
    ::chmod(dir.file("a.ini").c_str(), 0640);
    ASSERT_TRUE(AtomicFile::write(dir.file("a.ini"), "new content"));
    EXPECT_EQ(dir.read("a.ini"), "new content");
    struct stat info {
    };
    ::stat(dir.file("a.ini").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

TEST(AtomicFile, FailsWithoutTouchingWhatCannotBeReplaced)
{
    TempFolder dir;
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(AtomicFile::write(dir.file("folder"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    EXPECT_FALSE(AtomicFile::write(dir.file("missing/sub.ini"), "x"));
    EXPECT_FALSE(AtomicFile::read(dir.file("folder")).has_value());
    EXPECT_FALSE(AtomicFile::read(dir.file("none")).has_value());
}

} // namespace
