#include "WidgetTestSupport.h"

#include "base/AppError.h"
#include "support/ErrorText.h"
#include "fakes/FakeShell.h"
#include "widgets/DragCursors.h"
#include "widgets/ImageList.h"
#include "widgets/ScrollButton.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A shown window with a borderless list of 16-pixel items, ItemSpace 6 (pitch 22, top margin 3).
struct ItemListFixture : public ::testing::Test {
    TestWindow host;
    FixedList *list = nullptr;

    void SetUp() override
    {
        list = new FixedList(&host.window);
        list->setBorderStyle(BorderStyle::None);
        list->setViewStyle(ViewStyle::SmallIcon);
        list->setItemSpace(6);
        list->setGeometry(10, 10, 177, 100);
        ASSERT_TRUE(host.show());
    }

    static QPoint itemPoint(int index, int dx = 0, int dy = 0)
    {
        return QPoint(30 + dx, 3 + 22 * index + 8 + dy);
    }

    struct Clicks {
        std::vector<std::pair<ItemListItem *, int>> calls; // item, selectedIndex() seen by the handler
    };
    void recordClicks(Clicks &clicks)
    {
        list->onItemClicked = [this, &clicks](QObject *sender, ItemListItem *item) {
            EXPECT_EQ(sender, list);
            clicks.calls.emplace_back(item, list->selectedIndex());
        };
    }
};

} // namespace

TEST_F(ItemListFixture, ItemSpaceBelowFiveIsStoredAsFiveAndSixGivesMarginThree)
{
    list->setItemSpace(3);
    EXPECT_EQ(list->itemSpace(), 5);
    EXPECT_EQ(list->topMargin(), 2);
    list->setItemSpace(6);
    EXPECT_EQ(list->topMargin(), 3);
    addItems(*list, {"a", "b", "c"});
    EXPECT_EQ(list->item(0)->displayRect().top(), 3);
    EXPECT_EQ(list->item(1)->displayRect().top(), 25);
    EXPECT_EQ(list->item(2)->displayRect().top(), 47);
    EXPECT_EQ(list->item(0)->displayRect().left(), 7) << "small icons start at x = 7";
    list->setItemSpace(10);
    EXPECT_EQ(list->item(1)->displayRect().top(), 5 + 26) << "ItemSpace re-runs the arrangement";
}

TEST_F(ItemListFixture, InvalidViewStyleAndWrapLineCountAreRefused)
{
    EXPECT_EQ(errorText([&] { list->setViewStyle(ViewStyle::Report); }), "Invalid view style");
    EXPECT_EQ(errorText([&] { list->setViewStyle(ViewStyle::List); }), "Invalid view style");
    EXPECT_EQ(list->viewStyle(), ViewStyle::SmallIcon);
    EXPECT_EQ(errorText([&] { list->setWrapLineCount(0); }), "Invalid property value");
    EXPECT_EQ(list->wrapLineCount(), 1);
}

TEST(ItemList, DefaultsAsCreated)
{
    ItemList list;
    EXPECT_EQ(list.viewStyle(), ViewStyle::Icon);
    EXPECT_EQ(list.itemSpace(), 10);
    EXPECT_EQ(list.selectionType(), SelectionType::Standard);
    EXPECT_FALSE(list.highlightSelection());
    EXPECT_FALSE(list.sunkSelected());
    EXPECT_FALSE(list.useDoubleClick());
    EXPECT_EQ(list.wrapLineCount(), 1);
    EXPECT_TRUE(list.dragEnabled());
    EXPECT_EQ(list.dragPlaceColor(), SystemColors::kDkShadow3D);
    EXPECT_EQ(list.backgroundMode(), BackgroundMode::None);
    EXPECT_EQ(list.gradientBeginColor(), QColor(0, 0, 255));
    EXPECT_EQ(list.gradientEndColor(), QColor(0, 0, 0));
    EXPECT_EQ(list.borderStyle(), BorderStyle::Single);
    EXPECT_FALSE(list.tabStop());
    EXPECT_EQ(list.size(), QSize(100, 200));
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.hotItem(), nullptr);
}

