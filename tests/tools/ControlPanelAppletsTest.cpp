// Which desktop settings page stands for each Control Panel applet line, and the shell starting it (or any
// other command line) detached, with programs of the test's own on PATH.
#include "base/AnsiText.h"
#include "platform/linux/ControlPanelApplets.h"
#include "platform/linux/LinuxShell.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace ControlPanelApplets;

namespace {

// The program and function names match in any case, with or without .exe or a folder, and spaces
// and tabs both separate. The ",,N" page suffix is dropped and the applet lowercased. Any other
// line, a prefixed program name, or Control_RunDLL with no argument gives an empty string.
TEST(ControlPanelApplets, TheAppletOfEachCommandLine)
{
    struct Case {
        const char *commandLine;
        const char *applet;
    };
    const Case cases[] = {
        {"rundll32.exe shell32.dll,Control_RunDLL access.cpl,,1", "access.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Intl.cpl,,0", "intl.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Mmsys.cpl,,0", "mmsys.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Appwiz.cpl,,1", "appwiz.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Main.cpl", "main.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Modem.cpl", "modem.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0", "desk.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL timedate.cpl", "timedate.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Telephon.cpl", "telephon.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Inetcpl.cpl,,0", "inetcpl.cpl"},
        {"rundll32.exe shell32.dll,Control_RunDLL Powercfg.cpl", "powercfg.cpl"},
        {"RUNDLL32.EXE  SHELL32.DLL,control_rundll\tMAIN.CPL", "main.cpl"},
        {"C:\\Windows\\System32\\rundll32.exe shell32.dll,Control_RunDLL desk.cpl", "desk.cpl"},
        {"rundll32 shell32.dll,Control_RunDLL desk.cpl", "desk.cpl"},
        {"rundll32.exe user32.dll,LockWorkStation", ""},
        {"rundll32.exe shell32.dll,Control_RunDLL", ""},
        {"xdg-open https://example.org", ""},
        {"notrundll32.exe shell32.dll,Control_RunDLL main.cpl", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(appletOf(c.commandLine), c.applet) << c.commandLine;
}

// pagesOf lists, per desktop, the ways to open an applet's page, first choice first. An empty list
// stands for no way on that desktop, as for telephon.cpl everywhere, an unknown applet, and some
// applets under Xfce.
TEST(ControlPanelApplets, ThePageOfEachAppletOnEachDesktop)
{
    struct Case {
        const char *applet;
        Argv gnome;
        Argv kde; // the first of the ways
        Argv xfce;
    };
    const Case cases[] = {
        {"access.cpl",
         {"gnome-control-center", "universal-access"},
         {"systemsettings", "kcm_access"},
         {"xfce4-accessibility-settings"}},
        {"intl.cpl", {"gnome-control-center", "region"}, {"systemsettings", "kcm_regionandlang"}, {}},
        {"mmsys.cpl",
         {"gnome-control-center", "sound"},
         {"systemsettings", "kcm_pulseaudio"},
         {"pavucontrol"}},
        {"appwiz.cpl",
         {"gnome-software", "--mode=installed"},
         {"plasma-discover", "--mode", "Installed"},
         {}},
        {"main.cpl",
         {"gnome-control-center", "mouse"},
         {"systemsettings", "kcm_mouse"},
         {"xfce4-mouse-settings"}},
        {"modem.cpl", {"gnome-control-center", "wwan"}, {"systemsettings", "kcm_networkmanagement"}, {}},
        {"desk.cpl",
         {"gnome-control-center", "display"},
         {"systemsettings", "kcm_kscreen"},
         {"xfce4-display-settings"}},
        {"timedate.cpl", {"gnome-control-center", "datetime"}, {"systemsettings", "kcm_clock"}, {}},
        {"telephon.cpl", {}, {}, {}},
        {"inetcpl.cpl", {"gnome-control-center", "network"}, {"systemsettings", "kcm_proxy"}, {}},
        {"powercfg.cpl",
         {"gnome-control-center", "power"},
         {"systemsettings", "kcm_powerdevilprofilesconfig"},
         {"xfce4-power-manager-settings"}},
        {"nosuch.cpl", {}, {}, {}},
    };
    // Maps an empty list of ways to an empty Argv, so "no page" compares equal to the {} in the
    // table.
    const auto first = [](const std::vector<Argv> &ways) { return ways.empty() ? Argv() : ways.front(); };
    for (const Case &c : cases) {
        EXPECT_EQ(first(pagesOf(Desktop::Gnome, c.applet)), c.gnome) << c.applet;
        EXPECT_EQ(first(pagesOf(Desktop::Kde, c.applet)), c.kde) << c.applet;
        EXPECT_EQ(first(pagesOf(Desktop::Xfce, c.applet)), c.xfce) << c.applet;
    }
    // KDE modules have the older programs to fall back on.
    const std::vector<Argv> kde = pagesOf(Desktop::Kde, "main.cpl");
    ASSERT_EQ(kde.size(), 4u);
    EXPECT_EQ(kde[1], (Argv{"systemsettings5", "kcm_mouse"}));
    EXPECT_EQ(kde[2], (Argv{"kcmshell6", "kcm_mouse"}));
    EXPECT_EQ(kde[3], (Argv{"kcmshell5", "kcm_mouse"}));
}

// Desktops named in the colon-separated value come first in the order named, matched in any case,
// then the rest in the default order Gnome, Kde, Xfce. Unknown names and empty parts are skipped.
// Example: "xfce:KDE" gives Xfce, Kde, then the remaining Gnome.
TEST(ControlPanelApplets, TheRunningDesktopComesFirst)
{
    using D = Desktop;
    struct Case {
        const char *xdgCurrentDesktop;
        std::vector<Desktop> order;
    };
    const Case cases[] = {
        {"GNOME", {D::Gnome, D::Kde, D::Xfce}},      {"ubuntu:GNOME", {D::Gnome, D::Kde, D::Xfce}},
        {"KDE", {D::Kde, D::Gnome, D::Xfce}},        {"XFCE", {D::Xfce, D::Gnome, D::Kde}},
        {"xfce:KDE", {D::Xfce, D::Kde, D::Gnome}},   {"Unity", {D::Gnome, D::Kde, D::Xfce}},
        {"X-Cinnamon", {D::Gnome, D::Kde, D::Xfce}}, {"", {D::Gnome, D::Kde, D::Xfce}},
        {"::", {D::Gnome, D::Kde, D::Xfce}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(desktopsToTry(c.xdgCurrentDesktop), c.order) << c.xdgCurrentDesktop;
}

TEST(ControlPanelApplets, TheFirstInstalledWayIsChosen)
{
    // Builds an installed-program test from a fixed set. The set is copied into the returned
    // lambda, so it outlives this call.
    const auto installedOf = [](std::set<std::string> programs) {
        return [programs](const std::string &program) { return programs.count(program) > 0; };
    };
    // settingsCommand walks the desktops in desktopsToTry order and each desktop's ways in order.
    // It returns the first way whose program the predicate reports installed, or an empty Argv if
    // none is.
    const auto xfceAndGnome = installedOf({"xfce4-mouse-settings", "gnome-control-center"});
    EXPECT_EQ(settingsCommand("main.cpl", "XFCE", xfceAndGnome), (Argv{"xfce4-mouse-settings"}));
    EXPECT_EQ(settingsCommand("main.cpl", "GNOME", xfceAndGnome), (Argv{"gnome-control-center", "mouse"}));
    // Xfce has no region page: the other installed desktop's serves.
    EXPECT_EQ(settingsCommand("intl.cpl", "XFCE", xfceAndGnome), (Argv{"gnome-control-center", "region"}));
    EXPECT_EQ(settingsCommand("telephon.cpl", "XFCE", xfceAndGnome), Argv{});

    // Only the third KDE way's program is present, so the search passes systemsettings and
    // systemsettings5 and lands on kcmshell6.
    const auto plasma6Shell = installedOf({"kcmshell6"});
    EXPECT_EQ(settingsCommand("desk.cpl", "KDE", plasma6Shell), (Argv{"kcmshell6", "kcm_kscreen"}));
    // With nothing installed, no desktop offers a way, so the result is empty.
    EXPECT_EQ(settingsCommand("desk.cpl", "", installedOf({})), Argv{});
}

// A program that writes its arguments, one a line, to a file beside it named after itself.
void writeRecorder(const TempFolder &folder, const std::string &name)
{
    // Writes to a .tmp file and then renames it, so a test polling for .args never reads it half
    // written. mv is called by its full path because the tests replace PATH with this folder
    // alone.
    folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + folder.file(name) + ".tmp\"\n/bin/mv \"" +
                           folder.file(name) + ".tmp\" \"" + folder.file(name) + ".args\"\n");
    std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_all);
}

// PATH holds only the recorders, so whichever program the shell starts leaves its arguments in
// <name>.args. runCommand returns before the program ends, hence waitUntil.
TEST(LinuxShellCommands, AnAppletLineOpensTheRunningDesktopsPage)
{
    TempFolder bin;
    writeRecorder(bin, "gnome-control-center");
    writeRecorder(bin, "systemsettings");
    ScopedEnv environment;
    environment.set("PATH", bin.path());
    environment.set("XDG_CURRENT_DESKTOP", "KDE");

    Platform::LinuxShell shell;
    // KDE is running, so Powercfg.cpl opens systemsettings with kcm_powerdevilprofilesconfig, and
    // gnome-control-center is not started.
    shell.runCommand("rundll32.exe shell32.dll,Control_RunDLL Powercfg.cpl");
    ASSERT_TRUE(waitUntil([&] { return bin.exists("systemsettings.args"); }));
    EXPECT_EQ(bin.read("systemsettings.args"), "kcm_powerdevilprofilesconfig\n");
    EXPECT_FALSE(bin.exists("gnome-control-center.args"));

    // The same LinuxShell follows the changed variable, so the desktop is read at each call, not
    // when the shell is made.
    environment.set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    shell.runCommand("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0");
    ASSERT_TRUE(waitUntil([&] { return bin.exists("gnome-control-center.args"); }));
    EXPECT_EQ(bin.read("gnome-control-center.args"), "display\n");
}

// A line that is not an applet is split into arguments and handed to its program as they are. The
// quotes group, while ;, $VAR, backquotes and > arrive literally, so no shell runs and no out file
// is made.
TEST(LinuxShellCommands, OtherLinesRunTheirProgramWithoutAShell)
{
    TempFolder bin;
    writeRecorder(bin, "record");
    ScopedEnv environment;
    environment.set("PATH", bin.path());
    environment.set("LUMATREL_TEST_WORD", "expanded");

    Platform::LinuxShell shell;
    // The line is converted to ANSI first, and the Chinese argument still reaches the program as
    // the same UTF-8 text.
    shell.runCommand(Ansi::fromUtf8("record \"two words\" a;b $LUMATREL_TEST_WORD `id` 中文 >out"));
    ASSERT_TRUE(waitUntil([&] { return bin.exists("record.args"); }));
    EXPECT_EQ(bin.read("record.args"), "two words\na;b\n$LUMATREL_TEST_WORD\n`id`\n中文\n>out\n");
    EXPECT_FALSE(bin.exists("out"));
}

// None of these lines throws or starts anything: an applet with no page, an applet whose programs
// are not on PATH, an unknown program and an empty line. Nothing is written into the folder.
TEST(LinuxShellCommands, NothingToStartIsNoError)
{
    TempFolder bin;
    ScopedEnv environment;
    environment.set("PATH", bin.path());
    environment.set("XDG_CURRENT_DESKTOP", "GNOME");
    Platform::LinuxShell shell;
    shell.runCommand("rundll32.exe shell32.dll,Control_RunDLL Telephon.cpl");
    shell.runCommand("rundll32.exe shell32.dll,Control_RunDLL Main.cpl"); // no desktop installed
    shell.runCommand("no-such-program-here --flag");
    shell.runCommand("");
    EXPECT_TRUE(std::filesystem::is_empty(bin.path()));
}

} // namespace
