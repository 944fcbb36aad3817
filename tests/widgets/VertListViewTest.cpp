#include "WidgetTestSupport.h"

#include "base/AppError.h"
#include "fakes/FakeShell.h"
#include "widgets/DragCursors.h"
#include "widgets/ImageList.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A shown window with a borderless list of 16-pixel items, ItemSpace 6 (pitch 22, top margin 3).
struct ListFixture : public ::testing::Test {
    TestWindow host;
    FixedList *list = nullptr;

    void SetUp() override
    {
        list = new FixedList(&host.window);
        list->setBorderStyle(bsNone);
        list->setViewStyle(vsSmallIcon);
        list->setItemSpace(6);
        list->setGeometry(10, 10, 177, 100);
        ASSERT_TRUE(host.show());
    }

    static QPoint itemPoint(int index, int dx = 0, int dy = 0)
    {
        return QPoint(30 + dx, 3 + 22 * index + 8 + dy);
    }

    struct Clicks {
        std::vector<std::pair<ItemListItem *, int>> calls; // item, ItemIndex seen by the handler
    };
    void recordClicks(Clicks &clicks)
    {
        list->OnButtonClick = [this, &clicks](QObject *sender, ItemListItem *item) {
            EXPECT_EQ(sender, list);
            clicks.calls.emplace_back(item, list->ItemIndex());
        };
    }
};

std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(ListFixture, ItemSpaceBelowFiveIsStoredAsFiveAndSixGivesMarginThree)
{
    list->setItemSpace(3);
    EXPECT_EQ(list->ItemSpace(), 5);
    EXPECT_EQ(list->TopMargin(), 2);
    list->setItemSpace(6);
    EXPECT_EQ(list->TopMargin(), 3);
    addItems(*list, {"a", "b", "c"});
    EXPECT_EQ(list->Items()[0]->DisplayRect().top(), 3);
    EXPECT_EQ(list->Items()[1]->DisplayRect().top(), 25);
    EXPECT_EQ(list->Items()[2]->DisplayRect().top(), 47);
    EXPECT_EQ(list->Items()[0]->DisplayRect().left(), 7) << "small icons start at x = 7";
    list->setItemSpace(10);
    EXPECT_EQ(list->Items()[1]->DisplayRect().top(), 5 + 26) << "ItemSpace re-runs the arrangement";
}

TEST_F(ListFixture, InvalidViewStyleAndWrapLineCountAreRefused)
{
    EXPECT_EQ(errorText([&] { list->setViewStyle(vsReport); }), "Invalid view style");
    EXPECT_EQ(errorText([&] { list->setViewStyle(vsList); }), "Invalid view style");
    EXPECT_EQ(list->ViewStyle(), vsSmallIcon);
    EXPECT_EQ(errorText([&] { list->setWrapLineCount(0); }), "Invalid property value");
    EXPECT_EQ(list->WrapLineCount(), 1);
}

TEST(VertListView, DefaultsAsCreated)
{
    StandardItemList list;
    EXPECT_EQ(list.ViewStyle(), vsIcon);
    EXPECT_EQ(list.ItemSpace(), 10);
    EXPECT_EQ(list.SelectionType(), stStandard);
    EXPECT_FALSE(list.HighlightSelection());
    EXPECT_FALSE(list.SunkSelected());
    EXPECT_FALSE(list.UseDblClick());
    EXPECT_EQ(list.WrapLineCount(), 1);
    EXPECT_TRUE(list.DragEnabled());
    EXPECT_EQ(list.DragPlaceColor(), SystemColors::dkShadow3D());
    EXPECT_EQ(list.BackGroundMode(), bkmNone);
    EXPECT_EQ(list.GradientBeginColor(), QColor(0, 0, 255));
    EXPECT_EQ(list.GradientEndColor(), QColor(0, 0, 0));
    EXPECT_EQ(list.BorderStyle(), bsSingle);
    EXPECT_FALSE(list.TabStop());
    EXPECT_EQ(list.size(), QSize(100, 200));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.HotItem(), nullptr);
}

