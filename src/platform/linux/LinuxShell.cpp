#include "platform/linux/LinuxShell.h"

#include "platform/linux/FreedesktopTrash.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace Platform {

void LinuxShell::openDocument(const std::string &target)
{
    // Like the shell's open verb: fire and forget, the result is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
}

bool LinuxShell::emptyRecycleBin()
{
    const std::string home = FreedesktopTrash::homeTrash();
    if (home.empty())
        return false;
    for (const auto &trash : FreedesktopTrash::trashFolders(home, FreedesktopTrash::mountPoints(), ::getuid()))
        FreedesktopTrash::emptyTrashFolder(trash);
    return true;
}

} // namespace Platform
