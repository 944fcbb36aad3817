// Pictures of the hardware information window on this machine's real services, for a look by eye:
// sysinfo_shots <folder>.
#include "platform/linux/LinuxServices.h"
#include "support/ShotProgram.h"
#include "sysinfo/HardwareWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

int main(int argc, char **argv)
{
    // ShotProgram takes the command line, whose argument is the output folder, and saves each
    // picture of the window below.
    const ShotProgram shots(argc, argv);

    // platform owns the real services and lives to the end of main, as long as the window that
    // uses them.
    Platform::LinuxServices platform;
    const Platform::Services services = platform.services();

    HardwareWindow form(services);
    form.show();
    const struct {
        QPushButton *button;
        const char *file;
    } reports[] = {
        {form.reportButton(HardwareWindow::Report::Overall), "form10-overall.png"},
        {form.reportButton(HardwareWindow::Report::Disk), "form10-disk.png"},
        {form.reportButton(HardwareWindow::Report::OperatingSystem), "form10-system.png"},
        {form.reportButton(HardwareWindow::Report::CpuFeatures), "form10-cpu2.png"},
        {form.reportButton(HardwareWindow::Report::Memory), "form10-memory.png"},
        {form.reportButton(HardwareWindow::Report::Motherboard), "form10-bios.png"},
        {form.reportButton(HardwareWindow::Report::CpuSpeed), "form10-speed.png"},
    };
    bool ok = true;
    // Each report is shown by clicking its button, then saved as a picture, and its text is
    // printed to stdout.
    for (const auto &report : reports) {
        report.button->click();
        // save comes first in the &&, so a failed picture does not skip the ones after it; ok only
        // remembers that one failed.
        ok = shots.save(form, QString::fromUtf8(report.file)) && ok;
        std::printf("%s\n\n", form.reportText()->toPlainText().toUtf8().constData());
    }
    // The exit code is 1 if any picture could not be saved.
    return ok ? 0 : 1;
}
