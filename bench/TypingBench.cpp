// How fast and how exactly quick paste types: characters per second of the typist for a 1,000-character
// mixed text (about 200 distinct hanzi) and for 1,000 ASCII characters, beside `xdotool type` of the same
// texts, into the tests' receiver program (a Qt line edit) on an Xvfb of its own. A run's time is from the
// call until the receiver holds the whole text (or until its text stopped changing for 3 s). Last, the ASCII
// text while the 1 key is held, as it is right after Ctrl+1.
//
//   typing_bench [runs=3] [settle-pause-ms=50] [settle-per-key-us=1000]
//                [settle-per-request-us=3000] [xdotool=1]
#include "TypingReceiverClient.h"
#include "TypingTexts.h"
#include "platform/linux/X11Typist.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Characters that differ: the edit distance between the code points of the two texts.
int lostCharacters(const std::string &expected, const std::string &actual)
{
    const QList<uint> a = QString::fromUtf8(expected).toUcs4();
    const QList<uint> b = QString::fromUtf8(actual).toUcs4();
    std::vector<int> row(std::size_t(b.size()) + 1), next(row.size());
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        next[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            next[std::size_t(j)] = std::min({row[std::size_t(j)] + 1, next[std::size_t(j - 1)] + 1,
                                             row[std::size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(row, next);
    }
    return row.back();
}

struct Result {
    double seconds = 0;
    int lost = 0;
    std::string firstDifference;
};

std::string firstDifference(const std::string &expected, const std::string &actual)
{
    const QList<uint> a = QString::fromUtf8(expected).toUcs4();
    const QList<uint> b = QString::fromUtf8(actual).toUcs4();
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    const qsizetype from = std::max<qsizetype>(0, i - 5);
    return "at character " + std::to_string(i) + ": expected \"" +
           QString::fromUcs4(reinterpret_cast<const char32_t *>(a.constData()) + from,
                             std::min<qsizetype>(15, a.size() - from))
               .toStdString() +
           "\", got \"" +
           QString::fromUcs4(reinterpret_cast<const char32_t *>(b.constData()) + from,
                             std::max<qsizetype>(0, std::min<qsizetype>(15, b.size() - from)))
               .toStdString() +
           "\"";
}

// Clears the receiver, runs `type`, and waits for the text to arrive.
Result measure(Receiver &receiver, const std::string &expected, const std::function<void()> &type)
{
    receiver.command("clear");
    QElapsedTimer timer;
    timer.start();
    type();
    std::string last;
    qint64 lastChange = timer.elapsed();
    for (;;) {
        const std::string now = receiver.text();
        if (now != last) {
            last = now;
            lastChange = timer.elapsed();
        }
        if (now == expected || timer.elapsed() - lastChange > 3000)
            break;
        QTest::qWait(5);
    }
    return {double(lastChange) / 1000.0, lostCharacters(expected, last), firstDifference(expected, last)};
}

void print(const char *who, const char *what, int run, std::size_t characters, const Result &r)
{
    std::printf("%-26s %-18s run %d: %7.3f s  %8.0f chars/s  lost %d\n", who, what, run, r.seconds,
                double(characters) / std::max(r.seconds, 1e-6), r.lost);
    if (!r.firstDifference.empty())
        std::printf("    first difference %s\n", r.firstDifference.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    Platform::X11Typist::Pacing pacing;
    if (argc > 2)
        pacing.settlePause = std::chrono::milliseconds(std::atoi(argv[2]));
    if (argc > 3)
        pacing.settlePerKey = std::chrono::microseconds(std::atoi(argv[3]));
    if (argc > 4)
        pacing.settlePerRequest = std::chrono::microseconds(std::atoi(argv[4]));
    const bool withXdotool = argc > 5 ? std::atoi(argv[5]) != 0 : true;

    XvfbServer xvfb;
    if (!xvfb.running()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    if (!receiver.ready()) {
        std::fprintf(stderr, "the receiver did not start\n");
        return 1;
    }
    Platform::X11Typist typist({}, pacing);
    TempFolder folder;

    struct Text {
        const char *name;
        std::u32string text;
    };
    const Text texts[] = {{"1000 mixed, 200 hanzi", TypingTexts::mixedText()},
                          {"1000 ASCII", TypingTexts::asciiText()}};
    std::printf(
        "settle %d ms + %d us per key + %d us per mapping request before a remap, restore delay %d ms\n",
        int(pacing.settlePause.count()), int(pacing.settlePerKey.count()),
        int(pacing.settlePerRequest.count()), int(pacing.restoreDelay.count()));
    for (const Text &t : texts) {
        const std::string expected = TypingTexts::toUtf8(t.text);
        for (int run = 1; run <= runs; ++run) {
            Result r = measure(receiver, expected, [&] { typist.type(t.text); });
            print("typist", t.name, run, t.text.size(), r);
            const auto stats = typist.lastStats();
            std::printf("%-26s %-18s        rounds %d, keycodes remapped %d, mapping requests %d\n", "", "",
                        stats.rounds, stats.remappedKeycodes, stats.mappingRequests);
        }
        if (!withXdotool)
            continue;
        folder.write("text.txt", expected);
        for (const char *delay : {"12", "0"}) {
            const std::string command = "xdotool type --delay " + std::string(delay) + " --file '" +
                                        folder.file("text.txt") + "' >/dev/null 2>&1";
            for (int run = 1; run <= runs; ++run) {
                const Result r = measure(receiver, expected, [&] { std::system(command.c_str()); });
                print(("xdotool type --delay " + std::string(delay)).c_str(), t.name, run, t.text.size(), r);
            }
        }
    }
    // Right after Ctrl+1 the 1 key is still down: its characters go through a spare keycode instead.
    const std::u32string ascii = TypingTexts::asciiText();
    const std::string expected = TypingTexts::toUtf8(ascii);
    for (int run = 1; run <= runs; ++run) {
        receiver.command("clear");
        std::system("xdotool keydown 1 >/dev/null 2>&1");
        spinUntil([&] { return receiver.text() == "1"; }, 5000);
        const Result r = measure(receiver, expected, [&] { typist.type(ascii); });
        std::system("xdotool keyup 1 >/dev/null 2>&1");
        print("typist, the 1 key held", "1000 ASCII", run, ascii.size(), r);
        const auto stats = typist.lastStats();
        std::printf("%-26s %-18s        rounds %d, keycodes remapped %d, mapping requests %d\n", "", "",
                    stats.rounds, stats.remappedKeycodes, stats.mappingRequests);
    }
    typist.restoreKeymap();
    return 0;
}
