// Saves pictures of the three browser windows on the shipped pages (offscreen) for a look by eye:
// web_shots <folder>. The program folder is the repository's data/ folder.
#include "base/ProgramFolder.h"
#include "fakes/FakeShell.h"
#include "kit/KitStyle.h"
#include "web/BookmarksBrowser.h"
#include "web/MagazineBrowser.h"
#include "web/TvBrowser.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace {

// Shows the window and waits for pageLoaded or at most 20 seconds, then another 1.5 seconds, and
// saves a grab; a page that never loads is still saved once the timeout ends the wait.
void shoot(BrowserWindow &window, const QString &file)
{
    QEventLoop loop;
    QObject::connect(&window, &BrowserWindow::pageLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    // Let the compositor put the loaded page on screen.
    QEventLoop settle;
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    window.grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is used only when no platform was chosen, so a caller can still pick a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Shared OpenGL contexts have to be requested before QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // Shipped pages are looked up in the source tree's data folder in place of the installed
    // program folder.
    setProgramFolderOverride(LUMATREL_SOURCE_DIR "/data/");

    // The fake shell records open requests instead of launching anything.
    FakeShell shell;
    Platform::Services services;
    services.shell = &shell;

    MagazineBrowser magazine(services);
    magazine.onCreated();
    magazine.setFixedWidth(420);
    shoot(magazine, QDir(out).filePath(QStringLiteral("magazine-browser.png")));

    // A fresh bookmarks window for each page, each saved under its own numbered file name.
    for (const char *page : {"1", "2"}) {
        BookmarksBrowser bookmarks(services);
        bookmarks.onCreated();
        bookmarks.navigateToProgramFile(std::string("skins/") + page + ".skn");
        shoot(bookmarks,
              QDir(out).filePath(QStringLiteral("bookmarks-browser-%1.png").arg(QLatin1String(page))));
    }

    TvBrowser tv(services);
    tv.navigateToProgramFile("skins/3.skn");
    shoot(tv, QDir(out).filePath(QStringLiteral("tv-browser.png")));
    return 0;
}
