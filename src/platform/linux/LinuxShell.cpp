/*
 * Carries out the program's shell requests on Linux by starting detached processes or by clearing
 * trash folders on disk. A command line is first converted from ANSI to UTF-8. It is then either
 * mapped to a desktop settings program or split into an argument vector, whose first entry is
 * started as the program.
 */
#include "platform/linux/LinuxShell.h"

#include "base/AnsiText.h"
#include "platform/linux/ControlPanelApplets.h"
#include "platform/linux/FreedesktopTrash.h"
#include "platform/linux/LinuxProcessRunner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <unistd.h>

namespace Platform {

void LinuxShell::openDocument(const std::string &target)
{
    // Like the shell's open verb: fire and forget, the result is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
}

bool LinuxShell::emptyRecycleBin()
{
    // An empty home trash path is the only failure reported. The folders emptied also include
    // those that FreedesktopTrash picks from the mount points for the real user id.
    const std::string home = FreedesktopTrash::homeTrash();
    if (home.empty())
        return false;
    for (const auto &trash :
         FreedesktopTrash::trashFolders(home, FreedesktopTrash::mountPoints(), ::getuid()))
        FreedesktopTrash::emptyTrashFolder(trash);
    return true;
}

void LinuxShell::runCommand(const std::string &commandLine)
{
    const std::string line = Ansi::toUtf8(commandLine);
    std::vector<std::string> argv;
    // A non-empty applet name selects settingsCommand. It is given the desktop name (empty when
    // the variable is unset) and a test for whether a program is found on the executable search
    // path.
    const std::string applet = ControlPanelApplets::appletOf(line);
    if (!applet.empty()) {
        const char *desktop = std::getenv("XDG_CURRENT_DESKTOP");
        argv = ControlPanelApplets::settingsCommand(
            applet, desktop ? desktop : "", [](const std::string &program) {
                return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
            });
    } else {
        // Split as the system's programs split their command lines; a shell would read metacharacters in it.
        argv = LinuxProcessRunner::splitCommandLine(line);
    }
    // An empty vector, from an empty line or an applet with no usable settings program, starts
    // nothing.
    if (argv.empty())
        return;
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << QString::fromStdString(argv[i]);
    QProcess::startDetached(QString::fromStdString(argv.front()), arguments);
}

} // namespace Platform
