// What the browser windows cost. Start-up: the time from exec to the sidebar mapped, and the resident memory
// of the program with all its child processes 5 s after start, beside a baseline build (the program before
// the browser windows), on an Xvfb of its own. Then, in this process, the time from the first e-magazine
// click to the magazine page loaded (a local page) and the resident memory after it.
//
//   web_bench [baseline-executable] [runs=5]
#include "FakeSidebar.h"
#include "app/FormSet.h"
#include "app/LinkGroupLists.h"
#include "app/MainWindow.h"
#include "base/ProgramFolder.h"
#include "kit/KitStyle.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"
#include "web/BrowserWindow.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "XWindowFinder.h" // last: Xlib's macros must not reach Qt headers

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Resident kilobytes of a process and all its descendants.
long treeRssKb(pid_t root)
{
    // Two passes: the first collects each process's parent and resident size from its status file,
    // the second walks each process's parent chain to see whether it reaches `root`.
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, long> rss;
    DIR *proc = ::opendir("/proc");
    while (dirent *entry = proc ? ::readdir(proc) : nullptr) {
        // Only names starting with 1 to 9 are process ids; entries such as "self" or "sys" are
        // skipped.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        const pid_t pid = std::atoi(entry->d_name);
        std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("PPid:"))
                parents[pid] = std::atoi(line.c_str() + 5);
            else if (line.starts_with("VmRSS:"))
                rss[pid] = std::atol(line.c_str() + 6);
        }
    }
    if (proc)
        ::closedir(proc);
    long total = 0;
    for (const auto &[pid, kb] : rss) {
        // The walk stops at pid 1 or at a pid with no recorded parent (0 ends the loop). `root`
        // counts itself because the walk starts at the process: a process 300 whose parent is 200,
        // whose parent is root 100, climbs 300, 200, 100 and is added. Processes without a VmRSS
        // line never enter `rss`.
        for (pid_t p = pid; p > 1; p = parents.count(p) ? parents[p] : 0) {
            if (p == root) {
                total += kb;
                break;
            }
        }
    }
    return total;
}

// mappedMs stays -1 when the window is not seen within the 20-second wait.
struct StartFigures {
    double mappedMs = -1;
    long rssKb = 0;
};

