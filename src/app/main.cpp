// The program's entry: the real services, the sixteen windows in order, the message loop, and the windows
// destroyed in reverse order when the main window has been closed.
#include "app/CommandLine.h"
#include "app/EdgeDocking.h"
#include "app/FormSet.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "kit/KitApplication.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/TerminationSignals.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // --help and --version answer on the terminal, with no display needed.
    const auto command = CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (command.action != CommandLine::Action::Run) {
        std::fputs(command.text.c_str(), stdout);
        return 0;
    }
    // One sidebar per user and display: a later start brings the running one out and ends untouched.
    const char *display = std::getenv("DISPLAY");
    SingleInstance instance(display ? display : "");
    if (!instance.lock()) {
        QCoreApplication probe(argc, argv);
        if (instance.activateRunning(10000))
            return 0;
        if (!instance.lock()) {
            std::fputs("lumatrel: 侧边栏已在运行，但没有应答。\n", stderr);
            return 1;
        }
    }

    // The browser windows' engine needs it before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KitApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumatrel"));
    // The application title of the boxes; not Qt's display name, which would be appended to window titles.
    Kit::setApplicationTitle(QStringLiteral("Lumatrel"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    KitStyle::installFontSubstitutions();

    Platform::LinuxServices platform;
    FormSet forms(platform.services(), [](const QString &text) { Kit::showErrorBox(text); });
    Platform::handleTerminationSignals([&forms] {
        if (MainWindow *mainWindow = forms.mainWindow())
            mainWindow->close();
    });
    instance.onActivated = [&forms] {
        if (MainWindow *mainWindow = forms.mainWindow())
            mainWindow->docking().bringOut();
    };
    instance.listen();
    forms.createAll();
    forms.mainWindow()->showAtStart();
    const int result = app.exec();
    forms.destroyAll();
    return result;
}
