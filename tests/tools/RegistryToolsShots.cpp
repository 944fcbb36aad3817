// Pictures of the startup cleaner (over made-up autostart folders, never the user's own) and the browser
// switches, for a look by eye: registry_tools_shots <folder>.
#include "kit/KitStyle.h"
#include "platform/TempXdgFolders.h"
#include "platform/linux/LinuxRegistry.h"
#include "tools/BrowserSwitches.h"
#include "tools/StartupCleaner.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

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
    cleaner.onCreated();
    cleaner.show();
    cleaner.setChecked(3, true);
    cleaner.entryList->setCurrentRow(3);
    QApplication::processEvents();
    cleaner.grab().save(QDir(folder).filePath(QStringLiteral("startup-cleaner.png")));

    BrowserSwitches switches(services);
    switches.show();
    QApplication::processEvents();
    switches.grab().save(QDir(folder).filePath(QStringLiteral("browser-switches.png")));
    std::printf("%s\n", qPrintable(folder));
    return 0;
}
