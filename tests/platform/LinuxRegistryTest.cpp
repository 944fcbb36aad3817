// The registry on files of temporary configuration folders: hives written atomically and read back, a
// machine hive without rights, damaged hives left alone, and the Run keys as the autostart folders.
#include "base/AnsiText.h"
#include "base/AppError.h"
#include "platform/linux/AutostartEntry.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/TempXdgFolders.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Platform::RegistryRoot;
using Platform::RegistryValue;

namespace {

// Values under this key are read from and written to autostart desktop entries, not a hive file,
// as the Run tests below show.
const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// An ordinary key, stored in the hive file of its root.
const std::string kMain = "Software\\Microsoft\\Internet Explorer\\Main";

// Each test gets its own TempXdgFolders and LinuxRegistry. The helpers read the Run key so the
// autostart tests can compare plain strings.
class LinuxRegistryTest : public testing::Test
{
protected:
    TempXdgFolders xdg;
    LinuxRegistry registry;

    std::vector<std::string> runNames(RegistryRoot root) { return registry.valueNames(root, kRun); }
    std::string runData(RegistryRoot root, const std::string &name)
    {
        const auto value = registry.value(root, kRun, name);
        return value ? value->data : "<none>";
    }
    // Writes into the user's autostart folder; systemEntry below writes into the system one.
    void userEntry(const std::string &file, const std::string &text)
    {
        xdg.write(xdg.userAutostart() + "/" + file, text);
    }
    void systemEntry(const std::string &file, const std::string &text)
    {
        xdg.write(xdg.systemAutostart() + "/" + file, text);
    }
};

TEST_F(LinuxRegistryTest, HiveValuesOutliveTheService)
{
    // Opening without create fails and does not even create the hive file.
    EXPECT_FALSE(registry.openKey(RegistryRoot::CurrentUser, kMain, false));
    EXPECT_FALSE(xdg.exists(xdg.userHive()));
    ASSERT_TRUE(registry.openKey(RegistryRoot::CurrentUser, kMain, true));
    ASSERT_TRUE(registry.setValue(RegistryRoot::CurrentUser, kMain, "Window Title",
                                  RegistryValue::text(Ansi::fromUtf8("标题 \"x\""))));
    // Path and value name differ only in case from the first write. They land in the same key,
    // which keeps exactly two values.
    ASSERT_TRUE(registry.setValue(RegistryRoot::CurrentUser, "SOFTWARE\\microsoft\\Internet Explorer\\MAIN",
                                  "n", RegistryValue::numberValue(5)));

    // A second registry object reads the file written by the first, so values outlive the object
    // that set them.
    LinuxRegistry later;
    EXPECT_TRUE(later.openKey(RegistryRoot::CurrentUser, "software\\microsoft", false));
    EXPECT_EQ(later.valueNames(RegistryRoot::CurrentUser, kMain),
              (std::vector<std::string>{"Window Title", "n"}));
    EXPECT_EQ(later.value(RegistryRoot::CurrentUser, kMain, "window title"),
              RegistryValue::text(Ansi::fromUtf8("标题 \"x\"")));
    // The hive is REGEDIT4 text. Quotes in text are escaped with a backslash, and a number is
    // written as eight hex digits, so 5 becomes dword:00000005.
    EXPECT_EQ(xdg.read(xdg.userHive()),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\n"
              "\"Window Title\"=\"标题 \\\"x\\\"\"\n\"n\"=dword:00000005\n");
    // Value names match without regard to case. The second delete finds nothing and returns false.
    EXPECT_TRUE(later.deleteValue(RegistryRoot::CurrentUser, kMain, "N"));
    EXPECT_FALSE(later.deleteValue(RegistryRoot::CurrentUser, kMain, "n"));
    // The two roots are two files.
    EXPECT_FALSE(later.openKey(RegistryRoot::LocalMachine, kMain, false));
    // Creating a LocalMachine key makes the machine hive, a separate file from the user hive.
    EXPECT_TRUE(later.openKey(RegistryRoot::LocalMachine, kMain, true));
    EXPECT_TRUE(xdg.exists(xdg.machineHive()));
}

TEST_F(LinuxRegistryTest, MachineKeysDoNotOpenWithoutRights)
{
    // A read-only hive (for root too: no write bit at all) opens for nobody, and is never changed.
    const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + kMain + "]\n\"Window Title\"=\"old\"\n";
    // Mode 0444 leaves no write bit for anyone, so the checks below must fail even when run as
    // root.
    xdg.write(xdg.machineHive(), text);
    ::chmod(xdg.machineHive().c_str(), 0444);
    EXPECT_FALSE(registry.openKey(RegistryRoot::LocalMachine, kMain, true));
    EXPECT_FALSE(
        registry.setValue(RegistryRoot::LocalMachine, kMain, "Window Title", RegistryValue::text("new")));
    EXPECT_FALSE(registry.deleteValue(RegistryRoot::LocalMachine, kMain, "Window Title"));
    // Failed writes leave the file byte for byte as it was.
    EXPECT_EQ(xdg.read(xdg.machineHive()), text);
    // Reading needs no rights.
    EXPECT_EQ(registry.value(RegistryRoot::LocalMachine, kMain, "Window Title"), RegistryValue::text("old"));

    // A configuration folder that cannot be made.
    xdg.write(xdg.folder().file("plain-file"), "x");
    ::setenv("XDG_CONFIG_DIRS", xdg.folder().file("plain-file/xdg").c_str(), 1);
    // XDG_CONFIG_DIRS now points beneath a plain file, where no folder can be made. So creating a
    // machine key fails.
    EXPECT_FALSE(registry.openKey(RegistryRoot::LocalMachine, kMain, true));
    // The user's root is not affected.
    EXPECT_TRUE(registry.openKey(RegistryRoot::CurrentUser, kMain, true));
}

TEST_F(LinuxRegistryTest, DamagedHiveIsReportedOnceAndNeverReplaced)
{
    // A fixed seed makes the random cases the same on every run.
    std::mt19937 random(7);
    const std::string valid =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + kMain +
        "]\n\"Window Title\"=\"标题\"\n"
        "\"Blob\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\\\n"
        "  19,1a\n";
    // The first case cuts three bytes into the quoted text, so its closing quote is lost. The
    // second drops the last 8 bytes, exactly "  19,1a\n", which leaves a line ending in a
    // continuation with nothing after it. The third names another root inside the user hive.
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated in a text", valid.substr(0, valid.find("标题") + 3)},
        {"truncated in a continued line", valid.substr(0, valid.size() - 8)},
        {"another root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n"},
    };
    for (int i = 0; i < 20; ++i) {
        // Random lengths run from 1 to 200 bytes.
        std::string bytes(1 + random() % 200, '\0');
        for (char &c : bytes)
            c = char(random());
        damaged.emplace_back("random bytes " + std::to_string(i), bytes);
    }
    for (const auto &[what, text] : damaged) {
        // A fresh object per case, so each damaged file is reported on its own first open.
        LinuxRegistry fresh;
        xdg.write(xdg.userHive(), text);
        bool reported = false;
        try {
            // The first open must throw an AppError whose message names the hive path.
            fresh.openKey(RegistryRoot::CurrentUser, kMain, true);
        } catch (const AppError &error) {
            reported = true;
            EXPECT_NE(std::string(error.what()).find(xdg.userHive()), std::string::npos) << what;
        }
        EXPECT_TRUE(reported) << what;
        // Once only; after that its keys simply do not open, and nothing is written.
        EXPECT_NO_THROW(EXPECT_FALSE(fresh.openKey(RegistryRoot::CurrentUser, kMain, true))) << what;
        // Neither writing nor deleting may touch a damaged hive; the file must still hold exactly
        // the damaged text.
        EXPECT_FALSE(fresh.setValue(RegistryRoot::CurrentUser, kMain, "x", RegistryValue::numberValue(1)))
            << what;
        EXPECT_FALSE(fresh.deleteValue(RegistryRoot::CurrentUser, kMain, "Window Title")) << what;
        EXPECT_EQ(xdg.read(xdg.userHive()), text) << what;
    }
    // Every cut of a good hive either reads or is left alone; none crashes.
    for (std::size_t cut = 0; cut < valid.size(); ++cut) {
        // Every prefix of the good hive, from empty to one byte short.
        LinuxRegistry fresh;
        xdg.write(xdg.userHive(), valid.substr(0, cut));
        try {
            // A prefix that opens is skipped; for any other, whether it threw or returned false,
            // writes must be refused and the file left as cut.
            if (fresh.openKey(RegistryRoot::CurrentUser, kMain, true))
                continue;
        } catch (const AppError &) {
        }
        EXPECT_FALSE(fresh.setValue(RegistryRoot::CurrentUser, kMain, "x", RegistryValue::numberValue(1)));
        EXPECT_EQ(xdg.read(xdg.userHive()), valid.substr(0, cut)) << cut;
    }
}

