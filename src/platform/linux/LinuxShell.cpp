#include "platform/linux/LinuxShell.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Platform {

void LinuxShell::openDocument(const std::string &target)
{
    // Like the shell's open verb: fire and forget, the result is not examined.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
}

} // namespace Platform
