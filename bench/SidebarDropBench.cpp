// A 100 KB text dropped on the sidebar until its clip file is written and the new item is painted in the
// open clip group: the main window's whole drop path on fake services (offscreen). Run by hand:
//   sidebar_drop_bench [drops]
#include "FakeSidebar.h"
#include "app/FormSet.h"
#include "app/ClipsGroup.h"
#include "app/EdgeDocking.h"
#include "app/MainWindow.h"
#include "base/ProgramFolder.h"
#include "kit/KitStyle.h"
#include "kit/QtText.h"
#include "support/TempFolder.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const int drops = argc > 1 ? std::atoi(argv[1]) : 50;

    TempFolder folder;
    folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
    setProgramFolderOverride(folder.path());
    Bench::FakeSidebar sidebar([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    FormSet &forms = sidebar.forms;
    MainWindow &form = *forms.mainWindow();
    form.docking().watchTimer()->stop();
    form.docking().hideTimer()->stop();
    form.show();

    std::vector<double> times;
    for (int i = 0; i < drops; ++i) {
        // A different start for every drop, so that each one is stored.
        QMimeData data;
        data.setText(qtText("clip " + std::to_string(i) + " " + std::string(100 * 1024, 'x')));
        form.groupBar()->setActiveGroupIndex(0);
        QApplication::processEvents();

        // As Qt delivers a drag from another program: enter, then the drop, on the group bar.
        const auto start = std::chrono::steady_clock::now();
        QDragEnterEvent enter(QPoint(20, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.groupBar(), &enter);
        QDropEvent drop(QPointF(20, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.groupBar(), &drop);
        form.clips().list()->repaint();
        if (!drop.isAccepted() || drop.dropAction() != Qt::CopyAction) {
            std::fprintf(stderr, "drop %d was not stored\n", i);
            return 1;
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("100 KB drop -> clip file written, group opened, item painted (%d drops): median %.3f ms, "
                "p95 %.3f ms, max %.3f ms\n",
                drops, times[times.size() / 2], times[times.size() * 95 / 100], times.back());
    forms.destroyAll();
    setProgramFolderOverride({});
    return 0;
}
