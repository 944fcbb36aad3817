// The junk scan on a synthetic tree of 200,000 files in 20,000 folders, 2 % of them with junk names: the scan
// engine beside `find -xdev` with the same 18 case-insensitive patterns, beside a search per pattern per
// folder through the drives service, and the whole window's scan; then how soon "停止检测" takes effect in
// the middle of a folder of 200,000 names. Figures only.
//   junk_bench [folder]   (default: a new folder under /dev/shm, else $TMPDIR)
#include "fakes/FakeDrives.h"
#include "platform/linux/LinuxDrives.h"
#include "kit/MessageBoxes.h"
#include "tools/JunkCleaner.h"
#include "tools/JunkResultModel.h"
#include "tools/JunkResultView.h"
#include "tools/JunkScanner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds elapsed since start on the monotonic clock, with fractions kept.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of `runs` timings of `work`, in milliseconds.
double median(int runs, const std::function<void()> &work)
{
    // Each run is timed on its own; after sorting, the element at runs/2 is the middle for the odd
    // counts used here, 5 and 3.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void touch(const std::string &path)
{
    // Creates the file empty if it is missing and closes it at once; without O_TRUNC an existing
    // file keeps its contents, and a failed open is ignored.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

// 20 × 20 × 50 folders holding 10 files each; one file in fifty has a junk name of some pattern.
std::size_t makeTree(const std::string &root)
{
    // Eighteen junk names in mixed case, such as Old.BAK and pre.PCH, so case-insensitive matching
    // is exercised.
    const std::vector<std::string> junk = {
        "a.tmp",    "~doc.docx", "unit.~pas",       "x.p~s",     "res.aps",  "Old.BAK",
        "data.bk1", "app.bsc",   "core.dmp",        "w.dsm",     "link.ilk", "pre.PCH",
        "t.rws",    "b.sbr",     "Backup of r.wbk", "setup.$$$", "i.fts",    "Help.GID"};
    const std::vector<std::string> plain = {".txt",  ".c",   ".h",  ".o",  ".png",
                                            ".html", ".cpp", ".md", ".so", ""};
    // The fixed seed makes every run build the same tree.
    std::mt19937 random(7);
    std::size_t files = 0, junkFiles = 0;
    // 20 × 20 × 50 gives 20,000 leaf folders of 10 files each, 200,000 files in all.
    for (int a = 0; a < 20; ++a) {
        const std::string first = root + "/dir" + std::to_string(a);
        ::mkdir(first.c_str(), 0755);
        for (int b = 0; b < 20; ++b) {
            const std::string second = first + "/Sub" + std::to_string(b);
            ::mkdir(second.c_str(), 0755);
            for (int c = 0; c < 50; ++c) {
                const std::string folder = second + "/folder" + std::to_string(c);
                ::mkdir(folder.c_str(), 0755);
                for (int f = 0; f < 10; ++f, ++files) {
                    // The running file count makes one file in fifty junk, those with files % 50
                    // == 7, so 4,000 of the 200,000.
                    const bool isJunk = files % 50 == 7;
                    junkFiles += isJunk;
                    // A number before the extension keeps every pattern's start and end intact.
                    std::string name =
                        isJunk ? junk[random() % junk.size()] : "file" + plain[random() % plain.size()];
                    // find returns npos for a name without a dot, so the minimum puts the number
                    // at the end: with f = 3, "~doc.docx" becomes "~doc3.docx" and "file" becomes
                    // "file3".
                    const std::size_t dot = std::min(name.find('.'), name.size());
                    name.insert(dot, std::to_string(f));
                    touch(folder + "/" + name);
                }
            }
        }
    }
    // The folder count includes the 20 and 400 intermediate folders, 20,420 in all.
    std::printf("tree: %zu files in %d folders, %zu junk names (%.1f %%)\n", files,
                20 + 20 * 20 + 20 * 20 * 50, junkFiles, 100.0 * double(junkFiles) / double(files));
    return junkFiles;
}

std::string findCommand(const std::string &root, const std::string &output)
{
    // Builds find 'root' -xdev \( -iname 'p1' -o -iname 'p2' … \) -type f > output; the escaped
    // parentheses and the single quotes keep the shell from taking the parentheses or globbing the
    // patterns, and -xdev keeps find on the tree's file system.
    std::string command = "find '" + root + "' -xdev \\(";
    bool first = true;
    for (const std::string &pattern : JunkPatterns::defaults()) {
        command += (first ? " -iname '" : " -o -iname '") + pattern + "'";
        first = false;
    }
    return command + " \\) -type f > " + output;
}

// Counts hits only; the folder notifications are ignored.
class CountingSink : public JunkScanner::Sink
{
public:
    std::size_t hits = 0;
    void folderEntered(const std::string &) override {}
    void folderAdded(const JunkScanner::Folder &) override {}
    void hitFound(const JunkScanner::Hit &) override { ++hits; }
};

std::size_t engineScan(const std::string &root)
{
    // Static, so the patterns are built once and the timed runs measure the scan alone; the stop
    // flag stays false, so each scan runs to the end.
    static const JunkPatterns patterns(JunkPatterns::defaults());
    CountingSink sink;
    std::atomic<bool> stop{false};
    JunkScanner scanner(patterns, sink, stop);
    scanner.scanDrive(root);
    return sink.hits;
}

// The search as the cleaner did it: each folder searched once per pattern, then once more for its folders.
void searchPerPattern(Platform::LinuxDrives &drives, const std::string &path, std::size_t &hits)
{
    // Appends a slash when it is missing before names are joined on. Each folder costs 19
    // findFiles calls: one per pattern, counting only non-directories, then "*.*", whose
    // directories are searched recursively.
    const std::string folder = path.ends_with('/') ? path : path + '/';
    for (const std::string &pattern : JunkPatterns::defaults()) {
        for (const Platform::FoundFile &file : drives.findFiles(folder, pattern))
            hits += !file.isDirectory;
    }
    for (const Platform::FoundFile &file : drives.findFiles(folder, "*.*")) {
        if (file.isDirectory)
            searchPerPattern(drives, folder + file.name, hits);
    }
}

// Starts a scan through the window's find handler and pumps events, waiting up to 5 ms at a time,
// until the window reports the scan is over, so queued results reach the list inside the timing.
double windowScan(JunkCleaner &window)
{
    const auto start = Clock::now();
    window.onFindClicked();
    while (window.isScanning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    // An existing QT_QPA_PLATFORM is kept; otherwise offscreen runs the window without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The base folder is the argument, else /dev/shm when writable, else a non-empty TMPDIR, else
    // /tmp.
    std::string base = argc > 1 ? argv[1] : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    if (base.empty()) {
        const char *tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string root = base + "/junk-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX in the string's own buffer, so afterwards root names the new
    // folder.
    if (!::mkdtemp(root.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    std::printf("folder: %s\n", root.c_str());
    auto start = Clock::now();
    makeTree(root);
    std::printf("made in %.0f ms\n\n", millisecondsSince(start));

    // The find output lies beside the tree, not in it, so find never lists it; it is removed
    // separately at the end.
    const std::string findOutput = root + ".find";
    const std::string command = findCommand(root, findOutput);
    // One unmeasured find and one engine scan come first, so every timed run sees warm caches.
    std::system(command.c_str()); // warm the caches
    engineScan(root);

    const double findMs = median(5, [&] { std::system(command.c_str()); });
    const std::string plainCommand = "LC_ALL=C " + command;
    // LC_ALL=C sets the locale for that find alone, so the two find times show what the locale
    // costs.
    const double findPlainMs = median(5, [&] { std::system(plainCommand.c_str()); });
    std::size_t findLines = 0;
    // Counts the lines of the last find's output, which is the LC_ALL=C run.
    if (FILE *out = std::fopen(findOutput.c_str(), "r")) {
        for (int c; (c = std::fgetc(out)) != EOF;)
            findLines += c == '\n';
        std::fclose(out);
    }
    std::size_t engineHits = 0;
    const double engineMs = median(5, [&] { engineHits = engineScan(root); });

    Platform::LinuxDrives drives;
    std::size_t perPatternHits = 0;
    const double perPatternMs = median(3, [&] {
        perPatternHits = 0;
        searchPerPattern(drives, root, perPatternHits);
    });

    // A fake drive service with one fixed drive C rooted at the tree, and a separate folder
    // standing as the windows folder, lets the window scan the tree as a drive.
    FakeDrives fakeDrives;
    fakeDrives.windows = root + ".windows";
    ::mkdir(fakeDrives.windows.c_str(), 0700);
    fakeDrives.drives['C'] = {Platform::DriveType::Fixed, std::nullopt, std::nullopt, root + "/"};
    Platform::Services services;
    services.drives = &fakeDrives;
    JunkCleaner window(services);
    window.onCreated();
    window.show();
    // The row count is from the last of the three scans.
    const double windowMs = median(3, [&] { windowScan(window); });
    const int windowLines = window.results()->rowCount();

    std::printf("%-44s %9.1f ms  %zu lines\n", "find -xdev, 18 -iname patterns in one run", findMs,
                findLines);
    std::printf("%-44s %9.1f ms\n", "the same find with LC_ALL=C", findPlainMs);
    // Each ratio divides by the plain find time, so 2.00 means twice as slow as find.
    std::printf("%-44s %9.1f ms  %zu lines  ratio %.2f\n", "scan engine (one pass per folder)", engineMs,
                engineHits, engineMs / findMs);
    std::printf("%-44s %9.1f ms  %zu lines  ratio %.2f\n", "search per pattern per folder", perPatternMs,
                perPatternHits, perPatternMs / findMs);
    std::printf("%-44s %9.1f ms  %d lines  ratio %.2f\n", "window scan (thread, list, counters)", windowMs,
                windowLines, windowMs / findMs);

    // "停止检测" in the middle of one large folder: from the click until the window is idle again.
    const std::string big = root + "/big";
    ::mkdir(big.c_str(), 0755);
    // Every fiftieth of the 200,000 names ends in .tmp, 4,000 junk files in one folder.
    for (int i = 0; i < 200000; ++i)
        touch(big + "/n" + std::to_string(i) + (i % 50 == 0 ? ".tmp" : ".dat"));
    fakeDrives.drives['C'].root = big + "/";
    std::vector<double> stops;
    // Each run starts a scan, sleeps 5, 15, 25, 35 or 45 ms, then calls the find handler again;
    // the time from that call until the window is idle counts only when a scan was still running
    // at the call.
    for (int run = 0; run < 5; ++run) {
        window.onFindClicked();
        QThread::msleep(static_cast<unsigned long>(5 + run * 10));
        const auto click = Clock::now();
        const bool wasRunning = window.isScanning();
        window.onFindClicked();
        while (window.isScanning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (wasRunning)
            stops.push_back(millisecondsSince(click));
    }
    std::sort(stops.begin(), stops.end());
    if (!stops.empty())
        std::printf("%-44s %9.1f ms median, %.1f ms worst (%zu stops)\n", "stop in a folder of 200,000 names",
                    stops[stops.size() / 2], stops.back(), stops.size());

    // A list of 100,000 lines: painting it, selecting all, and deleting every file through it.
    const std::string many = root + "/many";
    ::mkdir(many.c_str(), 0755);
    // 100 folders of 1,000 .tmp files each, so the scan lists 100,000 junk lines.
    for (int f = 0; f < 100; ++f) {
        const std::string folder = many + "/f" + std::to_string(f);
        ::mkdir(folder.c_str(), 0755);
        for (int i = 0; i < 1000; ++i)
            touch(folder + "/junk" + std::to_string(i) + ".tmp");
    }
    fakeDrives.drives['C'].root = many + "/";
    const double manyScanMs = windowScan(window);
    std::printf("%-44s %9.1f ms  %d lines\n", "window scan of 100,000 junk files", manyScanMs,
                window.results()->rowCount());
    start = Clock::now();
    window.repaint();
    std::printf("%-44s %9.1f ms\n", "  paint the window", millisecondsSince(start));
    start = Clock::now();
    window.resultList()->scrollToBottom();
    window.repaint();
    std::printf("%-44s %9.1f ms\n", "  scroll to the last line and paint", millisecondsSince(start));
    start = Clock::now();
    window.onSelectAllClicked();
    window.repaint();
    std::printf("%-44s %9.1f ms  (%s)\n", "  select all and paint", millisecondsSince(start),
                window.selectedLabel()->text().toUtf8().constData());
    // A Qt timer still fires inside a modal dialog's own event loop, so every 5 ms this clicks the
    // button captioned Yes in whichever modal widget is active, answering the delete confirmation
    // without a user.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            for (QPushButton *button : box->findChildren<QPushButton *>()) {
                if (button->text() == Kit::buttonCaption(Kit::YesButton))
                    button->click();
            }
        }
    });
    answer.start();
    start = Clock::now();
    // The measured time includes up to one 5 ms timer wait before the confirmation is answered.
    window.onDeleteClicked();
    std::printf("%-44s %9.1f ms  %d lines left\n", "  delete every line (confirmation answered)",
                millisecondsSince(start), window.results()->rowCount());
    answer.stop();

    start = Clock::now();
    // Errors are ignored; the removal time is printed as a figure.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::remove_all(fakeDrives.windows, ignored);
    std::filesystem::remove(findOutput, ignored);
    std::printf("removed in %.0f ms\n", millisecondsSince(start));
    return 0;
}
