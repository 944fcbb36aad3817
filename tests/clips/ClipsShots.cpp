// Saves pictures of the clip windows (offscreen) for a look by eye: clips_shots <folder>.
#include "base/ProgramFolder.h"
#include "clips/ClipStore.h"
#include "clips/FileListBox.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/ClipManager.h"
#include "kit/KitStyle.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <sys/stat.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumatrel"));
    KitStyle::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    ClipHelpBalloon balloon{Platform::Services{}};
    balloon.textLabel()->setText(Clips::clipInstructions().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    balloon.show();
    // A masked window's grab shows what lies outside the mask; render the shape alone on white instead.
    QImage image(balloon.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    balloon.render(&image, QPoint(), balloon.shape());
    image.save(QDir(out).filePath(QStringLiteral("clip-help-balloon.png")));
    image.scaled(image.size() * 2).save(QDir(out).filePath(QStringLiteral("clip-help-balloon-x2.png")));

    TempFolder folder;
    setProgramFolderOverride(Ansi::fromUtf8(folder.path()));
    ::mkdir(folder.file("clip").c_str(), 0777);
    const char *texts[] = {
        "Hello world, this is a test",
        "\xCD\xF8\xCE\xC4\xD2\xBB\xCD\xCF\xBC\xB4\xB4\xE6\xA3\xAC\xB2\xD9\xD7\xF7\xBC\xF2\xB5\xA5\xA3\xA1\r\n"
        "\xB5\xDA\xB6\xFE\xD0\xD0\xA1\xA3",
        "Qt drag and drop\nbetween programs\nuses XDND on X11.",
        "                    empty name clip",
        "a.b",
    };
    for (const char *text : texts)
        ClipCapture::capture(text);
    ClipManager manager{Platform::Services{}};
    manager.fileList()->setDirectory(ClipStore::clipFolder());
    manager.fileList()->readFolder();
    manager.fileList()->setSelectedIndex(3);
    manager.show();
    manager.grab().save(QDir(out).filePath(QStringLiteral("clip-manager.png")));
    setProgramFolderOverride("");
    return 0;
}