TEST_F(ItemListFixture, TenItemsInAHundredPixelListScrollByOnePitch)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ASSERT_EQ(list->pitch(list->item(0)), 22);
    EXPECT_TRUE(list->downButton()->isVisible());
    EXPECT_FALSE(list->upButton()->isVisible());
    const int size = list->scrollButtonSize();
    EXPECT_EQ(list->downButton()->geometry(), QRect(177 - size - 5, 100 - size - 5, size, size));

    int before = 0, after = 0;
    list->onBeforeScroll = [&](QObject *) { ++before; };
    list->onAfterScroll = [&](QObject *) {
        ++after;
        EXPECT_EQ(list->scrollOrigin().y(), 22) << "the origin is updated before onAfterScroll";
    };
    press(list->downButton(), QPoint(3, 3));
    release(list->downButton(), QPoint(3, 3));
    EXPECT_EQ(list->scrollOrigin().y(), 22);
    EXPECT_EQ(list->item(1)->displayRect().top(), 3);
    EXPECT_TRUE(list->upButton()->isVisible()) << "both show after one step down";
    EXPECT_TRUE(list->downButton()->isVisible());
    EXPECT_EQ(list->upButton()->geometry().topLeft(), QPoint(177 - size - 5, 5));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    list->onAfterScroll = nullptr;
    press(list->upButton(), QPoint(3, 3));
    release(list->upButton(), QPoint(3, 3));
    EXPECT_EQ(list->scrollOrigin().y(), 0);
    EXPECT_FALSE(list->upButton()->isVisible());
}

TEST_F(ItemListFixture, HeldScrollButtonRepeatsOnlyWhileThePointerIsOverIt)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ScrollButton *down = list->downButton();
    press(down, QPoint(3, 3));
    EXPECT_EQ(list->scrollOrigin().y(), 22) << "one step at once";
    down->repeatTick();
    EXPECT_EQ(list->scrollOrigin().y(), 44) << "the 200 ms repeat";
    moveHeld(down, QPoint(-20, 3));
    down->repeatTick();
    EXPECT_EQ(list->scrollOrigin().y(), 44) << "pointer away: no repeat";
    moveHeld(down, QPoint(3, 3));
    down->repeatTick();
    EXPECT_EQ(list->scrollOrigin().y(), 66) << "back over it";
    release(down, QPoint(3, 3));
    down->repeatTick();
    EXPECT_EQ(list->scrollOrigin().y(), 66) << "released";
}

TEST_F(ItemListFixture, FortyPixelListShowsNoScrollButtons)
{
    list->setGeometry(10, 10, 177, 40);
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ASSERT_EQ(list->scrollButtonSize(), 16);
    EXPECT_FALSE(list->downButton()->isVisible());
    EXPECT_FALSE(list->upButton()->isVisible());
    list->scrollDown();
    EXPECT_FALSE(list->upButton()->isVisible());
    EXPECT_FALSE(list->downButton()->isVisible());
}

TEST_F(ItemListFixture, MouseWheelScrollsOneStepPerNotchBothWays)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    int scrolls = 0;
    list->onAfterScroll = [&](QObject *) { ++scrolls; };
    // Ten items of pitch 22 in 100 pixels: the last item shows fully from a scroll origin of 132.
    struct Case {
        const char *name;
        int delta;
        int origin;
        int scrolls;
    };
    const Case cases[] = {
        {"away at the top: nothing to scroll", 120, 0, 0},
        {"one notch towards the user: one step down", -120, 22, 1},
        {"two notches in one event: two steps", -240, 66, 3},
        {"half a notch waits", -60, 66, 3},
        {"the other half completes it", -60, 88, 4},
        {"one notch away: one step up", 120, 66, 5},
        {"ten notches towards the user stop at the end", -1200, 132, 8},
        {"towards the user at the end: nothing", -120, 132, 8},
        {"ten notches away stop at the top", 1200, 0, 14},
    };
    for (const Case &c : cases) {
        turnWheel(list, itemPoint(1), c.delta);
        EXPECT_EQ(list->scrollOrigin().y(), c.origin) << c.name;
        EXPECT_EQ(scrolls, c.scrolls) << c.name;
    }
    EXPECT_TRUE(list->downButton()->isVisible()) << "the buttons follow the wheel";
    EXPECT_FALSE(list->upButton()->isVisible());
}

