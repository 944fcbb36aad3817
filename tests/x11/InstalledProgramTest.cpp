// The program installed like a desktop program, into a temporary prefix (DESTDIR): its files, the menu entry
// and metadata passing the freedesktop validators, the installed binary run from its read-only bin folder
// keeping the user's files in the XDG folders, and the .deb with its contents. Nothing goes into the real
// system.
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

// The title the program's window must carry; the run test finds the window by it through
// X11Tools::windowGeometry.
const std::string kTitle = "Lumatrel V05.04.15";
const std::string kDesktopEntry = "usr/share/applications/org.lumatrel.Lumatrel.desktop";
const std::string kMetainfo = "usr/share/metainfo/org.lumatrel.Lumatrel.metainfo.xml";
const std::string kIcon = "usr/share/icons/hicolor/scalable/apps/lumatrel.svg";
// Paths relative to the install root, used twice: each must exist as a regular file after the
// install, and each must appear as "./path" on its own line in the .deb listing.
const std::vector<std::string> kInstalledFiles = {
    "usr/bin/lumatrel",
    "usr/share/lumatrel/dianzi.htm",
    "usr/share/lumatrel/skins/1.skn",
    "usr/share/lumatrel/skins/2.skn",
    "usr/share/lumatrel/skins/3.skn",
    kDesktopEntry,
    kMetainfo,
    kIcon,
};

// Wraps the text in single quotes so paths with spaces reach the shell as one word; the text must
// not hold a single quote itself, since none is escaped.
std::string shellQuoted(const std::string &text)
{
    return "'" + text + "'";
}

// `cmake --install` of the build folder into root/usr.
bool installInto(const TempFolder &root)
{
    // Only a status of 0 counts as success; -1 stays if nothing is stored.
    int status = -1;
    // DESTDIR sends every file under the temporary root while --prefix /usr keeps the installed
    // paths as they would be on a real system; the output goes to install.log so a failing
    // assertion can print it.
    runCommand("DESTDIR=" + shellQuoted(root.path()) + " " + shellQuoted(CMAKE_COMMAND) + " --install " +
                   shellQuoted(BUILD_DIR) + " --prefix /usr > " + shellQuoted(root.file("install.log")) +
                   " 2>&1",
               &status);
    return status == 0;
}

// Each test gets a fresh temporary folder as its install root or package output folder.
class InstalledProgram : public testing::Test
{
protected:
    TempFolder root;
};

TEST_F(InstalledProgram, InstallsItsFilesAndNothingBesideTheProgram)
{
    ASSERT_TRUE(installInto(root)) << root.read("install.log");
    for (const std::string &file : kInstalledFiles)
        EXPECT_TRUE(std::filesystem::is_regular_file(root.file(file))) << file;
    EXPECT_FALSE(std::filesystem::exists(root.file("usr/share/lumatrel/desktop")))
        << "the menu entry and icon are not page files";
    // Exactly one entry in usr/bin: the executable.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.file("usr/bin")),
                            std::filesystem::directory_iterator()),
              1)
        << "bin holds the executable alone";
    const std::string entry = root.read(kDesktopEntry);
    // The zh_CN name and comment are checked only for being present, not for their values.
    for (const char *line :
         {"Exec=lumatrel\n", "Icon=lumatrel\n", "Categories=Utility;\n", "Name[zh_CN]=", "Comment[zh_CN]="})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    // rfind with position 0 can only match at the start, so this checks the file begins with "<svg
    // ".
    EXPECT_EQ(root.read(kIcon).rfind("<svg ", 0), 0u) << "a scalable icon";
}

TEST_F(InstalledProgram, MenuEntryAndMetadataPassTheValidators)
{
    ASSERT_TRUE(installInto(root)) << root.read("install.log");
    struct Case {
        const char *name;
        std::string commandLine;
    };
    const Case cases[] = {
        {"desktop-file-validate", "desktop-file-validate " + shellQuoted(root.file(kDesktopEntry))},
        {"appstreamcli validate", "appstreamcli validate --no-net " + shellQuoted(root.file(kMetainfo))},
    };
    for (const Case &c : cases) {
        // Names the validator in any failure message from the loop body.
        SCOPED_TRACE(c.name);
        int status = -1;
        // stderr is merged so the validator's complaints appear in the failure message.
        const std::string out = runCommand(c.commandLine + " 2>&1", &status);
        EXPECT_EQ(status, 0) << out;
    }
}

