// The real program's quick paste: Ctrl+digit pressed anywhere types the slot into another program's focused
// line edit.
#include "TypingReceiverClient.h"
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/X11TestMain.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The program in a folder of its own with the given `hotkey` section, running until the object goes.
class Sidebar
{
public:
    explicit Sidebar(const std::string &hotkeySection)
    {
        std::filesystem::copy_file(LUMATREL_EXECUTABLE, m_folder.file("lumatrel"));
        m_folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n[hotkey]\r\n" + hotkeySection);
        m_program = std::make_unique<ChildProcess>(
            m_folder.file("lumatrel"), std::vector<std::string>{},
            std::vector<std::string>{"DISPLAY=" + x11TestDisplay(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_CONFIG_HOME=" + m_folder.file("config")});
        m_shown = waitUntil([&] {
            return X11Tools::windowGeometry(x11TestDisplay(), "Lumatrel V05.04.15")
                .value_or(X11Tools::Geometry{})
                .viewable;
        });
    }

    bool shown() const { return m_shown; }
    int stop() { return m_program->stop(SIGTERM); }

private:
    TempFolder m_folder;
    std::unique_ptr<ChildProcess> m_program;
    bool m_shown = false;
};

TEST(SidebarHotKeysOnX11, CtrlAndADigitTypeTheSlotIntoTheFocusedControl)
{
    // Slots as the program stores them: GB18030 bytes.
    Sidebar program("0=CTRL+1 hello \r\n1=CTRL+2 \xD6\xD0\xCE\xC4 ok\r\n");
    ASSERT_TRUE(program.shown());

    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    X11Tools::xdotool(x11TestDisplay(), "key ctrl+1");
    EXPECT_TRUE(receiver.textBecomes("hello")) << receiver.text();
    X11Tools::xdotool(x11TestDisplay(), "key ctrl+2");
    EXPECT_TRUE(receiver.textBecomes("hello中文 ok")) << receiver.text();
    X11Tools::xdotool(x11TestDisplay(), "key ctrl+shift+1");
    spinFor(300);
    EXPECT_EQ(receiver.text(), "hello中文 ok") << "Ctrl+Shift+1 is not the hotkey";

    // Closing the program releases the keys: Ctrl+1 then reaches the receiver itself and types nothing.
    EXPECT_EQ(program.stop(), 0);
    X11Tools::xdotool(x11TestDisplay(), "key ctrl+1");
    spinFor(300);
    EXPECT_EQ(receiver.text(), "hello中文 ok");
}

// The user still holds Ctrl and the digit while the slot is typed, and the slot's text holds that digit.
struct HeldDigitCase {
    int slot;
    std::string text;
};
const HeldDigitCase kHeldDigitCases[] = {
    {1, "13800138000"},
    {5, "0123456789"},
    {9, "nine 9 digits 999"},
};

std::string heldDigitSlots()
{
    std::string section;
    for (const auto &c : kHeldDigitCases)
        section += std::to_string(c.slot - 1) + "=CTRL+" + std::to_string(c.slot) + " " + c.text + "\r\n";
    return section;
}

// Holds Ctrl and the digit for a while, as a user does, and returns once the keys are up again.
void holdHotKey(int slot)
{
    const std::string keys = "ctrl+" + std::to_string(slot);
    ChildProcess hold("xdotool", {"keydown", keys, "sleep", "1.5", "keyup", keys},
                      {"DISPLAY=" + x11TestDisplay()});
    waitUntil([&] { return !hold.running(); });
}

TEST(SidebarHotKeysOnX11, SlotTextWithItsOwnDigitArrivesWholeInAQtLineEditWhileTheDigitIsHeld)
{
    Sidebar program(heldDigitSlots());
    ASSERT_TRUE(program.shown());
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    for (const auto &c : kHeldDigitCases) {
        receiver.command("clear");
        holdHotKey(c.slot);
        EXPECT_TRUE(receiver.textBecomes(c.text, 5000))
            << "slot " << c.slot << " typed \"" << receiver.text() << "\"";
    }
}

TEST(SidebarHotKeysOnX11, SlotTextWithItsOwnDigitArrivesWholeInXtermWhileTheDigitIsHeld)
{
    Sidebar program(heldDigitSlots());
    ASSERT_TRUE(program.shown());
    TempFolder folder;
    XtermReceiver xterm(x11TestDisplay(), folder.path());
    ASSERT_TRUE(xterm.ready());
    for (const auto &c : kHeldDigitCases) {
        xterm.clear();
        holdHotKey(c.slot);
        EXPECT_TRUE(xterm.textBecomes(c.text, 5000))
            << "slot " << c.slot << " typed \"" << xterm.text() << "\"";
    }
}

} // namespace