TEST_F(ItemListFixture, MouseWheelLeavesAListThatFitsAlone)
{
    addItems(*list, {"0", "1", "2"});
    int scrolls = 0;
    list->onBeforeScroll = [&](QObject *) { ++scrolls; };
    for (int delta : {-120, 120, -360})
        turnWheel(list, itemPoint(0), delta);
    EXPECT_EQ(list->scrollOrigin().y(), 0);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ItemListFixture, ExpandedRowAnswersThePointerOverItsWholeWidth)
{
    // Empty captions, as the free quick-paste slots: the bounds end 6 pixels after the icon.
    list->setSelectionType(SelectionType::Expanded);
    addItems(*list, {"", "", ""});
    Clicks clicks;
    recordClicks(clicks);
    // Item i: icon rows 3 + 22i to 18 + 22i, framed rows 1 + 22i to 20 + 22i, the row 0 to 176.
    struct Case {
        const char *name;
        QPoint point;
        int item;
    };
    const Case cases[] = {
        {"on the icon", QPoint(10, 3 + 22 + 8), 1},
        {"at the right end of the row", QPoint(176, 3 + 22 + 8), 1},
        {"at the left edge", QPoint(0, 3 + 44 + 8), 2},
        {"on the frame's top row", QPoint(120, 1 + 22), 1},
        {"on the frame's bottom row", QPoint(120, 20), 0},
    };
    for (const Case &c : cases) {
        clicks.calls.clear();
        moveFree(list, c.point);
        EXPECT_EQ(list->hotItem(), list->item(c.item)) << c.name << ": hot where the frame is drawn";
        press(list, c.point);
        release(list, c.point);
        ASSERT_EQ(clicks.calls.size(), 1u) << c.name;
        EXPECT_EQ(clicks.calls[0].first, list->item(c.item)) << c.name;
        EXPECT_EQ(list->selectedIndex(), c.item) << c.name;
    }

    clicks.calls.clear();
    moveFree(list, QPoint(120, 21 + 22));
    EXPECT_EQ(list->hotItem(), nullptr) << "between two framed rows";
    list->setSelectionType(SelectionType::Standard);
    press(list, QPoint(120, 3 + 22 + 8));
    release(list, QPoint(120, 3 + 22 + 8));
    EXPECT_TRUE(clicks.calls.empty()) << "the standard selection frames the icon only, and answers there";
}

TEST_F(ItemListFixture, ReleaseOnThePressedItemSelectsItAndClicksOnce)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(1));
    EXPECT_EQ(list->hotItem(), list->item(1)) << "the pressed item becomes hot";
    release(list, itemPoint(1));
    ASSERT_EQ(clicks.calls.size(), 1u);
    EXPECT_EQ(clicks.calls[0].first, list->item(1));
    EXPECT_EQ(clicks.calls[0].second, 1) << "selected before onItemClicked";
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
}

TEST_F(ItemListFixture, MovesWithinFivePixelsStillClickWhileSixStartADrag)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(0));
    moveHeld(list, itemPoint(0, 5, 5));
    EXPECT_FALSE(list->isDragging());
    release(list, itemPoint(0, 5, 5));
    EXPECT_EQ(clicks.calls.size(), 1u) << "within the threshold it is a click";

    press(list, itemPoint(2));
    moveHeld(list, itemPoint(2, 6, 0));
    EXPECT_TRUE(list->isDragging()) << "6 pixels start a drag";
    release(list, itemPoint(2, 6, 0));
    EXPECT_FALSE(list->isDragging());
    EXPECT_EQ(clicks.calls.size(), 1u) << "no click after a drag";
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"})) << "dropped on itself: no change";
}

