// The program's start before any window: its own options, and one sidebar per user and display.
#include "AppFixture.h"
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each case parses an argument list and checks the chosen action. The text is empty exactly when
// the action is Run. Help and version are still found after Qt's own options, and nothing after
// "--" counts as an option.
TEST(CommandLine, HelpAndVersionEndTheProgramEverythingElseIsQts)
{
    using CommandLine::Action;
    struct Case {
        const char *name;
        std::vector<std::string> arguments;
        Action action;
    };
    const Case cases[] = {
        {"no arguments", {}, Action::Run},
        {"--help", {"--help"}, Action::Help},
        {"-h", {"-h"}, Action::Help},
        {"--version", {"--version"}, Action::Version},
        {"-v", {"-v"}, Action::Version},
        {"after Qt's own options", {"-platform", "offscreen", "--version"}, Action::Version},
        {"Qt's options are left to Qt", {"-display", ":1", "-style", "fusion"}, Action::Run},
        {"after -- nothing is an option", {"--", "--help"}, Action::Run},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = CommandLine::parse(c.arguments);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.text.empty(), c.action == Action::Run);
    }
    // The version text ends with a newline, so it can be printed as it is.
    EXPECT_EQ(CommandLine::parse({"--version"}).text, "Lumatrel 5.4.15\n");
    EXPECT_NE(CommandLine::parse({"--help"}).text.find("--version"), std::string::npos);
}

// Each display name maps to a single key: the screen number after the dot is dropped (":0.1" gives
// ":0"), slashes become underscores, and an empty name gives "none".
TEST(SingleInstance, OneDisplayOneKey)
{
    struct Case {
        const char *display;
        const char *key;
    };
    const Case cases[] = {
        {":0", ":0"},
        {":0.0", ":0"},
        {":0.1", ":0"},
        {"localhost:10.0", "localhost:10"},
        {"host.example.org:1", "host.example.org:1"},
        {"/tmp/launch-x/org.xquartz:0", "_tmp_launch-x_org.xquartz:0"},
        {"", "none"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SingleInstance::displayKey(c.display), c.key) << c.display;
}

// Sets or unsets XDG_RUNTIME_DIR for the life of the object.
class RuntimeFolderEnv
{
public:
    // The old value is saved before it is changed, so the destructor can put it back, or unset the
    // variable if it was absent.
    explicit RuntimeFolderEnv(std::optional<std::string> value)
    {
        if (const char *old = std::getenv("XDG_RUNTIME_DIR"))
            m_old = old;
        if (value)
            ::setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolderEnv()
    {
        if (m_old)
            ::setenv("XDG_RUNTIME_DIR", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    // Empty when the variable was unset at construction.
    std::optional<std::string> m_old;
};

// A set, absolute folder that exists is used as it is. An unset, relative or missing one falls
// back to /tmp/lumatrel-<euid>.
TEST(SingleInstance, TheRuntimeFolderOrAPrivateOneUnderTmp)
{
    TempFolder runtime;
    const std::string fallback = "/tmp/lumatrel-" + std::to_string(::geteuid());
    struct Case {
        const char *name;
        std::optional<std::string> value;
        std::string expected;
    };
    const Case cases[] = {
        {"set", runtime.path().substr(0, runtime.path().size() - 1),
         runtime.path().substr(0, runtime.path().size() - 1)},
        {"unset", std::nullopt, fallback},
        {"relative", std::string("run/user"), fallback},
        {"missing", runtime.file("missing"), fallback},
    };
    // A fallback folder others could reach is made private again.
    ::mkdir(fallback.c_str(), 0700);
    ::chmod(fallback.c_str(), 0755);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RuntimeFolderEnv env(c.value);
        EXPECT_EQ(SingleInstance::runtimeFolder(), c.expected);
    }
    struct stat info {
    };
    // lstat is used so that the mode and owner checked belong to the entry at the fallback path
    // itself, not to what a link there would point to.
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST(SingleInstance, ALaterStartFindsTheLockTakenAndAsksTheFirstToComeOut)
{
    TempFolder runtime;
    const RuntimeFolderEnv env(runtime.path());
    // The test keeps one instance per display name; ":5.0" below maps to the same key as ":5", so
    // it collides with this one.
    SingleInstance first(":5");
    int activations = 0;
    first.onActivated = [&] { ++activations; };
    ASSERT_TRUE(first.lock());
    ASSERT_TRUE(first.listen());
    // The lock file name is the runtime folder, "lumatrel-", the display key and ".lock".
    EXPECT_EQ(first.lockPath(), runtime.path() + "lumatrel-:5.lock");

    SingleInstance otherDisplay(":6");
    EXPECT_TRUE(otherDisplay.lock()) << "another display has a sidebar of its own";

    SingleInstance second(":5.0");
    EXPECT_FALSE(second.lock());
    // The second start cannot take the lock, so it asks the holder to come out and waits up to
    // 5000 ms for an answer.
    EXPECT_TRUE(second.activateRunning(5000));
    // Events are processed inside the wait because the first instance sees the request only
    // through the event loop.
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        return activations == 1;
    }));
}

TEST(SingleInstance, TheLockComesFreeWhenItsHolderGoes)
{
    TempFolder runtime;
    const RuntimeFolderEnv env(runtime.path());
    // Held in a unique_ptr so it can be destroyed partway through the test to free the lock.
    auto first = std::make_unique<SingleInstance>(":7");
    ASSERT_TRUE(first->lock());
    SingleInstance second(":7");
    EXPECT_FALSE(second.lock());
    // No one listens: the later start tries until the lock comes free, then starts as the first.
    first.reset();
    EXPECT_FALSE(second.activateRunning(5000));
    EXPECT_TRUE(second.lock());
}

// Parks the sidebar at x -180 with the pointer at (900, 900) over no window, so nothing under the
// pointer counts as the sidebar.
class BringOut : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startSidebar();
        windows.cursor = {900, 900};
        windows.windowUnderCursor = 0;
        mainWindow().move(-180, 200);
    }
};

TEST_F(BringOut, ASecondStartBringsTheSidebarOutUntilThePointerHasBeenOverIt)
{
    MainWindow &window = mainWindow();
    // bringOut moves the sidebar to x 0 at once.
    window.docking().bringOut();
    EXPECT_EQ(window.pos(), QPoint(0, 200));
    window.docking().watchPointer();
    EXPECT_FALSE(window.docking().hideTimer()->isActive()) << "held out while the pointer has not come";

    // The pointer moves over the sidebar at (2, 300), then leaves it; only after this visit does
    // watchPointer start the hide timer.
    windows.windowUnderCursor = window.winId();
    windows.cursor = {2, 300};
    window.docking().watchPointer();
    windows.windowUnderCursor = 0;
    window.docking().watchPointer();
    ASSERT_TRUE(window.docking().hideTimer()->isActive()) << "the pointer came and left: docking as ever";
    // One hideStep brings the sidebar back to x -180 in this set-up.
    window.docking().hideStep();
    EXPECT_EQ(window.x(), -180);
}

TEST_F(BringOut, TheHoldEndsWhenThePointerNeverComes)
{
    MainWindow &window = mainWindow();
    // Called with 0, the first watchPointer already starts the hide timer, although the pointer
    // never came over the sidebar.
    window.docking().bringOut(0);
    EXPECT_EQ(window.x(), 0);
    window.docking().watchPointer();
    ASSERT_TRUE(window.docking().hideTimer()->isActive());
    window.docking().hideStep();
    EXPECT_EQ(window.x(), -180);
}

} // namespace
