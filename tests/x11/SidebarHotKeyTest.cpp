// The real program's quick paste: Ctrl+digit pressed anywhere types the slot into another program's focused
// line edit.
#include "TypingReceiverClient.h"
#include "X11Tools.h"
#include "support/ChildProcess.h"
#include "support/X11TestMain.h"
#include "support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(SidebarHotKeysOnX11, CtrlAndADigitTypeTheSlotIntoTheFocusedControl)
{
    TempFolder folder;
    std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
    // Slots as the program stores them: GB18030 bytes.
    folder.write("setup.ini",
                 "[dialog]\r\ndialog=1\r\n[hotkey]\r\n0=CTRL+1 hello \r\n1=CTRL+2 \xD6\xD0\xCE\xC4 ok\r\n");
    ChildProcess program(
        folder.file("lumatrel"), {},
        {"DISPLAY=" + x11TestDisplay(), "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + folder.file("config")});
    ASSERT_TRUE(waitUntil([&] {
        return X11Tools::windowGeometry(x11TestDisplay(), "Lumatrel V05.04.15")
            .value_or(X11Tools::Geometry{})
            .viewable;
    }));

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
    EXPECT_EQ(program.stop(SIGTERM), 0);
    X11Tools::xdotool(x11TestDisplay(), "key ctrl+1");
    spinFor(300);
    EXPECT_EQ(receiver.text(), "hello中文 ok");
}

} // namespace