// Each start runs from a fresh temporary folder holding a copy of the executable and whichever of
// the data files exist beside it. XDG config and data also point inside that folder, so runs share
// no settings.
StartFigures startOnce(const std::string &executable, const XvfbServer &xvfb,
                       const std::string &extraEnvironment)
{
    TempFolder folder;
    std::filesystem::copy_file(executable, folder.file("lumatrel"));
    const std::filesystem::path data = std::filesystem::path(executable).parent_path();
    for (const char *page : {"dianzi.htm", "links.ini", "skins"})
        if (std::filesystem::exists(data / page))
            std::filesystem::copy(data / page, folder.file(page), std::filesystem::copy_options::recursive);
    // The same setup.ini is written for the in-process run below, so both parts start from equal
    // settings.
    folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
    // The display is opened before the clock starts, so its connection time is not counted.
    Display *display = XOpenDisplay(xvfb.display().c_str());
    StartFigures figures;
    const auto start = Clock::now();
    ChildProcess program(folder.file("lumatrel"), {},
                         {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb", "QTWEBENGINE_DISABLE_SANDBOX=1",
                          "XDG_CONFIG_HOME=" + folder.file("config"), "XDG_DATA_HOME=" + folder.file("data"),
                          extraEnvironment});
    // Polls every millisecond for up to 20 s, so the mapped time has about 1 ms resolution.
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (Bench::findMappedWindow(display, DefaultRootWindow(display), "Lumatrel V05.04.15")) {
            figures.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Memory is always sampled 5 s after exec, however fast the window mapped; if mapping took
    // longer, sleep_until returns at once.
    std::this_thread::sleep_until(start + std::chrono::seconds(5));
    figures.rssKb = treeRssKb(program.pid());
    program.stop(SIGTERM, 5000);
    XCloseDisplay(display);
    return figures;
}

// Returns 0 for no samples, which happens when runs is 0, as atoi gives for a non-numeric second
// argument.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void compareStarts(const std::string &baseline, int runs, const XvfbServer &xvfb)
{
    std::printf(
        "start-up (median of %d runs, under Xvfb): exec -> sidebar mapped, RSS of the process tree at 5 s\n",
        runs);
    // Keyed by name, so the ratio line can look up the "lumatrel" and "baseline" rows; the no-GL
    // row is printed but not part of the ratio.
    std::map<std::string, std::pair<double, double>> medians;
    struct Program {
        std::string name, executable, environment;
    };
    // The third row shows what the shared OpenGL context costs: Qt creates it at start for the browser
    // engine, and under Xvfb that loads Mesa's software renderer with LLVM.
    const Program programs[] = {{"baseline", baseline, "LUMATREL_BENCH=1"},
                                {"lumatrel", LUMATREL_EXECUTABLE, "LUMATREL_BENCH=1"},
                                {"no-GL", LUMATREL_EXECUTABLE, "QT_XCB_GL_INTEGRATION=none"}};
    // Each program is started `runs` times in a row, all on the same Xvfb.
    for (const auto &[name, executable, environment] : programs) {
        std::vector<double> mapped, rss;
        for (int i = 0; i < runs; ++i) {
            const StartFigures figures = startOnce(executable, xvfb, environment);
            mapped.push_back(figures.mappedMs);
            // The tree's kilobytes converted to MiB.
            rss.push_back(double(figures.rssKb) / 1024);
        }
        medians[name] = {median(mapped), median(rss)};
        std::printf("  %-9s %8.1f ms  %7.1f MiB   (runs:", name.c_str(), medians[name].first,
                    medians[name].second);
        for (std::size_t i = 0; i < mapped.size(); ++i)
            std::printf(" %.0f ms/%.1f MiB", mapped[i], rss[i]);
        std::printf(")\n");
    }
    std::printf("  ratio     %8.2fx     %7.2fx  (lumatrel / baseline)\n",
                medians["lumatrel"].first / medians["baseline"].first,
                medians["lumatrel"].second / medians["baseline"].second);
}

void firstMagazineClick(int argc, char **argv, const XvfbServer &xvfb)
{
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Qt WebEngine needs this attribute set before the QApplication is created; the environment
    // variables above are likewise set before it, so the xcb platform and the display are taken
    // from them.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();

    TempFolder folder;
    // A copy of the source tree's data, so the edits to dianzi.htm below never touch the original.
    std::filesystem::copy(std::filesystem::path(LUMATREL_SOURCE_DIR) / "data", folder.path(),
                          std::filesystem::copy_options::recursive);
    // The start page's first kind leads to a local magazine page of some size: this machine has no network.
    std::string dianzi;
    {
        std::ifstream in(folder.file("dianzi.htm"));
        dianzi.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string from = "href=\"http://paper.people.com.cn/\">国内综合类电子杂志";
    // Only the link's target changes, to a relative magazine.html that resolves inside the
    // temporary folder; the link text stays the same, so the start page looks as before.
    dianzi.replace(dianzi.find(from), from.size(), "href=\"magazine.html\">国内综合类电子杂志");
    folder.write("dianzi.htm", dianzi);
    std::string magazine =
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>magazine</title></head><body>";
    // 400 paragraphs give the local page a realistic size to load.
    for (int i = 0; i < 400; ++i)
        magazine += "<p>第" + std::to_string(i) + "段：国内综合类电子杂志的正文，一段不长不短的文字。</p>";
    folder.write("magazine.html", magazine + "</body></html>");
    folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
    // Set after every file is in place and before the sidebar is constructed, so the sidebar is
    // built against the edited folder.
    setProgramFolderOverride(folder.path());

    Bench::FakeSidebar sidebar([](const QString &) {});
    FormSet &forms = sidebar.forms;
    forms.mainWindow()->show();
    // The same loop is run for 2 s before the first memory reading and again after the click,
    // letting the process settle each time.
    QEventLoop settle;
    QTimer::singleShot(2000, &settle, &QEventLoop::quit);
    settle.exec();
    std::printf("in-process sidebar, 2 s after start: %.1f MiB (process tree)\n",
                treeRssKb(::getpid()) / 1024.0);

    auto *window = static_cast<BrowserWindow *>(forms.form(6));
    const QUrl target = QUrl::fromLocalFile(QString::fromStdString(folder.file("magazine.html")));
    QEventLoop loop;
    // pageLoaded can fire for other pages too, so the loop quits only when the loaded page is the
    // magazine page.
    QObject::connect(window, &BrowserWindow::pageLoaded, &loop, [&] {
        if (window->browser()->page()->url() == target)
            loop.quit();
    });
    // A 30-second limit ends the wait if the page never loads; the printout then adds "(NOT
    // REACHED)".
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    // The timer starts before the selection and the click, so the figure covers all of the click's
    // handling.
    timer.start();
    LinkGroupLists &groups = forms.mainWindow()->linkGroups();
    groups.magazines()->setSelectedIndex(0);
    groups.onMagazineClicked();
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("first e-magazine click -> magazine page loaded: %.1f ms%s\n", ms,
                window->browser()->page()->url() == target ? "" : " (NOT REACHED)");
    QTimer::singleShot(2000, &settle, &QEventLoop::quit);
    settle.exec();
    std::printf("after it (2 s later): %.1f MiB (process tree)\n", treeRssKb(::getpid()) / 1024.0);
    // The forms are destroyed while the QApplication still exists.
    forms.destroyAll();
}

} // namespace

int main(int argc, char **argv)
{
    // With no arguments the baseline path is this default and runs defaults to 5.
    const std::string baseline = argc > 1 ? argv[1] : "/work/baseline/build/lumatrel/lumatrel";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    XvfbServer xvfb;
    // Exits with status 1 before any measurement when the Xvfb is not running.
    if (!xvfb.running())
        return 1;
    compareStarts(baseline, runs, xvfb);
    // The in-process part comes after the start-up comparison and reuses its Xvfb.
    firstMagazineClick(argc, argv, xvfb);
    return 0;
}
