// Pictures of the process cleaner, memory optimizer (idle and mid-run) and settings shortcuts on this
// machine's real services, for a look by eye: tools_system_shots <folder>.
#include "kit/KitStyle.h"
#include "kit/PieGauge.h"
#include "platform/linux/LinuxServices.h"
#include "tools/MemoryOptimizer.h"
#include "tools/ProcessCleaner.h"
#include "tools/SettingsShortcuts.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    const auto save = [&](QWidget &window, const char *file) {
        QApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QString::fromUtf8(file)));
        std::printf("%s\n", file);
    };

    Platform::LinuxServices platform;
    const Platform::Services services = platform.services();

    ProcessCleaner cleaner(services);
    cleaner.onCreated();
    cleaner.show();
    save(cleaner, "process-cleaner.png");
    cleaner.delaySlider->setValue(3);
    cleaner.taskList->setCurrentRow(2);
    cleaner.endButton->setEnabled(false); // the waiting state's look, without a kill
    cleaner.delaySlider->setEnabled(false);
    save(cleaner, "process-cleaner-waiting.png");

    MemoryOptimizer optimizer(services);
    optimizer.onCreated();
    optimizer.show();
    save(optimizer, "memory-optimizer.png");
    optimizer.pie->setMaxValue(2 * optimizer.physicalMebibytes());
    optimizer.pie->setProgress(optimizer.physicalMebibytes() * 2 / 3);
    optimizer.pie->show();
    save(optimizer, "memory-optimizer-running.png");

    SettingsShortcuts shortcuts(services);
    shortcuts.show();
    save(shortcuts, "settings-shortcuts.png");
    return 0;
}