TEST_F(LinuxRegistryTest, WritersInOtherProcessesLoseNothing)
{
    // The key exists before the children start, so each child only adds values.
    ASSERT_TRUE(registry.openKey(RegistryRoot::CurrentUser, kMain, true));
    constexpr int kWriters = 4;
    constexpr int kValues = 25;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            LinuxRegistry own;
            bool ok = true;
            // The call comes before && ok, so a failed write does not stop the remaining writes.
            for (int i = 0; i < kValues; ++i)
                ok = own.setValue(RegistryRoot::CurrentUser, kMain,
                                  "w" + std::to_string(writer) + "-" + std::to_string(i),
                                  RegistryValue::numberValue(std::uint32_t(i))) &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Each child must exit normally with 0, meaning every one of its 25 writes succeeded.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 4 writers × 25 values = 100 distinct names; any write lost to another process's save would
    // show as fewer.
    EXPECT_EQ(registry.valueNames(RegistryRoot::CurrentUser, kMain).size(), std::size_t(kWriters * kValues));
}

TEST_F(LinuxRegistryTest, RunKeysListTheEntriesThatRun)
{
    // An Exec value keeps every later '=' as part of the command.
    systemEntry("b-system.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/b --flag=1 A=B\n");
    // Spaces around '=' are ignored.
    systemEntry("a-system.desktop", "[Desktop Entry]\nExec = a-tool\n");
    // A user file of the same name replaces this system entry for both roots.
    systemEntry("overridden.desktop", "[Desktop Entry]\nExec=system-version\n");
    // The user's Hidden=true file of the same name stops this system entry.
    systemEntry("disabled.desktop", "[Desktop Entry]\nExec=disabled-by-user\n");
    systemEntry("hidden-system.desktop", "[Desktop Entry]\nExec=never\nHidden=true\n");
    systemEntry("no-exec.desktop", "[Desktop Entry]\nName=x\n");
    // Exec in another group does not count; only [Desktop Entry] is read.
    systemEntry("other-group.desktop", "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=y\n");
    // Only .desktop files are entries.
    systemEntry("readme.txt", "[Desktop Entry]\nExec=not-an-entry\n");
    userEntry("overridden.desktop", "[Desktop Entry]\nExec=user-version\n[Desktop Action x]\nExec=other\n");
    userEntry("disabled.desktop", "[Desktop Entry]\nHidden=true\n");
    userEntry(Ansi::toUtf8(Ansi::fromUtf8("输入法")) + ".desktop", "[Desktop Entry]\nExec=fcitx5 -d\n");
    userEntry("hidden-user.desktop", "[Desktop Entry]\nExec=x\nHidden=true\n");
    // Entries that cannot be read: a folder, a link to nothing, a FIFO (never waited on).
    std::filesystem::create_directories(xdg.userAutostart() + "/folder.desktop");
    ::symlink("/nonexistent/x.desktop", (xdg.userAutostart() + "/dangling.desktop").c_str());
    ::mkfifo((xdg.userAutostart() + "/fifo.desktop").c_str(), 0600);
    // The user file of this name is an unreadable link. The system entry is still left out, so
    // even an unreadable user file masks a system one.
    systemEntry("dangling.desktop", "[Desktop Entry]\nExec=hidden-by-an-unreadable-user-file\n");

    // Only unmasked system entries that run are listed: a before b, although b was written first.
    EXPECT_EQ(runNames(RegistryRoot::LocalMachine), (std::vector<std::string>{"a-system", "b-system"}));
    // The user's folder lists only entries that run and can be read. Hidden, disabled and
    // unreadable files are left out, and the non-ASCII file name comes back through Ansi.
    EXPECT_EQ(runNames(RegistryRoot::CurrentUser),
              (std::vector<std::string>{"overridden", Ansi::fromUtf8("输入法")}));
    EXPECT_EQ(runData(RegistryRoot::LocalMachine, "b-system"), "/usr/bin/b --flag=1 A=B");
    EXPECT_EQ(runData(RegistryRoot::LocalMachine, "a-system"), "a-tool");
    EXPECT_EQ(runData(RegistryRoot::CurrentUser, "overridden"), "user-version");
    EXPECT_EQ(runData(RegistryRoot::CurrentUser, Ansi::fromUtf8("输入法")), "fcitx5 -d");
    // An entry overridden by a user file is absent from the machine list.
    EXPECT_EQ(runData(RegistryRoot::LocalMachine, "overridden"), "<none>");
    // The key is there for everyone, under any spelling, with full access.
    EXPECT_TRUE(registry.openKey(RegistryRoot::LocalMachine,
                                 "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", false));
    // Leading and trailing backslashes in the path are ignored.
    EXPECT_TRUE(registry.openKey(RegistryRoot::CurrentUser, "\\" + kRun + "\\", false));
}

