// Pictures of the process cleaner, memory optimizer (idle and mid-run) and settings shortcuts on this
// machine's real services, for a look by eye: tools_system_shots <folder>.
#include "kit/PieGauge.h"
#include "platform/linux/LinuxServices.h"
#include "support/ShotProgram.h"
#include "tools/MemoryOptimizer.h"
#include "tools/ProcessCleaner.h"
#include "tools/SettingsShortcuts.h"

#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);
    bool ok = true;
    const auto save = [&](QWidget &window, const char *file) {
        ok = shots.save(window, QString::fromUtf8(file)) && ok;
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
    return ok ? 0 : 1;
}
