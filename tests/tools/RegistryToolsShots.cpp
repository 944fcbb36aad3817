// Pictures of the startup cleaner (over made-up autostart folders, never the user's own) and the browser
// switches, for a look by eye: registry_tools_shots <folder>.
#include "platform/TempXdgFolders.h"
#include "platform/linux/LinuxRegistry.h"
#include "tools/BrowserSwitches.h"
#include "support/ShotProgram.h"
#include "tools/StartupCleaner.h"

#include <QListWidget>

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);

    // The cleaner reads the five autostart entries written below into temporary folders: three
    // into the system folder and two into the user folder.
    TempXdgFolders xdg;
    xdg.write(xdg.systemAutostart() + "/at-spi-dbus-bus.desktop",
              "[Desktop Entry]\nExec=/usr/libexec/at-spi-bus-launcher --launch-immediately\n");
    xdg.write(xdg.systemAutostart() + "/xdg-user-dirs.desktop",
              "[Desktop Entry]\nExec=xdg-user-dirs-update\n");
    xdg.write(xdg.systemAutostart() + "/print-applet.desktop",
              "[Desktop Entry]\nExec=system-config-printer-applet\n");
    xdg.write(xdg.userAutostart() + "/输入法.desktop", "[Desktop Entry]\nExec=fcitx5 -d --replace\n");
    xdg.write(
        xdg.userAutostart() + "/syncthing.desktop",
        "[Desktop Entry]\nExec=env GOMAXPROCS=2 /usr/bin/syncthing serve --no-browser --logfile=default\n");

    LinuxRegistry registry;
    Platform::Services services;
    services.registry = &registry;

    StartupCleaner cleaner(services);
    // onCreated does the first read, so the list is filled before the picture is taken.
    cleaner.onCreated();
    cleaner.show();
    // Row 3 is both checked and made current, so one picture shows a check mark and a selection
    // together.
    cleaner.setChecked(3, true);
    cleaner.entryList->setCurrentRow(3);
    bool ok = shots.save(cleaner, QStringLiteral("startup-cleaner.png"));

    BrowserSwitches switches(services);
    switches.show();
    // The second save comes before `&& ok`, so it runs even when the first picture failed, and the
    // exit code still reports either failure.
    ok = shots.save(switches, QStringLiteral("browser-switches.png")) && ok;
    return ok ? 0 : 1;
}