TEST_F(LinuxRegistryTest, DeletingStopsAnEntryForThisUserOnly)
{
    // A comment line and CRLF endings, which a hiding copy must keep.
    const std::string systemText = "# shipped\n[Desktop Entry]\r\nName=Sys\r\nExec=sys\r\n";
    systemEntry("sys.desktop", systemText);
    systemEntry("both.desktop", "[Desktop Entry]\nExec=both-system\n");
    userEntry("both.desktop", "[Desktop Entry]\nName=Both\nExec=both-user\n\n[Desktop Action a]\nExec=z\n");
    userEntry("own.desktop", "[Desktop Entry]\nExec=own\n");
    ::symlink((xdg.systemAutostart() + "/sys.desktop").c_str(),
              (xdg.userAutostart() + "/link.desktop").c_str());
    systemEntry("link.desktop", "[Desktop Entry]\nExec=link-system\n");

    // A user entry of its own goes.
    EXPECT_TRUE(registry.deleteValue(RegistryRoot::CurrentUser, kRun, "own"));
    // A user-only entry is deleted as a file.
    EXPECT_FALSE(xdg.exists(xdg.userAutostart() + "/own.desktop"));
    // One that overrides a system entry stays, hidden, every other line as it was.
    EXPECT_TRUE(registry.deleteValue(RegistryRoot::CurrentUser, kRun, "both"));
    // Hidden=true goes after the group's last key line and before the blank line. The other group
    // is untouched.
    EXPECT_EQ(xdg.read(xdg.userAutostart() + "/both.desktop"),
              "[Desktop Entry]\nName=Both\nExec=both-user\nHidden=true\n\n[Desktop Action a]\nExec=z\n");
    // A link in the user's folder becomes a file; what it pointed to is not touched.
    EXPECT_TRUE(registry.deleteValue(RegistryRoot::CurrentUser, kRun, "link"));
    struct stat info {
    };
    // lstat checks the entry itself, which must now be a regular file instead of the link.
    ASSERT_EQ(::lstat((xdg.userAutostart() + "/link.desktop").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(xdg.read(xdg.systemAutostart() + "/sys.desktop"), systemText);
    // A system entry gets a hidden user entry of its name.
    EXPECT_TRUE(registry.deleteValue(RegistryRoot::LocalMachine, kRun, "sys"));
    // The hidden user copy keeps the comment and the CRLF endings, and its added line uses CRLF
    // too.
    EXPECT_EQ(xdg.read(xdg.userAutostart() + "/sys.desktop"),
              "# shipped\n[Desktop Entry]\r\nName=Sys\r\nExec=sys\r\nHidden=true\r\n");
    EXPECT_EQ(xdg.read(xdg.systemAutostart() + "/sys.desktop"), systemText);

    // After the deletions neither root lists anything.
    EXPECT_EQ(runNames(RegistryRoot::CurrentUser), std::vector<std::string>{});
    EXPECT_EQ(runNames(RegistryRoot::LocalMachine), std::vector<std::string>{});
    // The system entry is already hidden, so a second delete reports nothing to delete.
    EXPECT_FALSE(registry.deleteValue(RegistryRoot::LocalMachine, kRun, "sys"));
    EXPECT_FALSE(registry.deleteValue(RegistryRoot::CurrentUser, kRun, "missing"));
    // Nothing in the system folder went.
    for (const char *file : {"sys.desktop", "both.desktop", "link.desktop"})
        EXPECT_TRUE(xdg.exists(xdg.systemAutostart() + "/" + file)) << file;
}

TEST_F(LinuxRegistryTest, WritingARunValueMakesAUserEntry)
{
    EXPECT_TRUE(
        registry.setValue(RegistryRoot::CurrentUser, kRun, "tool", RegistryValue::text("tool --x=1")));
    EXPECT_EQ(runData(RegistryRoot::CurrentUser, "tool"), "tool --x=1");
    // Run values are refused under LocalMachine, for number data, and for a name containing a path
    // separator.
    EXPECT_FALSE(registry.setValue(RegistryRoot::LocalMachine, kRun, "tool", RegistryValue::text("x")));
    EXPECT_FALSE(registry.setValue(RegistryRoot::CurrentUser, kRun, "n", RegistryValue::numberValue(1)));
    EXPECT_FALSE(registry.setValue(RegistryRoot::CurrentUser, kRun, "../escape", RegistryValue::text("x")));
}

TEST(AutostartEntry, ReadsTheDesktopEntryGroupOnly)
{
    struct Case {
        const char *what;
        const char *text;
        bool runs;
        const char *exec;
    };
    // "hidden" keeps its Exec but does not run. A localized Exec[de] or an empty Exec gives no
    // command, so the entry does not run.
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nExec=a\n", true, "a"},
        {"equals in the value", "[Desktop Entry]\nExec=env X=1 a --y=2\n", true, "env X=1 a --y=2"},
        {"spaces around", "  [Desktop Entry]  \r\n  Exec  =  a b  \r\n", true, "a b"},
        {"hidden", "[Desktop Entry]\nExec=a\nHidden=true\n", false, "a"},
        {"hidden false", "[Desktop Entry]\nExec=a\nHidden=false\n", true, "a"},
        {"other group first", "[Other]\nExec=b\nHidden=true\n[Desktop Entry]\nExec=a\n", true, "a"},
        {"localized key is another key", "[Desktop Entry]\nExec[de]=b\n", false, ""},
        {"no group", "Exec=a\n", false, ""},
        {"comment", "[Desktop Entry]\n#Exec=b\nExec=a\n", true, "a"},
        {"empty exec", "[Desktop Entry]\nExec=\n", false, ""},
    };
    for (const Case &c : cases) {
        // Each case checks both whether the entry runs and the Exec it read, with "" when there is
        // none.
        const AutostartEntry entry = AutostartEntry::parse(c.text);
        EXPECT_EQ(entry.runs(), c.runs) << c.what;
        EXPECT_EQ(entry.exec.value_or(""), c.exec) << c.what;
    }
}

TEST(AutostartEntry, SettingAKeyTouchesOnlyItsLine)
{
    struct Case {
        const char *what;
        const char *text;
        const char *expected;
    };
    // A missing final newline is added before the new line. Text with no [Desktop Entry] group,
    // including empty text, gets the group appended with the key.
    const Case cases[] = {
        {"added after the group's last line", "[Desktop Entry]\nExec=a\n\n[X]\nY=1\n",
         "[Desktop Entry]\nExec=a\nHidden=true\n\n[X]\nY=1\n"},
        {"replaced in place", "[Desktop Entry]\nHidden=false\nExec=a\n",
         "[Desktop Entry]\nHidden=true\nExec=a\n"},
        {"the other group's key stays", "[X]\nHidden=false\n[Desktop Entry]\nExec=a",
         "[X]\nHidden=false\n[Desktop Entry]\nExec=a\nHidden=true\n"},
        {"no group", "Name=x\n", "Name=x\n[Desktop Entry]\nHidden=true\n"},
        {"empty", "", "[Desktop Entry]\nHidden=true\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutostartEntry::withKey(c.text, "Hidden", "true"), c.expected) << c.what;
}

} // namespace
