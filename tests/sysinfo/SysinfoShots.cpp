// Pictures of the hardware information window on this machine's real services, for a look by eye:
// sysinfo_shots <folder>.
#include "platform/linux/LinuxServices.h"
#include "kit/KitStyle.h"
#include "sysinfo/HardwareWindow.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    Platform::LinuxServices platform;
    const Platform::Services services = platform.services();

    HardwareWindow form(services);
    form.show();
    const struct {
        QPushButton *button;
        const char *file;
    } shots[] = {
        {form.Button8, "form10-overall.png"}, {form.Button6, "form10-disk.png"},
        {form.Button5, "form10-system.png"},  {form.Button9, "form10-cpu2.png"},
        {form.Button12, "form10-memory.png"}, {form.Button2, "form10-bios.png"},
        {form.Button11, "form10-speed.png"},
    };
    for (const auto &shot : shots) {
        shot.button->click();
        QApplication::processEvents();
        form.grab().save(QDir(folder).filePath(QString::fromUtf8(shot.file)));
        std::printf("%s\n%s\n\n", shot.file, form.Memo1->toPlainText().toUtf8().constData());
    }
    return 0;
}
