// How fast the sidebar reacts to the pointer, and what it costs while idle. Runs the real program on an
// Xvfb of its own; moves the pointer with XTest and watches the window's real position in the X server.
//
//   docking_bench [moves=20] [idle-seconds=30]
#include "XWindowFinder.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Gives the window's left edge in root coordinates by translating its own origin, so the answer is
// the place on screen even when the window sits inside a frame window; the child result is not
// used.
int leftOf(Display *display, Window window)
{
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return x;
}

// Polls the left edge every half millisecond until it equals expected exactly and returns how many
// milliseconds that took, or -1 once more than 2 s have passed; 0 ms means the window was already
// there.
double waitForLeft(Display *display, Window window, int expected)
{
    const auto start = Clock::now();
    while (leftOf(display, window) != expected) {
        if (Clock::now() - start > std::chrono::seconds(2))
            return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void movePointer(Display *display, int x, int y)
{
    // Moves the pointer to absolute root coordinates on screen 0 with no delay; the flush sends
    // the request at once, so the timing that follows starts when the server gets the motion, not
    // when Xlib's buffer next empties.
    XTestFakeMotionEvent(display, 0, x, y, 0);
    XFlush(display);
}

// Sums the process's user and system CPU time, in clock ticks, from /proc/<pid>/stat.
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    // Parsing starts two characters after the last ')' so a command name holding spaces or
    // parentheses cannot shift the fields; the first field read is the state, number 3, so the
    // counter reaches utime at 14 and stime at 15.
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// Takes the samples by value so sorting leaves the caller's vector alone; the median is the
// element at size/2, for 20 samples the eleventh smallest, and the maximum is the last after
// sorting.
void report(const char *what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
    std::printf("%-6s n=%zu  mean %.1f ms  median %.1f ms  max %.1f ms\n", what, samples.size(), mean,
                samples[samples.size() / 2], samples.back());
}

} // namespace

int main(int argc, char **argv)
{
    // atoi yields 0 for text that is not a number, so a bad moves argument skips the measuring
    // loop.
    const int moves = argc > 1 ? std::atoi(argv[1]) : 20;
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 30;

    XvfbServer xvfb;
    TempFolder folder;
    std::filesystem::copy_file(LUMATREL_EXECUTABLE, folder.file("lumatrel"));
    folder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
    // The program runs from its copy in the temporary folder, on this benchmark's Xvfb through
    // xcb, with its settings under the temporary folder instead of the user's.
    ChildProcess program(
        folder.file("lumatrel"), {},
        {"DISPLAY=" + xvfb.display(), "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + folder.file("config")});

    Display *display = XOpenDisplay(xvfb.display().c_str());
    if (!display)
        return 1;
    Window window = 0;
    // The lambda assigns every search result, so window holds the last one: 0 when no viewable
    // window with that title was found.
    waitUntil([&] {
        return (window =
                    Bench::findMappedWindow(display, DefaultRootWindow(display), "Lumatrel V05.04.15")) != 0;
    });
    if (!window) {
        std::fprintf(stderr, "the sidebar did not appear\n");
        return 1;
    }
    // Parks the pointer far from the left edge and waits for the hidden position so every sample
    // starts from the same state; the top edge read next lets each move put the pointer 200 pixels
    // below it.
    movePointer(display, 700, 700);
    waitForLeft(display, window, -180);
    int top = 0, dummy = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &dummy, &top, &child);

    std::vector<double> show, hide;
    for (int i = 0; i < moves; ++i) {
        // Let the 50 ms watch run at an arbitrary phase for each sample.
        std::this_thread::sleep_for(std::chrono::milliseconds(37 + 13 * (i % 5)));
        movePointer(display, 1, top + 200);
        // A wait that passes 2 s adds -1 as its sample.
        show.push_back(waitForLeft(display, window, 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(41 + 11 * (i % 5)));
        movePointer(display, 700, top + 200);
        hide.push_back(waitForLeft(display, window, -180));
    }
    std::printf("pointer on the strip -> shown at x = 0, and leaving -> hidden at x = -180, over %d moves:\n",
                moves);
    report("show", show);
    report("hide", hide);

    // For example, at 100 ticks per second, 60 ticks used over 30 idle seconds give 100 × 60 / 100
    // / 30 = 2 % of one core.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long before = cpuTicks(program.pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long used = cpuTicks(program.pid()) - before;
    std::printf("idle for %d s (hidden): %.2f %% of one core\n", idleSeconds,
                100.0 * used / ticksPerSecond / idleSeconds);
    XCloseDisplay(display);
    return 0;
}