TEST_F(ItemListFixture, DraggingTheThirdItemAboveTheFirstMovesOrCopiesIt)
{
    struct Case {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> expected;
        const char *cursor;
    };
    const Case cases[] = {
        {"without Ctrl: moved", Qt::NoModifier, {"c", "a", "b"}, DragCursors::kMove},
        {"with Ctrl: copied", Qt::ControlModifier, {"c", "a", "b", "c"}, DragCursors::kCopy},
    };
    for (const Case &c : cases) {
        list->clear();
        addItems(*list, {"a", "b", "c"});
        list->item(2)->setCommand("cmd");
        list->item(2)->setImageIndex(4);
        press(list, itemPoint(2));
        moveHeld(list, itemPoint(2, 0, -8), c.modifiers);
        ASSERT_TRUE(list->isDragging()) << c.name;
        moveHeld(list, QPoint(30, 1), c.modifiers);
        EXPECT_EQ(list->dropPosition(), 0) << c.name;
        EXPECT_EQ(list->dragCursorName(), c.cursor) << c.name;
        release(list, QPoint(30, 1), c.modifiers);
        EXPECT_FALSE(list->isDragging()) << c.name;
        EXPECT_EQ(list->dropPosition(), -1) << c.name;
        EXPECT_EQ(captionsOf(*list), c.expected) << c.name;
        EXPECT_EQ(list->item(0)->command(), "cmd") << c.name;
        EXPECT_EQ(list->item(0)->imageIndex(), 4) << c.name;
    }
}

TEST_F(ItemListFixture, DragCursorFollowsCtrlAndPlacesThatRefuseTheDrop)
{
    addItems(*list, {"a", "b", "c"});
    press(list, itemPoint(0));
    moveHeld(list, QPoint(30, 21));
    ASSERT_TRUE(list->isDragging());
    EXPECT_EQ(list->dropPosition(), 1);
    EXPECT_EQ(list->hotItem(), nullptr) << "the hot item follows the pointer: none between items";
    EXPECT_EQ(list->dragCursorName(), DragCursors::kMove);
    QTest::keyPress(list, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(list->dragCursorName(), DragCursors::kCopy) << "Ctrl is watched during the drag";
    QTest::keyRelease(list, Qt::Key_Control);
    EXPECT_EQ(list->dragCursorName(), DragCursors::kMove);
    moveHeld(list, itemPoint(1));
    EXPECT_EQ(list->dropPosition(), -1) << "on an item";
    EXPECT_EQ(list->hotItem(), list->item(1));
    EXPECT_EQ(list->dragCursorName(), DragCursors::kNoDrop);
    moveHeld(list, QPoint(30, 80));
    EXPECT_EQ(list->dropPosition(), 3) << "below the last, fully visible item";
    release(list, QPoint(30, 80));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the drag cursor is gone";
}

TEST_F(ItemListFixture, EscapeAndTheRightButtonCancelTheDrag)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    ASSERT_TRUE(list->isDragging());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isDragging());
    release(list, QPoint(30, 1));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));

    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    ASSERT_TRUE(list->isDragging());
    sendMouse(list, QEvent::MouseButtonPress, QPoint(30, 1), Qt::RightButton);
    EXPECT_FALSE(list->isDragging());
    release(list, QPoint(30, 1));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(clicks.calls.empty());
}

TEST_F(ItemListFixture, DraggingIntoAnotherListAndARefusingList)
{
    auto *other = new FixedList(&host.window);
    other->setBorderStyle(BorderStyle::None);
    other->setViewStyle(ViewStyle::SmallIcon);
    other->setItemSpace(6);
    other->setGeometry(200, 10, 177, 100);
    other->show();
    addItems(*list, {"a", "b", "c"});
    addItems(*other, {"x"});
    const QPoint belowX = list->mapFrom(&host.window, other->mapTo(&host.window, QPoint(30, 60)));

    press(list, itemPoint(1));
    moveHeld(list, itemPoint(1, 10, 0));
    moveHeld(list, belowX);
    EXPECT_EQ(other->dropPosition(), 1);
    release(list, belowX);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(captionsOf(*other), (std::vector<std::string>{"x", "b"}));

    other->setDragEnabled(false);
    press(list, itemPoint(0));
    moveHeld(list, itemPoint(0, 10, 0));
    moveHeld(list, belowX);
    EXPECT_EQ(other->dropPosition(), -1) << "a list without DragEnabled refuses other lists' items";
    EXPECT_EQ(list->dragCursorName(), DragCursors::kNoDrop);
    release(list, belowX);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(captionsOf(*other), (std::vector<std::string>{"x", "b"}));
}