TEST_F(ListFixture, TenItemsInAHundredPixelListScrollByOnePitch)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ASSERT_EQ(list->Pitch(list->Items()[0]), 22);
    EXPECT_TRUE(list->DownButton()->isVisible());
    EXPECT_FALSE(list->UpButton()->isVisible());
    const int size = list->ScrollButtonSize();
    EXPECT_EQ(list->DownButton()->geometry(), QRect(177 - size - 5, 100 - size - 5, size, size));

    int before = 0, after = 0;
    list->OnBeforeScroll = [&](QObject *) { ++before; };
    list->OnAfterScroll = [&](QObject *) {
        ++after;
        EXPECT_EQ(list->ScrollOrigin().y(), 22) << "the origin is updated before OnAfterScroll";
    };
    press(list->DownButton(), QPoint(3, 3));
    release(list->DownButton(), QPoint(3, 3));
    EXPECT_EQ(list->ScrollOrigin().y(), 22);
    EXPECT_EQ(list->Items()[1]->DisplayRect().top(), 3);
    EXPECT_TRUE(list->UpButton()->isVisible()) << "both show after one step down";
    EXPECT_TRUE(list->DownButton()->isVisible());
    EXPECT_EQ(list->UpButton()->geometry().topLeft(), QPoint(177 - size - 5, 5));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    list->OnAfterScroll = nullptr;
    press(list->UpButton(), QPoint(3, 3));
    release(list->UpButton(), QPoint(3, 3));
    EXPECT_EQ(list->ScrollOrigin().y(), 0);
    EXPECT_FALSE(list->UpButton()->isVisible());
}

TEST_F(ListFixture, HeldScrollButtonRepeatsOnlyWhileThePointerIsOverIt)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ScrollButton *down = list->DownButton();
    press(down, QPoint(3, 3));
    EXPECT_EQ(list->ScrollOrigin().y(), 22) << "one step at once";
    down->repeatTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 44) << "the 200 ms repeat";
    moveHeld(down, QPoint(-20, 3));
    down->repeatTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 44) << "pointer away: no repeat";
    moveHeld(down, QPoint(3, 3));
    down->repeatTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 66) << "back over it";
    release(down, QPoint(3, 3));
    down->repeatTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 66) << "released";
}

TEST_F(ListFixture, FortyPixelListShowsNoScrollButtons)
{
    list->setGeometry(10, 10, 177, 40);
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    ASSERT_EQ(list->ScrollButtonSize(), 16);
    EXPECT_FALSE(list->DownButton()->isVisible());
    EXPECT_FALSE(list->UpButton()->isVisible());
    list->ScrollDown();
    EXPECT_FALSE(list->UpButton()->isVisible());
    EXPECT_FALSE(list->DownButton()->isVisible());
}

TEST_F(ListFixture, ReleaseOnThePressedItemSelectsItAndClicksOnce)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(1));
    EXPECT_EQ(list->HotItem(), list->Items()[1]) << "the pressed item becomes hot";
    release(list, itemPoint(1));
    ASSERT_EQ(clicks.calls.size(), 1u);
    EXPECT_EQ(clicks.calls[0].first, list->Items()[1]);
    EXPECT_EQ(clicks.calls[0].second, 1) << "selected before OnButtonClick";
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(list->Items()[1]->Selected());
}

TEST_F(ListFixture, MovesWithinFivePixelsStillClickWhileSixStartADrag)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(0));
    moveHeld(list, itemPoint(0, 5, 5));
    EXPECT_FALSE(list->Dragging());
    release(list, itemPoint(0, 5, 5));
    EXPECT_EQ(clicks.calls.size(), 1u) << "within the threshold it is a click";

    press(list, itemPoint(2));
    moveHeld(list, itemPoint(2, 6, 0));
    EXPECT_TRUE(list->Dragging()) << "6 pixels start a drag";
    release(list, itemPoint(2, 6, 0));
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(clicks.calls.size(), 1u) << "no click after a drag";
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"})) << "dropped on itself: no change";
}