TEST_F(InstalledProgram, AnswersHelpAndVersionWithoutADisplay)
{
    ASSERT_TRUE(installInto(root)) << root.read("install.log");
    int status = -1;
    // Both display variables are removed, so --version and --help must answer without any window
    // system.
    const std::string version = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                               shellQuoted(root.file("usr/bin/lumatrel")) + " --version",
                                           &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(version, "Lumatrel 5.4.15\n");
    const std::string help = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " +
                                            shellQuoted(root.file("usr/bin/lumatrel")) + " --help",
                                        &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("--version"), std::string::npos) << help;
}

// The installed binary from its read-only bin folder: the clip folder and setup.ini are the user's, in the
// XDG folders; the bin folder stays as installed.
TEST_F(InstalledProgram, RunsFromAReadOnlyFolderWithTheUsersFilesInTheXdgFolders)
{
    ASSERT_TRUE(installInto(root)) << root.read("install.log");
    ::chmod(root.file("usr/bin").c_str(), 0555);
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.running());
    TempFolder home;
    // setup.ini is in the ANSI code page: "装好了" in GB18030.
    const std::string installedSlot = "0=CTRL+1 \xD7\xB0\xBA\xC3\xC1\xCB\r\n";
    std::filesystem::create_directories(home.file("config/lumatrel"));
    home.write("config/lumatrel/setup.ini", "[dialog]\r\ndialog=1\r\n[hotkey]\r\n" + installedSlot);
    // XDG_RUNTIME_DIR must be owned by the user with mode 0700 under the XDG base-directory rules,
    // hence the chmod that follows.
    std::filesystem::create_directory(home.file("runtime"));
    ::chmod(home.file("runtime").c_str(), 0700);
    // HOME and the three XDG variables point into the temporary home, so the program reads
    // config/lumatrel/setup.ini there and makes its clip folder under data/lumatrel.
    ChildProcess program(root.file("usr/bin/lumatrel"), {},
                         {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb", "HOME=" + home.path(),
                          "XDG_CONFIG_HOME=" + home.file("config"), "XDG_DATA_HOME=" + home.file("data"),
                          "XDG_RUNTIME_DIR=" + home.file("runtime")});
    const auto geometry = [&] { return X11Tools::windowGeometry(xvfb.display(), kTitle); };
    // A missing window yields the default Geometry, so the wait goes on until the titled window
    // exists and is viewable.
    ASSERT_TRUE(waitUntil([&] { return geometry().value_or(X11Tools::Geometry{}).viewable; }));
    EXPECT_TRUE(waitUntil([&] { return home.exists("data/lumatrel/clip"); })) << "the clip folder is made";

    // A text dragged from another program onto the sidebar becomes a clip file in the user's data folder.
    home.write("text.txt", "装在系统里的剪辑");
    const auto xdotool = [&](const std::string &arguments) { X11Tools::xdotool(xvfb.display(), arguments); };
    const auto dragToSidebar = [&] {
        // Clears the previous attempt's output so its "ready", "dragging" or "finished" cannot
        // satisfy this attempt's waits.
        std::filesystem::remove(home.file("source.out"));
        ChildProcess source("/bin/sh",
                            {"-c", std::string("exec '") + DRAG_SOURCE + "' --text-file '" +
                                       home.file("text.txt") + "' --pos 600,300 > '" +
                                       home.file("source.out") + "'"},
                            {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb"});
        // If the drag source never shows its window, this attempt ends without pressing anything.
        if (!waitUntil([&] { return home.read("source.out").find("ready") != std::string::npos; }))
            return;
        int x = 0, y = 0, w = 0, h = 0;
        // The drag source prints "ready x y w h"; skipping the five letters of "ready" leaves the
        // window's position and size to parse.
        std::istringstream(home.read("source.out").substr(home.read("source.out").find("ready") + 5)) >> x >>
            y >> w >> h;
        // "ready" comes with the show; give the window system a moment to map the window before pressing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The drop positions below are taken relative to the program window's top edge.
        const int top = geometry().value_or(X11Tools::Geometry{}).y;
        xdotool("mousemove " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2));
        xdotool("mousedown 1");
        if (waitUntil([&] { return home.read("source.out").find("dragging") != std::string::npos; }, 3000)) {
            // A first short move after the press starts the drag; only then does the pointer go to
            // the screen's left edge.
            xdotool("mousemove " + std::to_string(x + w / 2 - 10) + " " + std::to_string(y + h / 2));
            xdotool("mousemove 2 " + std::to_string(top + 200));
            // The -9999 default keeps a missing window from counting as being at x 0; the wait
            // ends once the program's window sits at the left edge.
            waitUntil([&] { return geometry().value_or(X11Tools::Geometry{-9999}).x == 0; }, 3000);
            // Two moves with pauses give the drop target motion events over the sidebar before the
            // release.
            xdotool("mousemove 80 " + std::to_string(top + 220));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            xdotool("mousemove 90 " + std::to_string(top + 230));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        // The button is released even when no drag started, so it is never left down.
        xdotool("mouseup 1");
        waitUntil([&] { return home.read("source.out").find("finished") != std::string::npos; }, 5000);
    };
    const std::string clip = "data/lumatrel/clip/装在系统里的剪辑.txt";
    // Under a heavy load Qt's drag source now and then ends its drag without a drop; such a drag is made once
    // more.
    for (int attempt = 0; attempt < 2 && !home.exists(clip); ++attempt) {
        dragToSidebar();
        waitUntil([&] { return home.exists(clip); }, 5000);
    }
    // The expected bytes end in CRLF; on failure the drag source's output is shown.
    EXPECT_EQ(home.read(clip), "\xD7\xB0\xD4\xDA\xCF\xB5\xCD\xB3\xC0\xEF\xB5\xC4\xBC\xF4\xBC\xAD\r\n")
        << home.read("source.out");

    // SIGTERM must end the program with status 0; setup.ini is read only afterwards because the
    // program writes it at exit.
    EXPECT_EQ(program.stop(SIGTERM), 0);
    const std::string saved = home.read("config/lumatrel/setup.ini");
    EXPECT_NE(saved.find(installedSlot), std::string::npos) << saved;
    // An empty slot 8 line shows the empty slots are written too, not just the one set up.
    EXPECT_NE(saved.find("8=\r\n"), std::string::npos) << "all nine slots are written at exit: " << saved;
    // The read-only bin folder must still hold the executable alone after a full run.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.file("usr/bin")),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing was written beside the installed executable";
    ::chmod(root.file("usr/bin").c_str(), 0755);
}

// The .deb, made by cpack into a temporary folder: its contents and the dependencies read off the binary.
TEST_F(InstalledProgram, PackageHoldsTheInstalledFilesAndItsDependencies)
{
    int status = -1;
    // cpack runs in the build folder and puts the package under root/package, out of the build
    // tree.
    const std::string log = runCommand("cd " + shellQuoted(BUILD_DIR) + " && " + shellQuoted(CPACK_COMMAND) +
                                           " -G DEB -B " + shellQuoted(root.file("package")) + " 2>&1",
                                       &status);
    ASSERT_EQ(status, 0) << log;
    std::string deb;
    // If several .deb files appear, the last one listed is the one checked.
    for (const auto &entry : std::filesystem::directory_iterator(root.file("package")))
        if (entry.path().extension() == ".deb")
            deb = entry.path().string();
    ASSERT_FALSE(deb.empty()) << log;
    // The package file name must carry the version the binary reports.
    EXPECT_NE(deb.find("lumatrel_5.4.15_"), std::string::npos) << deb;

    const std::string contents = runCommand("dpkg-deb --contents " + shellQuoted(deb), &status);
    EXPECT_EQ(status, 0);
    for (const std::string &file : kInstalledFiles)
        EXPECT_NE(contents.find("./" + file + "\n"), std::string::npos) << file << "\n" << contents;
    const std::string depends = runCommand("dpkg-deb --field " + shellQuoted(deb) + " Depends", &status);
    // Each package is looked for as a substring of the Depends field; the field command's status
    // is not checked here.
    for (const char *package : {"libqt6widgets6", "libqt6webenginewidgets6", "libxtst6", "libc6",
                                "qt6-qpa-plugins", "fonts-noto-cjk", "xdg-utils"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
}

} // namespace