TEST_F(ItemListFixture, WithoutDragEnabledAMoveOnlyCancelsTheClick)
{
    addItems(*list, {"a", "b", "c"});
    list->setDragEnabled(false);
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    EXPECT_FALSE(list->isDragging());
    release(list, QPoint(30, 1));
    EXPECT_TRUE(clicks.calls.empty());
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ItemListFixture, MissingCursorResourceRaisesAndCancelsTheDrag)
{
    addItems(*list, {"a", "b"});
    for (const char *name : {DragCursors::kMove, DragCursors::kCopy, DragCursors::kNoDrop}) {
        DragCursors::removeCursor(name);
        EXPECT_EQ(errorText([&] { list->beginDrag(list->item(0)); }), "Error loading cursor") << name;
        EXPECT_FALSE(list->isDragging()) << name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name;
        DragCursors::registerDefaults();
    }
    EXPECT_EQ(errorText([] { DragCursors::load("NOSUCHCURSOR"); }), "Error loading cursor");
    list->beginDrag(list->item(0));
    EXPECT_TRUE(list->isDragging());
    list->cancelDrag();
    EXPECT_FALSE(list->isDragging());
}

TEST_F(ItemListFixture, DragNearTheBottomScrollsTheTargetEveryTick)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    press(list, itemPoint(0));
    moveHeld(list, QPoint(30, 30));
    ASSERT_TRUE(list->isDragging());
    moveHeld(list, QPoint(30, 93));
    list->dragScrollTick();
    EXPECT_EQ(list->scrollOrigin().y(), 22);
    list->dragScrollTick();
    EXPECT_EQ(list->scrollOrigin().y(), 44);
    moveHeld(list, QPoint(30, 5));
    list->dragScrollTick();
    EXPECT_EQ(list->scrollOrigin().y(), 22) << "near the top with items above: back up";
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST_F(ItemListFixture, HorizontalGradientWhiteToGreyOver170Pixels)
{
    list->setGeometry(10, 10, 170, 60);
    list->setBackgroundMode(BackgroundMode::HorizontalGradient);
    list->setGradientBeginColor(QColor(255, 255, 255));
    list->setGradientEndColor(QColor(128, 128, 128));
    const QImage image = list->grab().toImage();
    ASSERT_EQ(image.width(), 170);
    const auto bands = ItemListLayout::gradientBands(170, {255, 255, 255}, {128, 128, 128});
    for (int x = 0; x < 170; ++x) {
        const ItemListLayout::Rgb &c = bands[static_cast<std::size_t>(x / 2)].color;
        ASSERT_EQ(image.pixelColor(x, 30), QColor(c.r, c.g, c.b)) << "x = " << x;
    }
    EXPECT_EQ(image.pixelColor(0, 30), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(169, 30), QColor(130, 130, 130)) << "band 84, the last one inside";

    list->setBackgroundMode(BackgroundMode::VerticalGradient);
    const QImage vertical = list->grab().toImage();
    const auto vbands = ItemListLayout::gradientBands(60, {255, 255, 255}, {128, 128, 128}); // band height 1
    for (int y : {0, 1, 30, 59}) {
        const ItemListLayout::Rgb &c = vbands[static_cast<std::size_t>(y)].color;
        EXPECT_EQ(vertical.pixelColor(100, y), QColor(c.r, c.g, c.b)) << "y = " << y;
    }
}

