// The group bar under a real pointer on an X server of the test's own: xdotool presses, moves and releases,
// the events come through the X connection as a user's would (implicit grab, hidden source list, timers).
#include "WidgetTestSupport.h"

#include "kit/KitStyle.h"
#include "support/EventPump.h"
#include "support/X11TestMain.h"
#include "support/XvfbServer.h"
#include "widgets/DragCursors.h"
#include "widgets/GroupBar.h"
#include "widgets/ItemList.h"

#include <gtest/gtest.h>

namespace {

// Runs xdotool on the test's own X server; DISPLAY is set for each command so the events go there
// and not to the user's display, and its error output is discarded.
void xdotool(const std::string &arguments)
{
    runCommand("DISPLAY=" + x11TestDisplay() + " xdotool " + arguments + " 2>/dev/null");
}

// Lets the X events of the last command arrive.
void settle()
{
    // `xdotool sleep 0.05` gives the server 50 ms to deliver what the last command produced. The
    // five `processEvents` passes of up to 20 ms then let Qt dispatch those events and any timers
    // they start.
    runCommand("DISPLAY=" + x11TestDisplay() + " xdotool sleep 0.05");
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void moveTo(QPoint global)
{
    // xdotool takes screen coordinates, so callers pass points already mapped with `mapToGlobal`.
    xdotool("mousemove " + std::to_string(global.x()) + " " + std::to_string(global.y()));
    settle();
}

// Each test gets a fresh top-level window holding a group bar with three captioned groups, each
// list in small-icon view with item space 6.
class GroupBarOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setGeometry(60, 60, 200, 460);
        bar = new GroupBar(&window);
        bar->setGeometry(4, 30, 177, 420);
        bar->setFont(KitStyle::songTi(13));
        // With a frequency of 1 a group switch slides in a single step, so the tests need not wait
        // for the slide. The caption test raises it to 10 and then sees ten slide offsets.
        bar->setFrequency(1);
        for (int i = 0; i < 3; ++i) {
            GroupBarGroup *group = bar->addGroup();
            group->setCaption("group " + std::to_string(i));
            bar->list(i)->setViewStyle(ViewStyle::SmallIcon);
            bar->list(i)->setItemSpace(6);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Screen point (5, 5) lies outside the window at (60, 60), so each test starts with the
        // pointer away from every item and caption.
        moveTo(QPoint(5, 5));
    }

    QPoint itemAt(ItemList *list, int index, int dy = 0) const
    {
        // Takes the centre of the item's display rect in list coordinates, shifts it by `dy`
        // pixels, and maps it to the screen for xdotool.
        return list->mapToGlobal(list->item(index)->displayRect().center() + QPoint(0, dy));
    }

    QWidget window;
    GroupBar *bar = nullptr;
};

} // namespace

TEST_F(GroupBarOnX11, AClickSelectsTheItemAndRaisesOnItemClickedOnce)
{
    ItemList *list = bar->list(0);
    addItems(*list, {"a", "b", "c"});
    int clicks = 0;
    bar->onItemClicked = [&](QObject *, ItemListItem *item) {
        ++clicks;
        EXPECT_EQ(item, list->item(1));
    };
    moveTo(itemAt(list, 1));
    // Waits for hovering alone to make item 1 hot before the button is pressed.
    EXPECT_TRUE(pumpUntil([&] { return list->hotItem() == list->item(1); }));
    xdotool("click 1");
    ASSERT_TRUE(pumpUntil([&] { return clicks > 0; }));
    // Pumps once more after the first callback so that a second `onItemClicked` for the same click
    // would be counted.
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->selectedIndex(), 1);
    // Leaving the window: the 10 ms poll clears the hot item.
    moveTo(QPoint(700, 700));
    EXPECT_TRUE(pumpUntil([&] { return list->hotItem() == nullptr; }));
}

