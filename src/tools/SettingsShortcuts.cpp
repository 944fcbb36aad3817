/*
 * Builds the settings shortcuts window with one button per entry of kShortcuts, placed at that
 * entry's x and y on the panel. Each click passes the button's table index to shortcutClicked.
 * shortcutClicked closes the window for the entry with an empty command line. For any other entry
 * it passes the command line to the shell service, when one is present.
 */
#include "tools/SettingsShortcuts.h"

#include "kit/FlatPanel.h"
#include "kit/XPButtonStyle.h"

#include <QPushButton>

// Three columns 104 pixels apart (8, 112, 216) and four rows 40 apart; the entry with the empty
// command line becomes the close button.
const std::array<SettingsShortcuts::Shortcut, SettingsShortcuts::kShortcutCount>
    SettingsShortcuts::kShortcuts{{
        {8, 8, "系统辅助选项", "rundll32.exe shell32.dll,Control_RunDLL access.cpl,,1"},
        {112, 8, "区域设置", "rundll32.exe shell32.dll,Control_RunDLL Intl.cpl,,0"},
        {216, 8, "多媒体设置", "rundll32.exe shell32.dll,Control_RunDLL Mmsys.cpl,,0"},
        {8, 48, "添加删除程序", "rundll32.exe shell32.dll,Control_RunDLL Appwiz.cpl,,1"},
        {112, 48, "鼠标设置", "rundll32.exe shell32.dll,Control_RunDLL Main.cpl"},
        {216, 48, "调制解调器", "rundll32.exe shell32.dll,Control_RunDLL Modem.cpl"},
        {8, 88, "显示属性设置", "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0"},
        {112, 88, "时间日期设置", "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl"},
        {216, 88, "拨号属性", "rundll32.exe shell32.dll,Control_RunDLL Telephon.cpl"},
        {8, 128, "internet 属性", "rundll32.exe shell32.dll,Control_RunDLL Inetcpl.cpl,,0"},
        {112, 128, "电源管理", "rundll32.exe shell32.dll,Control_RunDLL Powercfg.cpl"},
        {216, 128, "退出本窗口", ""},
    }};

SettingsShortcuts::SettingsShortcuts(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("SettingsShortcuts"), QStringLiteral("系统相关属相项目设置"), QSize(329, 198),
              Caption::Strip, parent),
      m_services(services)
{
    panel = new FlatPanel(this);
    panel->setObjectName(QStringLiteral("panel"));
    // 8 + 313 = 321, which leaves an 8-pixel margin on each side of the 329-wide window.
    panel->setGeometry(8, 32, 313, 161);

    for (int i = 0; i < kShortcutCount; ++i) {
        const Shortcut &shortcut = kShortcuts[i];
        auto *button = new QPushButton(QString::fromUtf8(shortcut.caption), panel);
        button->setObjectName(QStringLiteral("shortcut%1").arg(i));
        // At 90 by 25, the last column ends at 216 + 90 = 306 inside the 313-wide panel, and the
        // last row ends at 128 + 25 = 153 of its 161 height.
        button->setGeometry(shortcut.x, shortcut.y, 90, 25);
        button->setStyle(Kit::xpButtonStyle());
        // Auto-default is off, so a shortcut that takes focus does not become the window's default
        // button.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        // i is captured by value, so each button's lambda keeps its own index.
        connect(button, &QPushButton::clicked, this, [this, i] { shortcutClicked(i); });
        buttons[i] = button;
    }
}

void SettingsShortcuts::shortcutClicked(int index)
{
    // The method is public, so an index outside the table is ignored instead of reading past
    // kShortcuts.
    if (index < 0 || index >= kShortcutCount)
        return;
    const std::string_view commandLine = kShortcuts[index].commandLine;
    if (commandLine.empty()) {
        close();
        return;
    }
    // Without a shell service, a command button does nothing.
    if (m_services.shell)
        m_services.shell->runCommand(std::string(commandLine));
}
