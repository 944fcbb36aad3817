// A 100 KB text dropped on the drop target until its clip file is written: the text offered by the source
// (Qt text), fetched at the entry (converted to ANSI bytes), dropped, named and written exclusively.
// Prints the times per drop; run by hand: clips_bench [drops]
#include "clips/ClipStore.h"
#include "clips/WidgetDropControl.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void report(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("%-34s median %7.3f ms   mean %7.3f ms   p95 %7.3f ms   max %7.3f ms\n", what,
                times[times.size() / 2], sum / times.size(), times[times.size() * 95 / 100], times.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int drops = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    TempFolder folder;
    ::mkdir(folder.file("clip").c_str(), 0777);
    const AnsiString clipFolder = Ansi::fromUtf8(folder.path()) + "clip\\";

    // Half ASCII, half Chinese, lines broken as a web page's text: about 100 KB in the ANSI code page.
    QString body;
    while (Ansi::fromUtf8(body.toStdString()).size() < 100 * 1024)
        body +=
            QStringLiteral("Lumatrel keeps dropped text as clips. 网页中的文本内容，即拖即存，操作简单！\n");

    using Effect = TextDropTarget::Effect;
    const TextDropTarget::Effects all{Effect::Copy, Effect::Move, Effect::Link};
    TextDropTarget target;
    target.setSupportedEffects(all);
    target.setDataOnEnter(true);
    ClipCapture::Result result;
    Clock::time_point dropped;
    target.onDrop = [&](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point, Effect &) {
        dropped = Clock::now();
        result = ClipCapture::capture(target.droppedText(), clipFolder);
    };

    std::vector<double> enterTimes, dropTimes, captureTimes, totalTimes;
    for (int i = 0; i < drops; ++i) {
        QMimeData mime;
        mime.setText(QString::number(i) + QLatin1Char(' ') + body);
        const auto start = Clock::now();
        target.dragEnter(WidgetDropControl::dragDataOf(&mime), {}, {0, 0}, all);
        const auto entered = Clock::now();
        target.drop({}, {0, 0}, all);
        const auto done = Clock::now();
        if (result.outcome != ClipCapture::Outcome::Stored ||
            !ClipStore::fileExists(ClipStore::clipFilePath(result.name, clipFolder))) {
            std::fprintf(stderr, "drop %d was not stored\n", i);
            return 1;
        }
        enterTimes.push_back(ms(entered - start));
        dropTimes.push_back(ms(done - entered));
        captureTimes.push_back(ms(done - dropped));
        totalTimes.push_back(ms(done - start));
    }
    std::printf("%d drops of %zu ANSI bytes each\n", drops, Ansi::fromUtf8(body.toStdString()).size());
    report("enter (fetch + convert)", enterTimes);
    report("drop (name + write file)", dropTimes);
    report("  of which capture", captureTimes);
    report("enter to file written", totalTimes);
    return 0;
}
