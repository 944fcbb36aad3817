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
        {form.reportButton(HardwareWindow::Report::Overall), "form10-overall.png"},
        {form.reportButton(HardwareWindow::Report::Disk), "form10-disk.png"},
        {form.reportButton(HardwareWindow::Report::OperatingSystem), "form10-system.png"},
        {form.reportButton(HardwareWindow::Report::CpuFeatures), "form10-cpu2.png"},
        {form.reportButton(HardwareWindow::Report::Memory), "form10-memory.png"},
        {form.reportButton(HardwareWindow::Report::Motherboard), "form10-bios.png"},
        {form.reportButton(HardwareWindow::Report::CpuSpeed), "form10-speed.png"},
    };
    for (const auto &shot : shots) {
        shot.button->click();
        QApplication::processEvents();
        form.grab().save(QDir(folder).filePath(QString::fromUtf8(shot.file)));
        std::printf("%s\n%s\n\n", shot.file, form.reportText()->toPlainText().toUtf8().constData());
    }
    return 0;
}