TEST_F(ItemListFixture, BackgroundModesWithoutBitmapFillWithTheColour)
{
    list->setColor(QColor(10, 20, 30));
    for (BackgroundMode mode :
         {BackgroundMode::None, BackgroundMode::Center, BackgroundMode::Stretch, BackgroundMode::Tile}) {
        list->setBackgroundMode(mode);
        EXPECT_EQ(list->grab().toImage().pixelColor(50, 50), QColor(10, 20, 30)) << static_cast<int>(mode);
    }
    QPixmap tile(4, 4);
    tile.fill(QColor(200, 0, 0));
    list->setBackground(tile);
    list->setBackgroundMode(BackgroundMode::Tile);
    EXPECT_EQ(list->grab().toImage().pixelColor(50, 50), QColor(200, 0, 0));
    list->setBackgroundMode(BackgroundMode::Center);
    const QImage centred = list->grab().toImage();
    EXPECT_EQ(centred.pixelColor(88, 50), QColor(200, 0, 0));
    EXPECT_EQ(centred.pixelColor(5, 5), QColor(10, 20, 30));
}

TEST_F(ItemListFixture, HotItemGetsARaisedFramePushedWhileHeld)
{
    addItems(*list, {"a", "b", "c"});
    list->setColor(QColor(0, 0, 200));
    list->setSelectionType(SelectionType::Expanded);
    moveFree(list, itemPoint(1));
    ASSERT_EQ(list->hotItem(), list->item(1));
    EXPECT_TRUE(list->isHotPollRunning());
    // Expanded with dragging: the row from x = 0, the icon's rows grown by 2.
    const QRect icon = list->item(1)->iconRect();
    QImage image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::btnFace()) << "raised: light top line";
    EXPECT_EQ(image.pixelColor(0, icon.top() + 5), SystemColors::btnFace()) << "light left line";
    EXPECT_EQ(image.pixelColor(40, icon.bottom() + 2), SystemColors::kDkShadow3D) << "dark bottom line";
    EXPECT_EQ(image.pixelColor(176, icon.top() + 5), SystemColors::kDkShadow3D) << "dark right line";

    press(list, itemPoint(1));
    image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::kDkShadow3D) << "pushed: colours swapped";
    release(list, itemPoint(1));

    list->setHighlightSelection(true);
    list->setHighlightColor(QColor(250, 250, 0));
    moveFree(list, itemPoint(1));
    image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::kBtnHighlight);
    EXPECT_EQ(image.pixelColor(170, icon.top() + 1), QColor(250, 250, 0))
        << "inside filled with HighlightColor";
}

TEST_F(ItemListFixture, HotItemClearedWhenThePointerIsOutside)
{
    addItems(*list, {"a", "b", "c"});
    std::vector<ItemListItem *> hot;
    list->onHotItemChanged = [&](QObject *, ItemListItem *item) { hot.push_back(item); };
    moveFree(list, itemPoint(0));
    moveFree(list, itemPoint(2));
    EXPECT_EQ(hot, (std::vector<ItemListItem *>{list->item(0), list->item(2)}));
    QCursor::setPos(list->mapToGlobal(itemPoint(2)));
    list->hotPollTick();
    EXPECT_EQ(list->hotItem(), list->item(2)) << "pointer still inside";
    QCursor::setPos(list->mapToGlobal(QPoint(300, 300)));
    list->hotPollTick();
    EXPECT_EQ(list->hotItem(), nullptr);
    EXPECT_FALSE(list->isHotPollRunning());
    EXPECT_EQ(hot.back(), nullptr);
}

TEST_F(ItemListFixture, NavigationKeysAreSwallowedUnlessSunkSelected)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(clicks.calls.empty());

    list->setSunkSelected(true);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->selectedIndex(), 2);
    ASSERT_EQ(clicks.calls.size(), 2u) << "a selection by keyboard runs the click";
    EXPECT_EQ(clicks.calls[1].first, list->item(2));
}