TEST_F(ListFixture, DraggingTheThirdItemAboveTheFirstMovesOrCopiesIt)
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
        list->Items().Clear();
        addItems(*list, {"a", "b", "c"});
        list->Items()[2]->Command = "cmd";
        list->Items()[2]->setImageIndex(4);
        press(list, itemPoint(2));
        moveHeld(list, itemPoint(2, 0, -8), c.modifiers);
        ASSERT_TRUE(list->Dragging()) << c.name;
        moveHeld(list, QPoint(30, 1), c.modifiers);
        EXPECT_EQ(list->DropPosition(), 0) << c.name;
        EXPECT_EQ(list->DragCursorName(), c.cursor) << c.name;
        release(list, QPoint(30, 1), c.modifiers);
        EXPECT_FALSE(list->Dragging()) << c.name;
        EXPECT_EQ(list->DropPosition(), -1) << c.name;
        EXPECT_EQ(captionsOf(*list), c.expected) << c.name;
        EXPECT_EQ(list->Items()[0]->Command, "cmd") << c.name;
        EXPECT_EQ(list->Items()[0]->ImageIndex(), 4) << c.name;
    }
}

TEST_F(ListFixture, DragCursorFollowsCtrlAndPlacesThatRefuseTheDrop)
{
    addItems(*list, {"a", "b", "c"});
    press(list, itemPoint(0));
    moveHeld(list, QPoint(30, 21));
    ASSERT_TRUE(list->Dragging());
    EXPECT_EQ(list->DropPosition(), 1);
    EXPECT_EQ(list->HotItem(), nullptr) << "the hot item follows the pointer: none between items";
    EXPECT_EQ(list->DragCursorName(), DragCursors::kMove);
    QTest::keyPress(list, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(list->DragCursorName(), DragCursors::kCopy) << "Ctrl is watched during the drag";
    QTest::keyRelease(list, Qt::Key_Control);
    EXPECT_EQ(list->DragCursorName(), DragCursors::kMove);
    moveHeld(list, itemPoint(1));
    EXPECT_EQ(list->DropPosition(), -1) << "on an item";
    EXPECT_EQ(list->HotItem(), list->Items()[1]);
    EXPECT_EQ(list->DragCursorName(), DragCursors::kNoDrop);
    moveHeld(list, QPoint(30, 80));
    EXPECT_EQ(list->DropPosition(), 3) << "below the last, fully visible item";
    release(list, QPoint(30, 80));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the drag cursor is gone";
}

TEST_F(ListFixture, EscapeAndTheRightButtonCancelTheDrag)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    ASSERT_TRUE(list->Dragging());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->Dragging());
    release(list, QPoint(30, 1));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));

    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    ASSERT_TRUE(list->Dragging());
    sendMouse(list, QEvent::MouseButtonPress, QPoint(30, 1), Qt::RightButton);
    EXPECT_FALSE(list->Dragging());
    release(list, QPoint(30, 1));
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(clicks.calls.empty());
}

TEST_F(ListFixture, DraggingIntoAnotherListAndARefusingList)
{
    auto *other = new FixedList(&host.window);
    other->setBorderStyle(bsNone);
    other->setViewStyle(vsSmallIcon);
    other->setItemSpace(6);
    other->setGeometry(200, 10, 177, 100);
    other->show();
    addItems(*list, {"a", "b", "c"});
    addItems(*other, {"x"});
    const QPoint belowX = list->mapFrom(&host.window, other->mapTo(&host.window, QPoint(30, 60)));

    press(list, itemPoint(1));
    moveHeld(list, itemPoint(1, 10, 0));
    moveHeld(list, belowX);
    EXPECT_EQ(other->DropPosition(), 1);
    release(list, belowX);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(captionsOf(*other), (std::vector<std::string>{"x", "b"}));

    other->setDragEnabled(false);
    press(list, itemPoint(0));
    moveHeld(list, itemPoint(0, 10, 0));
    moveHeld(list, belowX);
    EXPECT_EQ(other->DropPosition(), -1) << "a list without DragEnabled refuses other lists' items";
    EXPECT_EQ(list->DragCursorName(), DragCursors::kNoDrop);
    release(list, belowX);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(captionsOf(*other), (std::vector<std::string>{"x", "b"}));
}

