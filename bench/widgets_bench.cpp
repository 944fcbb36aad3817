// Figures of the group bar on the offscreen platform: how long a 10-frame slide takes (the user waits for
// it), one paint of a gradient list, and re-arranging a long list.
#include "kit/KitStyle.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"
#include "widgets/ScrollButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>

namespace {

// All runs are timed as one span and divided by `runs`, giving milliseconds per call.
double msPer(int runs, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / runs;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform, so the bench needs no display; it must be set
    // before the QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();

    QWidget host;
    host.setGeometry(0, 0, 184, 453);
    auto *bar = new GroupBar(&host);
    bar->setGeometry(4, 30, 177, 420);
    bar->setFont(KitStyle::songTi(13));
    bar->setBackgroundMode(BackgroundMode::HorizontalGradient);
    bar->setGradientBeginColor(QColor(255, 255, 255));
    bar->setGradientEndColor(QColor(128, 128, 128));
    // Seven groups, each with ten small-icon items spaced 6 apart.
    for (int g = 0; g < 7; ++g) {
        bar->addGroup();
        ItemList *list = bar->list(g);
        list->setViewStyle(ViewStyle::SmallIcon);
        list->setItemSpace(6);
        for (int i = 0; i < 10; ++i)
            list->addItem()->setCaption("item " + std::to_string(i));
    }
    host.show();
    // Waits until the window is exposed, so slides and paints act on a shown window.
    while (!host.windowHandle()->isExposed())
        QApplication::processEvents();

    // Alternating between 1 and 5 makes every call change the active group. Calls 0, 2, ... select
    // 1 and calls 1, 3, ... select 5, so after the 50th call (index 49) group 5 is active.
    int target = 1;
    const double slide = msPer(50, [&] {
        bar->setActiveGroupIndex(target);
        target = target == 1 ? 5 : 1;
    });
    // The size of lastSlideOffsets is the number of frames in the most recent slide.
    std::printf("slide of %zu frames between groups 1 and 5: %.2f ms\n", bar->lastSlideOffsets().size(),
                slide);

    // The list of group 5, the group the slide loop left active.
    ItemList *list = bar->activeGroup()->list();
    const double paint = msPer(200, [&] { list->repaint(); });
    std::printf("paint of a 175 x 231 gradient list with 10 items: %.3f ms\n", paint);

    // The same list as `list`, so its 10 items plus the 1000 added here make the 1010 in the
    // printout.
    ItemList *longList = bar->activeGroup()->list();
    longList->beginUpdate();
    for (int i = 0; i < 1000; ++i)
        longList->addItem()->setCaption("item " + std::to_string(i));
    longList->endUpdate();
    int space = 6;
    // Alternating between 6 and 8 makes every call change the spacing; the first call sets 8.
    const double arrange = msPer(20, [&] { longList->setItemSpace(space = space == 6 ? 8 : 6); });
    std::printf("arrangement of a 1010-item list: %.2f ms\n", arrange);
    const double scroll = msPer(200, [&] {
        longList->scrollDown();
        // Once the down button is hidden the list jumps back to item 0, so each of the 200 steps
        // still has something to scroll.
        if (!longList->downButton()->isVisible())
            longList->makeVisible(longList->item(0));
    });
    std::printf("one scroll step of that list: %.3f ms\n", scroll);
    return 0;
}