TEST_F(ItemListFixture, ClickExecutesTheItemUnlessDoubleClickIsUsed)
{
    FakeShell shell;
    list->setShell(&shell);
    addItems(*list, {"a", "b"});
    list->item(0)->setCommand("notes.txt");
    std::vector<std::string> order;
    list->item(0)->onClicked = [&](ItemListItem *) { order.push_back("item"); };
    list->onExecuteItem = [&](QObject *, ItemListItem *, bool &) { order.push_back("execute"); };
    list->onItemClicked = [&](QObject *, ItemListItem *) { order.push_back("button"); };
    press(list, itemPoint(0));
    release(list, itemPoint(0));
    EXPECT_EQ(order, (std::vector<std::string>{"execute", "item", "button"}));
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"notes.txt"}));

    order.clear();
    list->setUseDoubleClick(true);
    press(list, itemPoint(0));
    release(list, itemPoint(0));
    EXPECT_EQ(order, (std::vector<std::string>{"item", "button"}));
    sendMouse(list, QEvent::MouseButtonDblClick, itemPoint(0), Qt::LeftButton);
    EXPECT_EQ(order.back(), "execute");

    list->onExecuteItem = [](QObject *, ItemListItem *, bool &processed) { processed = true; };
    list->executeItem(list->item(0));
    EXPECT_EQ(shell.opened.size(), 2u) << "Processed stops the shell";
}

TEST_F(ItemListFixture, DeletingTheSelectedItemLeavesNoSelection)
{
    addItems(*list, {"a", "b", "c"});
    list->setSelectedIndex(1);
    EXPECT_EQ(list->selectedItem(), list->item(1));
    list->removeItem(1);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(errorText([&] { list->item(2); }), "列表索引越界 (2)");
    list->clear();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(ItemListFixture, CaptionChangesShowAtOnceAndEditingCommitsOrCancels)
{
    addItems(*list, {"a", "b"});
    const int narrow = list->item(0)->labelRect().width();
    list->item(0)->setCaption("a much longer caption");
    EXPECT_GT(list->item(0)->labelRect().width(), narrow);

    list->editCaption(list->item(1));
    ASSERT_TRUE(list->isEditing());
    list->captionEditor()->setText(QStringLiteral("renamed"));
    QTest::keyClick(list->captionEditor(), Qt::Key_Return);
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(list->item(1)->caption(), "renamed");

    list->editCaption(list->item(1));
    list->captionEditor()->setText(QStringLiteral("dropped"));
    QTest::keyClick(list->captionEditor(), Qt::Key_Escape);
    EXPECT_EQ(list->item(1)->caption(), "renamed");

    list->setReadOnly(true);
    list->editCaption(list->item(1));
    EXPECT_FALSE(list->isEditing()) << "read-only lists do not edit";
}

TEST_F(ItemListFixture, MakeVisibleScrollsInWholePitches)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    list->makeVisible(list->item(7));
    EXPECT_EQ(list->scrollOrigin().y(), 88);
    list->makeVisible(list->item(0));
    EXPECT_EQ(list->scrollOrigin().y(), 0);
    press(list, itemPoint(3));
    release(list, itemPoint(3));
    EXPECT_EQ(list->scrollOrigin().y(), 0) << "a visible clicked item stays";
    press(list, QPoint(30, 3 + 22 * 4 + 4));
    release(list, QPoint(30, 3 + 22 * 4 + 4));
    EXPECT_EQ(list->selectedIndex(), 4);
    EXPECT_EQ(list->scrollOrigin().y(), 22) << "a clicked item partly below is scrolled fully into view";
}

TEST_F(ItemListFixture, ImageListsDrawTheIconAndAreForgottenWhenDestroyed)
{
    auto *images = new ImageList(16, 16);
    QPixmap red(16, 16);
    red.fill(QColor(255, 0, 0));
    images->add(red);
    list->setSmallImages(images);
    addItems(*list, {"a"});
    list->item(0)->setImageIndex(0);
    const QRect icon = list->item(0)->iconRect();
    EXPECT_EQ(list->grab().toImage().pixelColor(icon.center()), QColor(255, 0, 0));
    delete images;
    EXPECT_EQ(list->smallImages(), nullptr);
    EXPECT_NE(list->grab().toImage().pixelColor(icon.center()), QColor(255, 0, 0));
}