TEST_F(ListFixture, WithoutDragEnabledAMoveOnlyCancelsTheClick)
{
    addItems(*list, {"a", "b", "c"});
    list->setDragEnabled(false);
    Clicks clicks;
    recordClicks(clicks);
    press(list, itemPoint(2));
    moveHeld(list, QPoint(30, 1));
    EXPECT_FALSE(list->Dragging());
    release(list, QPoint(30, 1));
    EXPECT_TRUE(clicks.calls.empty());
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ListFixture, MissingCursorResourceRaisesAndCancelsTheDrag)
{
    addItems(*list, {"a", "b"});
    for (const char *name : {DragCursors::kMove, DragCursors::kCopy, DragCursors::kNoDrop}) {
        DragCursors::removeCursor(name);
        EXPECT_EQ(errorText([&] { list->BeginDrag(list->Items()[0]); }), "Error loading cursor") << name;
        EXPECT_FALSE(list->Dragging()) << name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name;
        DragCursors::registerDefaults();
    }
    EXPECT_EQ(errorText([] { DragCursors::load("NOSUCHCURSOR"); }), "Error loading cursor");
    list->BeginDrag(list->Items()[0]);
    EXPECT_TRUE(list->Dragging());
    list->CancelDrag();
    EXPECT_FALSE(list->Dragging());
}

TEST_F(ListFixture, DragNearTheBottomScrollsTheTargetEveryTick)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    press(list, itemPoint(0));
    moveHeld(list, QPoint(30, 30));
    ASSERT_TRUE(list->Dragging());
    moveHeld(list, QPoint(30, 93));
    list->dragScrollTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 22);
    list->dragScrollTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 44);
    moveHeld(list, QPoint(30, 5));
    list->dragScrollTick();
    EXPECT_EQ(list->ScrollOrigin().y(), 22) << "near the top with items above: back up";
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST_F(ListFixture, HorizontalGradientWhiteToGreyOver170Pixels)
{
    list->setGeometry(10, 10, 170, 60);
    list->setBackGroundMode(bkmGradientHorz);
    list->setGradientBeginColor(QColor(255, 255, 255));
    list->setGradientEndColor(QColor(128, 128, 128));
    const QImage image = list->grab().toImage();
    ASSERT_EQ(image.width(), 170);
    const auto bands = ListLayout::gradientBands(170, {255, 255, 255}, {128, 128, 128});
    for (int x = 0; x < 170; ++x) {
        const ListLayout::Rgb &c = bands[static_cast<std::size_t>(x / 2)].color;
        ASSERT_EQ(image.pixelColor(x, 30), QColor(c.r, c.g, c.b)) << "x = " << x;
    }
    EXPECT_EQ(image.pixelColor(0, 30), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(169, 30), QColor(130, 130, 130)) << "band 84, the last one inside";

    list->setBackGroundMode(bkmGradientVert);
    const QImage vertical = list->grab().toImage();
    const auto vbands = ListLayout::gradientBands(60, {255, 255, 255}, {128, 128, 128}); // band height 1
    for (int y : {0, 1, 30, 59}) {
        const ListLayout::Rgb &c = vbands[static_cast<std::size_t>(y)].color;
        EXPECT_EQ(vertical.pixelColor(100, y), QColor(c.r, c.g, c.b)) << "y = " << y;
    }
}

TEST_F(ListFixture, BackgroundModesWithoutBitmapFillWithTheColour)
{
    list->setColor(QColor(10, 20, 30));
    for (TBackGroundMode mode : {bkmNone, bkmCenter, bkmStretch, bkmTile}) {
        list->setBackGroundMode(mode);
        EXPECT_EQ(list->grab().toImage().pixelColor(50, 50), QColor(10, 20, 30)) << mode;
    }
    QPixmap tile(4, 4);
    tile.fill(QColor(200, 0, 0));
    list->setBackGround(tile);
    list->setBackGroundMode(bkmTile);
    EXPECT_EQ(list->grab().toImage().pixelColor(50, 50), QColor(200, 0, 0));
    list->setBackGroundMode(bkmCenter);
    const QImage centred = list->grab().toImage();
    EXPECT_EQ(centred.pixelColor(88, 50), QColor(200, 0, 0));
    EXPECT_EQ(centred.pixelColor(5, 5), QColor(10, 20, 30));
}

