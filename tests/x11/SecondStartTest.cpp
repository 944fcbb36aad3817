// One sidebar per user and display: a second start brings the running sidebar out and ends at once, without
// writing any file; a lock left by a killed program does not block the next start.
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const std::string kTitle = "Lumatrel V05.04.15";
const std::string kFirstSlots = "[dialog]\r\ndialog=1\r\n[hotkey]\r\n0=CTRL+1 first one's slot\r\n";

class SecondStartOnX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.running());
        std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
        std::filesystem::create_directory(folder.file("runtime"));
        ::chmod(folder.file("runtime").c_str(), 0700);
        folder.write("setup.ini", kFirstSlots);
    }

    std::unique_ptr<ChildProcess> start()
    {
        return std::make_unique<ChildProcess>(
            folder.file("lumatrel"), std::vector<std::string>{},
            std::vector<std::string>{"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + folder.file("config"),
                                     "XDG_RUNTIME_DIR=" + folder.file("runtime")});
    }

    std::optional<X11Tools::Geometry> geometry() { return X11Tools::windowGeometry(xvfb.display(), kTitle); }
    int left() { return geometry().value_or(X11Tools::Geometry{-9999}).x; }
    bool shown() { return geometry().value_or(X11Tools::Geometry{}).viewable; }
    // The first sidebar up and hidden to its strip, the pointer far from it.
    void startFirstAndHide()
    {
        first = start();
        ASSERT_TRUE(waitUntil([&] { return shown(); }));
        X11Tools::xdotool(xvfb.display(), "mousemove 900 900");
        ASSERT_TRUE(waitUntil([&] { return left() == -180; }));
    }

    XvfbServer xvfb;
    TempFolder folder;
    std::unique_ptr<ChildProcess> first;
};

TEST_F(SecondStartOnX11, ASecondStartBringsTheFirstOutAndEndsWithoutWriting)
{
    startFirstAndHide();
    // Settings changed on disk meanwhile: a second full program would read them and write them back at its
    // exit; the first one's slots must be the only ones written.
    const std::string onDisk = "[dialog]\r\ndialog=1\r\n[hotkey]\r\n0=CTRL+1 written by another hand\r\n";
    folder.write("setup.ini", onDisk);
    struct stat before {
    };
    ::stat(folder.file("setup.ini").c_str(), &before);

    const auto started = std::chrono::steady_clock::now();
    ChildProcess second(folder.file("lumatrel"), {},
                        {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb",
                         "XDG_CONFIG_HOME=" + folder.file("config"),
                         "XDG_RUNTIME_DIR=" + folder.file("runtime")});
    // A hang guard, not a speed check: the second start ends by itself.
    const int status = second.stop(0, 10000);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("the second start ended after %lld ms\n", static_cast<long long>(took.count()));
    EXPECT_EQ(status, 0);

    EXPECT_TRUE(waitUntil([&] { return left() == 0; }, 3000)) << "the running sidebar comes out";
    EXPECT_EQ(X11Tools::visibleWindowsOf(xvfb.display(), "lumatrel").size(), 1u) << "one sidebar";
    struct stat after {
    };
    ::stat(folder.file("setup.ini").c_str(), &after);
    EXPECT_EQ(folder.read("setup.ini"), onDisk);
    EXPECT_EQ(after.st_ino, before.st_ino) << "setup.ini was not replaced by the second start";

    EXPECT_EQ(first->stop(SIGTERM), 0);
    const std::string saved = folder.read("setup.ini");
    EXPECT_NE(saved.find("0=CTRL+1 first one's slot\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("another hand"), std::string::npos) << saved;
}

TEST_F(SecondStartOnX11, ALockLeftByAKilledProgramDoesNotBlockTheNextStart)
{
    startFirstAndHide();
    EXPECT_EQ(first->stop(SIGKILL), -1);
    ASSERT_TRUE(waitUntil([&] { return !geometry(); }));
    // The lock and socket files stay behind; the kernel dropped the lock with the process.
    EXPECT_FALSE(std::filesystem::is_empty(folder.file("runtime")));
    first = start();
    EXPECT_TRUE(waitUntil([&] { return shown(); }));
    EXPECT_EQ(first->stop(SIGTERM), 0);
}

} // namespace
