// Saves pictures of the junk cleaner (offscreen) for a look by eye: junk_shots <folder>. One while a scan
// runs, one when it is done with some lines selected.
#include "JunkTree.h"
#include "fakes/FakeDrives.h"
#include "support/ShotProgram.h"
#include "tools/JunkCleaner.h"
#include "tools/JunkResultModel.h"
#include "tools/JunkResultView.h"

#include <QElapsedTimer>

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);

    JunkTree tree;
    const char *folders[] = {"Windows", "Windows/Temp", "Program Files",       "Program Files/编辑器",
                             "home",    "home/user",    "home/user/Documents", "home/user/.cache",
                             "old.bak"};
    for (const char *folder : folders)
        tree.folder(folder);
    // The files mix junk names with non-junk ones such as install.log and 论文.doc, with sizes from
    // 0 to 3 GiB, all sparse through JunkTree.
    const std::pair<const char *, std::uint64_t> files[] = {
        {"Windows/Temp/~DF3A21.tmp", 16384},
        {"Windows/Temp/setup.TMP", 1},
        {"Windows/Temp/install.log", 2000},
        {"Windows/memory.dmp", 3221225472ull},
        {"Program Files/编辑器/报告.bak", 52000},
        {"Program Files/编辑器/Main.~pas", 1025},
        {"home/user/Documents/Backup of Thesis.wbk", 880000},
        {"home/user/Documents/论文.doc", 1200},
        {"home/user/Documents/~$论文.doc", 162},
        {"home/user/.cache/help.gid", 0},
        {"old.bak/inner.BAK", 4096},
        {"\xb1\xb8\xb7\xdd.bak", 2048},
    };
    for (const auto &[name, size] : files)
        tree.file(name, size);
    // Enough folders that the first shot catches the scan running.
    for (int i = 0; i < 200; ++i) {
        // 200 folders of 100 subfolders each add 20,000 folders to walk.
        tree.folder("home/user/.cache/c" + std::to_string(i));
        for (int k = 0; k < 100; ++k)
            tree.folder("home/user/.cache/c" + std::to_string(i) + "/" + std::to_string(k));
    }

    TempFolder windowsFolder;
    FakeDrives drives;
    // The configuration folder is given without its trailing slash.
    drives.windows = windowsFolder.path().substr(0, windowsFolder.path().size() - 1);
    // Drive C is a fixed drive whose root is the test tree.
    drives.drives['C'] = {Platform::DriveType::Fixed, std::nullopt, std::nullopt, tree.root()};
    Platform::Services services;
    services.drives = &drives;

    JunkCleaner window(services);
    window.onCreated();
    window.show();
    bool ok = shots.save(window, QStringLiteral("junk-idle.png"), 2);

    window.onFindClicked();
    QElapsedTimer clock;
    clock.start();
    // Events are handled while waiting, so the scan's results reach the window. The wait ends when
    // the first line shows up, the scan ends, or 30 seconds pass.
    while (window.isScanning() && window.results()->rowCount() == 0 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ok = shots.save(window, QStringLiteral("junk-scanning.png"), 2) && ok;

    // The clock is not restarted, so the 60 seconds count from the click.
    while (window.isScanning() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QItemSelectionModel *selection = window.resultList()->selectionModel();
    // Rows 1, 2 and 4 are selected so the last picture shows selected lines.
    for (int row : {1, 2, 4})
        selection->select(window.results()->index(row), QItemSelectionModel::Select);
    // save runs before "&& ok", so every picture is attempted even after a failed one; the exit
    // code is 1 if any save failed.
    ok = shots.save(window, QStringLiteral("junk-done.png"), 2) && ok;
    return ok ? 0 : 1;
}
