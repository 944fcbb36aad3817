// The settings shortcuts: twelve buttons, each starting its command line exactly, one closing the window.
#include "fakes/FakeShell.h"
#include "kit/FlatPanel.h"
#include "tools/SettingsShortcuts.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One button's expected place on the panel, its caption, and the command line the fake shell must
// receive; a null command line marks the button that only closes the window.
struct Expected {
    QRect geometry;
    const char *caption;
    const char *commandLine;
};

// Buttons in row order, three to a row at x 8, 112 and 216, rows 40 apart starting at y 8, each 90
// by 25; the geometry is relative to the panel, not the form.
const Expected kExpected[] = {
    {{8, 8, 90, 25}, "系统辅助选项", "rundll32.exe shell32.dll,Control_RunDLL access.cpl,,1"},
    {{112, 8, 90, 25}, "区域设置", "rundll32.exe shell32.dll,Control_RunDLL Intl.cpl,,0"},
    {{216, 8, 90, 25}, "多媒体设置", "rundll32.exe shell32.dll,Control_RunDLL Mmsys.cpl,,0"},
    {{8, 48, 90, 25}, "添加删除程序", "rundll32.exe shell32.dll,Control_RunDLL Appwiz.cpl,,1"},
    {{112, 48, 90, 25}, "鼠标设置", "rundll32.exe shell32.dll,Control_RunDLL Main.cpl"},
    {{216, 48, 90, 25}, "调制解调器", "rundll32.exe shell32.dll,Control_RunDLL Modem.cpl"},
    {{8, 88, 90, 25}, "显示属性设置", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"},
    {{112, 88, 90, 25}, "时间日期设置", "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"},
    {{216, 88, 90, 25}, "拨号属性", "rundll32.exe shell32.dll,Control_RunDLL Telephon.cpl"},
    {{8, 128, 90, 25}, "internet 属性", "rundll32.exe shell32.dll,Control_RunDLL Inetcpl.cpl,,0"},
    {{112, 128, 90, 25}, "电源管理", "rundll32.exe shell32.dll,Control_RunDLL Powercfg.cpl"},
    {{216, 128, 90, 25}, "退出本窗口", nullptr},
};

class SettingsShortcutsTest : public testing::Test
{
protected:
    // Only the shell is set, and FakeShell records each command line it is asked to start in
    // `commands`.
    SettingsShortcutsTest() { services.shell = &shell; }
    FakeShell shell;
    Platform::Services services;
};

TEST_F(SettingsShortcutsTest, TwelveButtonsOnTheFlatPanel)
{
    SettingsShortcuts form(services);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("系统相关属相项目设置"));
    EXPECT_EQ(form.size(), QSize(329, 198));
    EXPECT_EQ(form.panel->geometry(), QRect(8, 32, 313, 161));
    // findChildren searches the whole widget tree, so a count of twelve also means no push button
    // exists outside the twelve checked below.
    EXPECT_EQ(form.findChildren<QPushButton *>().size(), 12);
    for (int i = 0; i < SettingsShortcuts::kShortcutCount; ++i) {
        QPushButton *button = form.buttons[i];
        EXPECT_EQ(button->parentWidget(), form.panel) << i;
        EXPECT_EQ(button->geometry(), kExpected[i].geometry) << i;
        EXPECT_EQ(button->text(), QString::fromUtf8(kExpected[i].caption)) << i;
    }
}

TEST_F(SettingsShortcutsTest, EachButtonStartsItsCommandLineAndTheWindowStays)
{
    SettingsShortcuts form(services);
    form.show();
    std::vector<std::string> expected;
    // Eleven, not kShortcutCount, because the twelfth closes the window. The expected list grows
    // by one per click, so each check also proves no earlier command was repeated or lost.
    for (int i = 0; i < 11; ++i) {
        form.buttons[i]->click();
        expected.push_back(kExpected[i].commandLine);
        EXPECT_EQ(shell.commands, expected) << i;
        EXPECT_TRUE(form.isVisible()) << i;
    }
}

TEST_F(SettingsShortcutsTest, TheSameButtonTwiceStartsItTwice)
{
    SettingsShortcuts form(services);
    // The form is never shown here, so the buttons start their commands on a hidden form as well.
    form.buttons[4]->click();
    form.buttons[4]->click();
    EXPECT_EQ(shell.commands, (std::vector<std::string>{kExpected[4].commandLine, kExpected[4].commandLine}));
}

TEST_F(SettingsShortcutsTest, TheLastButtonClosesTheWindowWithoutStartingAnything)
{
    SettingsShortcuts form(services);
    form.show();
    bool closed = false;
    // The slot is connected before the click because `closed` is emitted during it.
    QObject::connect(&form, &KitForm::closed, [&] { closed = true; });
    form.buttons[11]->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(shell.commands.empty());
}

} // namespace