TEST_F(GroupBarOnX11, DraggingTheThirdItemAboveTheFirstWithAndWithoutCtrl)
{
    ItemList *list = bar->list(0);
    struct Case {
        const char *name;
        bool ctrl;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"move", false, {"c", "a", "b"}},
        {"copy with Ctrl", true, {"c", "a", "b", "c"}},
    };
    for (const Case &c : cases) {
        // Clearing and refilling lets each case start from "a", "b", "c", whatever the previous
        // case left behind.
        list->clear();
        addItems(*list, {"a", "b", "c"});
        moveTo(itemAt(list, 2));
        xdotool("mousedown 1");
        settle();
        // Nine pixels up from the pressed point is past the drag threshold of more than five
        // pixels on one axis.
        moveTo(itemAt(list, 2, -9));
        ASSERT_TRUE(pumpUntil([&] { return list->isDragging(); })) << c.name;
        // List y = 1 lies above the first item, whose bounds start at the top margin of 3, so the
        // drop goes in front of it.
        moveTo(list->mapToGlobal(QPoint(40, 1)));
        EXPECT_TRUE(pumpUntil([&] { return list->dropPosition() == 0; })) << c.name;
        if (c.ctrl) {
            // Pressing Ctrl during the drag switches the cursor from move to copy. The key stays
            // down until after the release so the drop is taken as a copy.
            xdotool("keydown ctrl");
            settle();
            EXPECT_TRUE(pumpUntil([&] { return list->dragCursorName() == DragCursors::kCopy; })) << c.name;
        } else {
            EXPECT_EQ(list->dragCursorName(), DragCursors::kMove) << c.name;
        }
        xdotool("mouseup 1");
        ASSERT_TRUE(pumpUntil([&] { return !list->isDragging(); })) << c.name;
        if (c.ctrl)
            xdotool("keyup ctrl");
        settle();
        EXPECT_EQ(captionsOf(*list), c.expected) << c.name;
    }
}

TEST_F(GroupBarOnX11, DraggingOverACaptionOpensItsGroupAndTheItemDropsThere)
{
    ItemList *source = bar->list(0);
    ItemList *target = bar->list(2);
    addItems(*source, {"a", "b"});
    addItems(*target, {"x"});
    moveTo(itemAt(source, 0));
    xdotool("mousedown 1");
    settle();
    // Ten pixels down is past the five-pixel drag threshold.
    moveTo(itemAt(source, 0, 10));
    ASSERT_TRUE(pumpUntil([&] { return source->isDragging(); }));
    // Holds the dragged item over the third group's caption button.
    moveTo(bar->mapToGlobal(bar->captionButtonRect(2).center()));
    // The 500 ms hover timer opens group 2; the source list is hidden from then on.
    ASSERT_TRUE(pumpUntil([&] { return bar->activeGroupIndex() == 2; }));
    EXPECT_FALSE(source->isVisible());
    // Twenty pixels below item "x", the only item in the target, is the slot after it.
    const QPoint belowX = target->mapToGlobal(QPoint(40, target->item(0)->displayRect().bottom() + 20));
    // The pointer goes to a point five pixels lower first, so the target sees a move that ends on
    // the point being checked.
    moveTo(belowX + QPoint(0, 5));
    moveTo(belowX);
    EXPECT_TRUE(pumpUntil([&] { return target->dropPosition() == 1; }));
    xdotool("mouseup 1");
    ASSERT_TRUE(pumpUntil([&] { return !source->isDragging(); }));
    EXPECT_EQ(captionsOf(*source), (std::vector<std::string>{"b"}));
    EXPECT_EQ(captionsOf(*target), (std::vector<std::string>{"x", "a"}));
}

TEST_F(GroupBarOnX11, CaptionClickSlidesToTheGroupAndTheHotCaptionClearsAfterLeaving)
{
    bar->setFrequency(10);
    moveTo(bar->mapToGlobal(bar->captionButtonRect(1).center()));
    EXPECT_TRUE(pumpUntil([&] { return bar->hotIndex() == 1; }));
    xdotool("click 1");
    ASSERT_TRUE(pumpUntil([&] { return bar->activeGroupIndex() == 1; }));
    // Frequency 10 gives ten slide offsets for the switch to group 1.
    EXPECT_EQ(bar->lastSlideOffsets().size(), 10u);
    moveTo(QPoint(700, 700));
    // After the pointer leaves, both the hot caption and the poll that tracks it must be cleared.
    EXPECT_TRUE(pumpUntil([&] { return bar->hotIndex() == -1 && !bar->isHotPollRunning(); }));
}
