// The program's entry: the real services, the sixteen windows in order, the message loop, and the windows
// destroyed in reverse order when the main window has been closed.
#include "app/FormSet.h"
#include "app/MainWindow.h"
#include "kit/KitApplication.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/TerminationSignals.h"

int main(int argc, char **argv)
{
    // The browser windows' engine needs it before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KitApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumatrel"));
    // The application title of the boxes; not Qt's display name, which would be appended to window titles.
    Kit::setApplicationTitle(QStringLiteral("Lumatrel"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    KitStyle::installFontSubstitutions();

    Platform::LinuxServices platform;
    FormSet forms(platform.services(), [](const QString &text) { Kit::ShowErrorBox(text); });
    Platform::handleTerminationSignals([&forms] {
        if (MainWindow *mainWindow = forms.mainWindow())
            mainWindow->close();
    });
    forms.createAll();
    forms.mainWindow()->showAtStart();
    const int result = app.exec();
    forms.destroyAll();
    return result;
}
