// The startup cleaner and the browser switches on the real registry service over temporary configuration
// folders: autostart entries listed, deleted from the folder, and policy values in the user's hive.
#include "ModalScript.h"
#include "platform/TempXdgFolders.h"
#include "platform/linux/LinuxRegistry.h"
#include "tools/BrowserSwitches.h"
#include "tools/StartupCleaner.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class RegistryToolsLinuxTest : public testing::Test
{
protected:
    RegistryToolsLinuxTest() { services.registry = &registry; }

    TempXdgFolders xdg;
    LinuxRegistry registry;
    Platform::Services services;
};

TEST_F(RegistryToolsLinuxTest, CheckedAutostartEntryIsDeletedFromTheFolder)
{
    const std::string userEntry = xdg.userAutostart() + "/tool.desktop";
    const std::string systemEntry = xdg.systemAutostart() + "/sys.desktop";
    const std::string systemText = "[Desktop Entry]\nType=Application\nExec=sys-daemon --mode=quiet\n";
    xdg.write(userEntry, "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool --x=1\n");
    xdg.write(systemEntry, systemText);

    StartupCleaner cleaner(services);
    cleaner.onCreated();
    cleaner.show();
    ASSERT_EQ(cleaner.lines(),
              (std::vector<std::string>{"sys   sys-daemon --mode=quiet", "tool  tool --x=1"}));

    // The user's line checked with the mouse on its check box.
    QListWidgetItem *item = cleaner.entryList->item(1);
    const QRect line = cleaner.entryList->visualItemRect(item);
    QTest::mouseClick(cleaner.entryList->viewport(), Qt::LeftButton, {},
                      QPoint(line.left() + 8, line.center().y()));
    ASSERT_TRUE(cleaner.isChecked(1));
    QTest::mouseClick(cleaner.deleteButton, Qt::LeftButton);

    EXPECT_FALSE(xdg.exists(userEntry));
    EXPECT_EQ(cleaner.lines(), std::vector<std::string>{"sys   sys-daemon --mode=quiet"});

    // The system entry: switched off for this user by a hidden entry of its name, the system's file as it
    // was.
    cleaner.setChecked(0, true);
    cleaner.deleteChecked();
    EXPECT_TRUE(cleaner.lines().empty());
    EXPECT_EQ(xdg.read(systemEntry), systemText);
    EXPECT_EQ(xdg.read(xdg.userAutostart() + "/sys.desktop"), systemText + "Hidden=true\n");
}

TEST_F(RegistryToolsLinuxTest, SwitchesLandInTheUsersHive)
{
    BrowserSwitches switches(services);
    ModalScript boxes;
    switches.button(10, BrowserSwitches::Side::Right)->click();
    switches.button(0, BrowserSwitches::Side::Left)->click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(xdg.read(xdg.userHive()),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions]\n"
              "\"NoBrowserContextMenu\"=dword:00000001\n\n"
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\system]\n"
              "\"DisableRegistryTools\"=dword:00000000\n");
}

} // namespace
