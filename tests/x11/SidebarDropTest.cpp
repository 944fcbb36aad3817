// The headline end to end: text dragged from another program to the hidden sidebar's strip brings the
// sidebar out, and dropping it on the group bar stores it as a clip file.
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

const std::string kTitle = "Lumatrel V05.04.15";

class SidebarDropOnX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.running());
        std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
        folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
        program = std::make_unique<ChildProcess>(
            folder.file("lumatrel"), std::vector<std::string>{},
            std::vector<std::string>{"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + folder.file("config")});
        ASSERT_TRUE(waitUntil([&] { return geometry().value_or(X11Tools::Geometry{}).viewable; }));
        xdotool("mousemove 900 900");
        ASSERT_TRUE(waitUntil([&] { return left() == -180; }));
    }

    void TearDown() override
    {
        xdotool("keyup shift");
        xdotool("mouseup 1");
    }

    std::optional<X11Tools::Geometry> geometry() { return X11Tools::windowGeometry(xvfb.display(), kTitle); }
    int left() { return geometry().value_or(X11Tools::Geometry{-9999}).x; }
    void xdotool(const std::string &arguments) { X11Tools::xdotool(xvfb.display(), arguments); }

    // What the drag source printed after `key` ("action": the last answer during the drag; "finished": the
    // answer to the drop), or all it printed when that never came.
    std::string reported(const std::string &key)
    {
        const std::string out = folder.read("source.out");
        const auto at = out.find(key + " ");
        return at == std::string::npos
                   ? out
                   : out.substr(at + key.size() + 1, out.find('\n', at) - at - key.size() - 1);
    }

    // Drags `text` from the drag source program to the strip and then onto the group bar; returns the
    // action the source reports at the end of the drag (what it was told last during the drag).
    std::string dragToSidebar(const std::string &text, const std::string &keys)
    {
        folder.write("text.txt", text);
        ChildProcess source("/bin/sh",
                            {"-c", std::string("exec '") + DRAG_SOURCE + "' --text-file '" +
                                       folder.file("text.txt") + "' --pos 600,300 > '" +
                                       folder.file("source.out") + "'"},
                            {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb"});
        if (!waitUntil([&] { return folder.read("source.out").find("ready") != std::string::npos; }))
            return "source never showed";
        int x = 0, y = 0, w = 0, h = 0;
        std::istringstream ready(
            folder.read("source.out").substr(folder.read("source.out").find("ready") + 5));
        ready >> x >> y >> w >> h;
        const int top = geometry()->y;
        // "ready" comes with the show; give the window system a moment to map the window before pressing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        xdotool("mousemove " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2));
        xdotool("mousedown 1");
        if (!waitUntil([&] { return folder.read("source.out").find("dragging") != std::string::npos; }, 3000))
            return "the drag never started";
        xdotool("mousemove " + std::to_string(x + w / 2 - 10) + " " + std::to_string(y + h / 2));
        if (!keys.empty())
            xdotool("keydown " + keys);
        xdotool("mousemove 2 " + std::to_string(top + 200));
        sidebarCameOut = waitUntil([&] { return left() == 0; }, 3000);
        xdotool("mousemove 80 " + std::to_string(top + 220));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdotool("mousemove 90 " + std::to_string(top + 230));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        xdotool("mouseup 1");
        // The answer to the drop itself follows once the drop is handled; the keys stay held until then, as
        // the sidebar reads them when the drop arrives.
        waitUntil([&] {
            const std::string out = folder.read("source.out");
            return out.find("finished") != std::string::npos || out.find("action none") != std::string::npos;
        });
        if (!keys.empty())
            xdotool("keyup " + keys);
        return reported("action");
    }

    XvfbServer xvfb;
    TempFolder folder;
    std::unique_ptr<ChildProcess> program;
    bool sidebarCameOut = false;
};

TEST_F(SidebarDropOnX11, TextDroppedOnTheSidebarBecomesAClipFile)
{
    struct Case {
        const char *name;
        std::string text;
        std::string keys;
        std::string clipFile;
        std::string bytes; // what the clip file holds: GB18030 + CR LF
        std::string action;
    };
    const Case cases[] = {
        {"plain drag copies", "Hello world, this is a test", "", "clip/Helloworld,thisis.txt",
         "Hello world, this is a test\r\n", "copy"},
        {"shift held: the source is told move", "网文一拖即存", "shift", "clip/网文一拖即存.txt",
         "\xCD\xF8\xCE\xC4\xD2\xBB\xCD\xCF\xBC\xB4\xB4\xE6\r\n", "move"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Under a heavy load Qt's drag source now and then ends its drag without sending the drop at all (the
        // sidebar sees the enter and the moves, then nothing); such a drag is made once more.
        std::string action;
        for (int attempt = 0; attempt < 2 && !folder.exists(c.clipFile); ++attempt) {
            action = dragToSidebar(c.text, c.keys);
            waitUntil([&] { return folder.exists(c.clipFile); }, 5000);
        }
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(reported("finished"), c.action) << "the answer to the drop";
        EXPECT_TRUE(sidebarCameOut) << "touching the strip during the drag brings the sidebar out";
        EXPECT_EQ(folder.read(c.clipFile), c.bytes);
    }
}

// The clip folder deleted while the program runs: the drop cannot be stored, so the source is told none at
// the drop and keeps its text (a source that reads the drop's answer: XDND's XdndFinished).
TEST_F(SidebarDropOnX11, ADropThatCannotBeStoredAnswersNoneToTheSource)
{
    std::filesystem::remove_all(folder.file("clip"));
    std::string finished;
    // A drag that Qt's source ended without a drop is made once more (see above).
    const auto answered = [&] {
        return finished == "none" || finished == "copy" || finished == "move" || finished == "link";
    };
    for (int attempt = 0; attempt < 2 && !answered(); ++attempt) {
        dragToSidebar("never stored", "shift");
        finished = reported("finished");
    }
    EXPECT_EQ(finished, "none");
    EXPECT_FALSE(folder.exists("clip/neverstored.txt"));
}

} // namespace