TEST_F(ListFixture, HotItemGetsARaisedFramePushedWhileHeld)
{
    addItems(*list, {"a", "b", "c"});
    list->setColor(QColor(0, 0, 200));
    list->setSelectionType(stExpanded);
    moveFree(list, itemPoint(1));
    ASSERT_EQ(list->HotItem(), list->Items()[1]);
    EXPECT_TRUE(list->hotPollRunning());
    // Expanded with dragging: the row from x = 0, the icon's rows grown by 2.
    const QRect icon = list->Items()[1]->IconRect();
    QImage image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::btnFace()) << "raised: light top line";
    EXPECT_EQ(image.pixelColor(0, icon.top() + 5), SystemColors::btnFace()) << "light left line";
    EXPECT_EQ(image.pixelColor(40, icon.bottom() + 2), SystemColors::dkShadow3D()) << "dark bottom line";
    EXPECT_EQ(image.pixelColor(176, icon.top() + 5), SystemColors::dkShadow3D()) << "dark right line";

    press(list, itemPoint(1));
    image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::dkShadow3D()) << "pushed: colours swapped";
    release(list, itemPoint(1));

    list->setHighlightSelection(true);
    list->setHighlightColor(QColor(250, 250, 0));
    moveFree(list, itemPoint(1));
    image = list->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, icon.top() - 2), SystemColors::btnHighlight());
    EXPECT_EQ(image.pixelColor(170, icon.top() + 1), QColor(250, 250, 0))
        << "inside filled with HighlightColor";
}

TEST_F(ListFixture, HotItemClearedWhenThePointerIsOutside)
{
    addItems(*list, {"a", "b", "c"});
    std::vector<ItemListItem *> hot;
    list->OnHotTrackItem = [&](QObject *, ItemListItem *item) { hot.push_back(item); };
    moveFree(list, itemPoint(0));
    moveFree(list, itemPoint(2));
    EXPECT_EQ(hot, (std::vector<ItemListItem *>{list->Items()[0], list->Items()[2]}));
    QCursor::setPos(list->mapToGlobal(itemPoint(2)));
    list->hotPollTick();
    EXPECT_EQ(list->HotItem(), list->Items()[2]) << "pointer still inside";
    QCursor::setPos(list->mapToGlobal(QPoint(300, 300)));
    list->hotPollTick();
    EXPECT_EQ(list->HotItem(), nullptr);
    EXPECT_FALSE(list->hotPollRunning());
    EXPECT_EQ(hot.back(), nullptr);
}

TEST_F(ListFixture, NavigationKeysAreSwallowedUnlessSunkSelected)
{
    addItems(*list, {"a", "b", "c"});
    Clicks clicks;
    recordClicks(clicks);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(clicks.calls.empty());

    list->setSunkSelected(true);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), 2);
    ASSERT_EQ(clicks.calls.size(), 2u) << "a selection by keyboard runs the click";
    EXPECT_EQ(clicks.calls[1].first, list->Items()[2]);
}

TEST_F(ListFixture, ClickExecutesTheItemUnlessDoubleClickIsUsed)
{
    FakeShell shell;
    list->setShell(&shell);
    addItems(*list, {"a", "b"});
    list->Items()[0]->Command = "notes.txt";
    std::vector<std::string> order;
    list->Items()[0]->OnClick = [&](ItemListItem *) { order.push_back("item"); };
    list->OnExecuteItem = [&](QObject *, ItemListItem *, bool &) { order.push_back("execute"); };
    list->OnButtonClick = [&](QObject *, ItemListItem *) { order.push_back("button"); };
    press(list, itemPoint(0));
    release(list, itemPoint(0));
    EXPECT_EQ(order, (std::vector<std::string>{"execute", "item", "button"}));
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"notes.txt"}));

    order.clear();
    list->setUseDblClick(true);
    press(list, itemPoint(0));
    release(list, itemPoint(0));
    EXPECT_EQ(order, (std::vector<std::string>{"item", "button"}));
    sendMouse(list, QEvent::MouseButtonDblClick, itemPoint(0), Qt::LeftButton);
    EXPECT_EQ(order.back(), "execute");

    list->OnExecuteItem = [](QObject *, ItemListItem *, bool &processed) { processed = true; };
    list->ExecuteItem(list->Items()[0]);
    EXPECT_EQ(shell.opened.size(), 2u) << "Processed stops the shell";
}

TEST_F(ListFixture, DeletingTheSelectedItemLeavesNoSelection)
{
    addItems(*list, {"a", "b", "c"});
    list->setItemIndex(1);
    EXPECT_EQ(list->SelectedItem(), list->Items()[1]);
    list->Items().Delete(1);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(captionsOf(*list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(errorText([&] { list->Items().Item(2); }), "列表索引越界 (2)");
    list->Items().Clear();
    EXPECT_EQ(list->Items().Count(), 0);
}

TEST_F(ListFixture, CaptionChangesShowAtOnceAndEditingCommitsOrCancels)
{
    addItems(*list, {"a", "b"});
    const int narrow = list->Items()[0]->LabelRect().width();
    list->Items()[0]->setCaption("a much longer caption");
    EXPECT_GT(list->Items()[0]->LabelRect().width(), narrow);

    list->EditCaption(list->Items()[1]);
    ASSERT_TRUE(list->IsEditing());
    list->CaptionEditor()->setText(QStringLiteral("renamed"));
    QTest::keyClick(list->CaptionEditor(), Qt::Key_Return);
    EXPECT_FALSE(list->IsEditing());
    EXPECT_EQ(list->Items()[1]->Caption(), "renamed");

    list->EditCaption(list->Items()[1]);
    list->CaptionEditor()->setText(QStringLiteral("dropped"));
    QTest::keyClick(list->CaptionEditor(), Qt::Key_Escape);
    EXPECT_EQ(list->Items()[1]->Caption(), "renamed");

    list->setReadOnly(true);
    list->EditCaption(list->Items()[1]);
    EXPECT_FALSE(list->IsEditing()) << "read-only lists do not edit";
}

TEST_F(ListFixture, MakeVisibleScrollsInWholePitches)
{
    addItems(*list, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    list->MakeVisible(list->Items()[7]);
    EXPECT_EQ(list->ScrollOrigin().y(), 88);
    list->MakeVisible(list->Items()[0]);
    EXPECT_EQ(list->ScrollOrigin().y(), 0);
    press(list, itemPoint(3));
    release(list, itemPoint(3));
    EXPECT_EQ(list->ScrollOrigin().y(), 0) << "a visible clicked item stays";
    press(list, QPoint(30, 3 + 22 * 4 + 4));
    release(list, QPoint(30, 3 + 22 * 4 + 4));
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(list->ScrollOrigin().y(), 22) << "a clicked item partly below is scrolled fully into view";
}

TEST_F(ListFixture, ImageListsDrawTheIconAndAreForgottenWhenDestroyed)
{
    auto *images = new ImageList(16, 16);
    QPixmap red(16, 16);
    red.fill(QColor(255, 0, 0));
    images->Add(red);
    list->setSmallImages(images);
    addItems(*list, {"a"});
    list->Items()[0]->setImageIndex(0);
    const QRect icon = list->Items()[0]->IconRect();
    EXPECT_EQ(list->grab().toImage().pixelColor(icon.center()), QColor(255, 0, 0));
    delete images;
    EXPECT_EQ(list->SmallImages(), nullptr);
    EXPECT_NE(list->grab().toImage().pixelColor(icon.center()), QColor(255, 0, 0));
}
