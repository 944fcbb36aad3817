/*
 * These tests check the pure arithmetic of an item list without any widget: item space and margin,
 * item tops, scroll buttons and steps, scrolling an item into view, drop slots and their marker,
 * drag scrolling, gradient bands, the drag threshold, frame, hit, caption and editor rectangles,
 * and wheel steps. Most tests are tables of cases run in a loop, with each case's name or values
 * streamed into the failure message. The expected numbers mostly come from `items`, whose 16-pixel
 * bounds with item space 6 give a pitch of 22 and a top margin of 3.
 */
#include "widgets/ItemListLayout.h"

#include "base/AppError.h"

#include <gtest/gtest.h>

using namespace ItemListLayout;

namespace {

// Ten items of 16-pixel bounds with ItemSpace 6: pitch 22, top margin 3.
std::vector<Extent> items(int count, int height = 16, int offset = 0)
{
    // Each Extent is {height, offset}; every item gets the same two values.
    return std::vector<Extent>(static_cast<std::size_t>(count), Extent{height, offset});
}

} // namespace

TEST(ItemListLayout, ItemSpaceBelowFiveBecomesFiveAndGivesTheMargin)
{
    struct Case {
        int itemSpace;
        int stored;
        int margin;
    };
    // Values below 5, negative ones included, are stored as 5. The margin is half the stored space
    // rounded down, so 5 gives 2 and 6 gives 3.
    const Case cases[] = {{3, 5, 2}, {5, 5, 2}, {6, 6, 3}, {8, 8, 4}, {10, 10, 5}, {-4, 5, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(normalizedItemSpace(c.itemSpace), c.stored) << c.itemSpace;
        EXPECT_EQ(topMargin(normalizedItemSpace(c.itemSpace)), c.margin) << c.itemSpace;
    }
}

TEST(ItemListLayout, WrapLineCountBelowOneIsInvalid)
{
    EXPECT_THROW(checkWrapLineCount(0), AppError);
    // The call is repeated inside a try block because `EXPECT_THROW` only checks the type, and the
    // message has to be read from the caught error.
    try {
        checkWrapLineCount(0);
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
    EXPECT_NO_THROW(checkWrapLineCount(1));
}

TEST(ItemListLayout, ArrangementIsAColumnOfPitchesFromTheMargin)
{
    EXPECT_EQ(pitch({16, 0}, 6), 22);
    // The pitch is height + space + twice the offset: 16 + 6 + 2 × 2 = 26.
    EXPECT_EQ(pitch({16, 2}, 6), 26);
    EXPECT_EQ(arrange(items(4), 6, 0), (std::vector<int>{3, 25, 47, 69}));
    // Scrolling by 22 subtracts 22 from every top, so the first item moves to 3 − 22 = −19.
    EXPECT_EQ(arrange(items(4), 6, 22), (std::vector<int>{-19, 3, 25, 47}));
    // Space 8 gives margin 4 and pitch 16 + 8 + 4 = 28, so the tops are 4, 32 and 60.
    EXPECT_EQ(arrange(items(3, 16, 2), 8, 0), (std::vector<int>{4, 32, 60}));
    const std::vector<Extent> mixed{{16, 0}, {30, 1}, {16, 0}};
    // The second item's pitch is 30 + 6 + 2 = 38, so the third top is 25 + 38 = 63.
    EXPECT_EQ(arrange(mixed, 6, 0), (std::vector<int>{3, 25, 63}));
}

TEST(ItemListLayout, ScrollButtonsOfTenItemsInAHundredPixelList)
{
    Column col = column(items(10), 6, 0);
    // The trailing 16 is the button size: 16-pixel squares placed as `upButtonRect` and
    // `downButtonRect` show below.
    EXPECT_EQ(scrollButtons(col, 100, 16), (ScrollButtons{false, true})) << "down only at first";
    const int step = scrollDownStep(col);
    EXPECT_EQ(step, 22);
    col = column(items(10), 6, step);
    EXPECT_EQ(scrollButtons(col, 100, 16), (ScrollButtons{true, true})) << "both after one step down";
    EXPECT_EQ(scrollUpStep(col), 22);
}

TEST(ItemListLayout, ScrollButtonsNeedRoomForBoth)
{
    struct Case {
        const char *name;
        int itemCount;
        int clientHeight;
        int scrollY;
        ScrollButtons expected;
    };
    // At 42 pixels the down button spans 21 to 37 and meets the up button's bottom edge at 21. At
    // 40 it would start at 19 and overlap the up button, so neither is shown.
    const Case cases[] = {
        {"40 pixels: none whatever the items", 10, 40, 0, {false, false}},
        {"40 pixels scrolled: still none", 10, 40, 44, {false, false}},
        {"42 pixels is just enough", 10, 42, 0, {false, true}},
        {"everything fits", 3, 100, 0, {false, false}},
        {"scrolled to the end", 10, 100, 22 * 6, {true, false}},
        {"empty list", 0, 100, 0, {false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scrollButtons(column(items(c.itemCount), 6, c.scrollY), c.clientHeight, 16), c.expected)
            << c.name;
    // The buttons sit 21 to 5 pixels in from the right edge (177 − 21 = 156). The up button spans
    // y 5 to 21, and the down button ends 5 above the client bottom (100 − 5 = 95).
    EXPECT_EQ(upButtonRect(177, 16), (Rect{156, 5, 172, 21}));
    EXPECT_EQ(downButtonRect(177, 100, 16), (Rect{156, 79, 172, 95}));
}

TEST(ItemListLayout, ScrollStepsGoByThePitchOfTheItemAtTheTop)
{
    // The pitches are 22, 46, 22 and 22, 112 in total. A scroll of 22 leaves item 1 at the top,
    // and a scroll of 68 (22 + 46) leaves item 2 there.
    const std::vector<Extent> mixed{{16, 0}, {40, 0}, {16, 0}, {16, 0}};
    struct Case {
        const char *name;
        int scrollY;
        int down;
        int up;
    };
    const Case cases[] = {
        {"at the top", 0, 22, 0},
        {"first item scrolled off", 22, 46, 22},
        {"second item scrolled off", 68, 22, 46},
        {"up step limited by the origin", 10, 46, 10},
        {"everything scrolled off", 200, 0, 22},
    };
    for (const Case &c : cases) {
        const Column col = column(mixed, 6, c.scrollY);
        EXPECT_EQ(scrollDownStep(col), c.down) << c.name;
        EXPECT_EQ(scrollUpStep(col), c.up) << c.name;
    }
}

TEST(ItemListLayout, ScrollIntoViewGoesInWholePitches)
{
    struct Case {
        const char *name;
        int scrollY;
        int index;
        int expected;
    };
    const Case cases[] = {
        {"visible", 0, 2, 0},
        {"below: one pitch", 0, 4, 22},             // bottom 107 + 3 > 100
        {"further below: whole pitches", 0, 7, 88}, // bottom 173 + 3 - 100 = 76 -> 4 pitches
        {"above: up to its top minus m", 44, 0, -44},
        {"partly above", 30, 1, -8}, // top -5 -> -5 - 3
    };
    for (const Case &c : cases)
        EXPECT_EQ(scrollIntoView(column(items(10), 6, c.scrollY), c.index, 100), c.expected) << c.name;
}

TEST(ItemListLayout, DropPositionLiesBetweenItems)
{
    // Item rows give −1. A row in a gap, or above the first item, gives the index of the slot it
    // falls in.
    const Column col = column(items(3), 6, 0); // bounds 3-18, 25-40, 47-62
    struct Case {
        const char *name;
        int x;
        int y;
        int expected;
    };
    const Case cases[] = {
        {"above the first item", 50, 1, 0},
        {"on the first item", 50, 10, -1},
        {"between first and second", 50, 21, 1},
        {"between second and third", 50, 44, 2},
        {"on the last item's bottom row", 50, 62, -1},
        {"below the last, which is fully visible", 50, 80, 3},
        {"outside the client to the right", 177, 21, -1},
        {"outside above", 50, -1, -1},
        {"outside below", 50, 100, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dropPosition(col, 177, 100, c.x, c.y), c.expected) << c.name;
    // An empty list has only slot 0.
    EXPECT_EQ(dropPosition(column({}, 6, 0), 177, 100, 50, 50), 0) << "empty list";
    const Column longCol = column(items(10), 6, 0);
    // The tenth item spans 201 to 216, fully inside 250, so y = 240 below it is slot 10.
    EXPECT_EQ(dropPosition(longCol, 177, 250, 50, 240), 10) << "below a visible last item";
    // Scrolled by 10, the only item spans −7 to 8, so it is not fully shown and nothing below it
    // counts as a slot.
    EXPECT_EQ(dropPosition(column(items(1), 6, 10), 177, 100, 50, 50), -1)
        << "below a last item that is not fully visible: none";
}

TEST(ItemListLayout, DropMarkerLineAndTriangles)
{
    // Offset 2 makes the pitch 26. A middle slot's line is the pitches before it less the offset:
    // 26 − 2 = 24, and slot 3 gives 78 − 2 = 76.
    const Column col = column(items(3, 16, 2), 6, 0); // pitch 26
    struct Case {
        const char *name;
        int position;
        int clientHeight;
        int y;
        bool upper;
        bool lower;
    };
    const Case cases[] = {
        {"position 0: at the top, only the part above", 0, 200, 0, true, false},
        {"middle: pitches before less o", 1, 200, 24, true, true},
        {"end: only the part below", 3, 200, 76, false, true},
        {"end clamped to the client height - 2", 3, 60, 58, false, true},
    };
    for (const Case &c : cases) {
        const DropMarker m = dropMarker(col, c.position, 177, c.clientHeight, false);
        EXPECT_EQ(m.y, c.y) << c.name;
        // The line runs from 2 to the client width − 2. Each triangle has its tip 8 pixels inward
        // and spreads half-height above and/or below the line as the case says.
        EXPECT_EQ(m.x1, 2) << c.name;
        EXPECT_EQ(m.x2, 175) << c.name;
        EXPECT_EQ(m.halfHeight, 4) << c.name;
        const std::vector<Point> left{{2, c.upper ? m.y - 4 : m.y}, {10, m.y}, {2, c.lower ? m.y + 4 : m.y}};
        const std::vector<Point> right{
            {175, c.upper ? m.y - 4 : m.y}, {167, m.y}, {175, c.lower ? m.y + 4 : m.y}};
        EXPECT_EQ(m.leftTriangle, left) << c.name;
        EXPECT_EQ(m.rightTriangle, right) << c.name;
    }
    // The last argument selects small icons in the expanded style, which narrows the half-height
    // from 4 to 1.
    EXPECT_EQ(dropMarker(col, 1, 177, 200, true).halfHeight, 1) << "small icons in the expanded style";
    EXPECT_EQ(dropMarker(column(items(3, 16, 2), 6, 26), 1, 177, 200, false).y, 0)
        << "scrolled: a value that is not positive keeps o";
}

TEST(ItemListLayout, DragScrollsNearAnEdgeWithItemsBeyond)
{
    const Column top = column(items(10), 6, 0);
    const Column middle = column(items(10), 6, 44);
    // At the top nothing lies above, so y = 5 does not scroll up.
    EXPECT_EQ(dragScrollDirection(top, 5, 100), 0) << "nothing above";
    EXPECT_EQ(dragScrollDirection(top, 95, 100), 1);
    EXPECT_EQ(dragScrollDirection(top, 50, 100), 0);
    // Scrolled by 44, an upward scroll starts only below y = 10: y = 9 scrolls and y = 10 does
    // not.
    EXPECT_EQ(dragScrollDirection(middle, 9, 100), -1);
    EXPECT_EQ(dragScrollDirection(middle, 10, 100), 0);
    // Three items end at 62, inside 100, so nothing lies below to scroll to.
    EXPECT_EQ(dragScrollDirection(column(items(3), 6, 0), 95, 100), 0) << "nothing below";
}

TEST(ItemListLayout, GradientWhiteToGreyOver170Pixels)
{
    // Grey minus white is −127 per channel over a span of 170. The bands are 2 pixels wide,
    // starting at 0, 2, …, 170.
    const std::vector<Band> bands = gradientBands(170, {255, 255, 255}, {128, 128, 128});
    ASSERT_EQ(bands.size(), 86u) << "k = 0 ... 85";
    for (std::size_t k = 0; k < bands.size(); ++k) {
        EXPECT_EQ(bands[k].start, static_cast<int>(2 * k)) << k;
        EXPECT_EQ(bands[k].end, static_cast<int>(2 * k + 2)) << k;
        // Each band takes the start colour plus its start times the difference divided by the
        // span, in C++ integer division. Band 85 gives 255 + 170 × −127 / 170 = 128, exactly the
        // end colour.
        const int value = 255 + static_cast<int>(2 * k) * -127 / 170;
        EXPECT_EQ(bands[k].color, (Rgb{value, value, value})) << k;
    }
    EXPECT_EQ(bands[1].color, (Rgb{254, 254, 254})) << "(2 * -127) div 170 truncates towards zero";
    EXPECT_EQ(bands.back().start, 170) << "the last band starts on the edge";
    EXPECT_EQ(bands.back().color, (Rgb{128, 128, 128}));
}

TEST(ItemListLayout, GradientEdgeCases)
{
    // A span of zero or less yields no bands at all.
    EXPECT_TRUE(gradientBands(0, {0, 0, 255}, {0, 0, 0}).empty());
    EXPECT_TRUE(gradientBands(-5, {0, 0, 255}, {0, 0, 0}).empty());
    const std::vector<Band> same = gradientBands(50, {10, 20, 30}, {10, 20, 30});
    ASSERT_EQ(same.size(), 1u) << "N = 0: one band over everything";
    // With no colour difference a single band covers 0 to 51, one past the span.
    EXPECT_EQ(same[0].end, 51);
    const std::vector<Band> blue = gradientBands(100, {0, 0, 255}, {0, 0, 0});
    ASSERT_EQ(blue.size(), 101u) << "band width 1, last band at 100";
    // Band 50 gives 255 + 50 × −255 / 100. −127.5 truncates to −127, so the blue value is 128.
    EXPECT_EQ(blue[50].color, (Rgb{0, 0, 128}));
    EXPECT_EQ(blue.back().color, (Rgb{0, 0, 0}));
    const std::vector<Band> rising = gradientBands(10, {0, 0, 0}, {0, 9, 0});
    ASSERT_EQ(rising.size(), 6u) << "band width 2: the loop stops once a band would start beyond the span";
    EXPECT_EQ(rising.back().start, 10);
    EXPECT_EQ(rising.back().color, (Rgb{0, 9, 0}));
}

TEST(ItemListLayout, DragBeginsBeyondFivePixels)
{
    struct Case {
        int dx;
        int dy;
        bool drag;
    };
    // (5, 5) does not start a drag, so each axis is tested on its own against the limit of 5. The
    // diagonal distance of about 7.07 is never used.
    const Case cases[] = {{0, 0, false}, {5, 0, false}, {0, -5, false}, {5, 5, false},
                          {6, 0, true},  {0, 6, true},  {-6, 0, true},  {0, -6, true}};
    for (const Case &c : cases)
        EXPECT_EQ(dragBegins(100, 100, 100 + c.dx, 100 + c.dy), c.drag) << c.dx << "," << c.dy;
}

TEST(ItemListLayout, FrameAndHitRectangles)
{
    FrameInput small;
    small.bounds = {7, 10, 120, 29};
    small.icon = {7, 11, 23, 27};
    small.offset = 0;
    small.itemSpace = 6;
    small.clientWidth = 175;
    // The pointer finds an item wherever its frame is drawn as a row, else on its bounds.
    struct Case {
        const char *name;
        SelectionType type;
        bool dragEnabled;
        Rect frame;
        Rect hit;
    };
    // Standard grows the icon by 2 to the left and top and by 1 to the right and bottom. Expanded
    // with dragging spans the client width from 2 above to 2 below the icon. Without dragging it
    // spans the whole pitch: bounds top 10 − margin 3 = 7, plus pitch 25 gives 32.
    const Case cases[] = {
        {"standard: the icon grown, hit on the bounds",
         SelectionType::Standard,
         true,
         {5, 9, 24, 28},
         {7, 10, 120, 29}},
        {"expanded while dragging is possible: icon rows +-2, the whole row",
         SelectionType::Expanded,
         true,
         {0, 9, 175, 29},
         {0, 9, 175, 29}},
        {"expanded without dragging: the whole pitch",
         SelectionType::Expanded,
         false,
         {0, 7, 175, 32},
         {0, 7, 175, 32}},
    };
    for (const Case &c : cases) {
        FrameInput input = small;
        input.selectionType = c.type;
        input.dragEnabled = c.dragEnabled;
        EXPECT_EQ(frameRect(input), c.frame) << c.name;
        EXPECT_EQ(hitRect(input), c.hit) << c.name;
    }
    FrameInput large = small;
    large.smallIcons = false;
    large.icon = {60, 10, 100, 50};
    large.imageWidth = 32;
    large.imageHeight = 32;
    // The 40-pixel icon square centres a 32-pixel image 4 pixels in on each side: 60 + 4 = 64 and
    // 10 + 4 = 14.
    EXPECT_EQ(frameRect(large), (Rect{64, 14, 96, 46})) << "large: the image-sized square centred";
}

TEST(ItemListLayout, AnEmptyCaptionStillAnswersOverItsWholeRow)
{
    // The bounds end 6 pixels after the 16-pixel icon.
    FrameInput empty;
    empty.bounds = {7, 10, 29, 26};
    empty.icon = {7, 10, 23, 26};
    empty.itemSpace = 6;
    empty.clientWidth = 175;
    EXPECT_EQ(hitRect(empty), empty.bounds) << "standard";
    empty.selectionType = SelectionType::Expanded;
    const Rect row = hitRect(empty);
    // The row runs 2 pixels above and below the icon (10 − 2 = 8, 26 + 2 = 28) across the full
    // client width.
    EXPECT_EQ(row, (Rect{0, 8, 175, 28}));
    EXPECT_TRUE(contains(row, 0, 8));
    EXPECT_TRUE(contains(row, 174, 27));
    EXPECT_FALSE(contains(row, 175, 20)) << "right edge excluded";
    EXPECT_FALSE(contains(row, 20, 28)) << "bottom edge excluded";
}

TEST(ItemListLayout, WheelStepsAsTheButtonsAndOnlyWhereTheColumnCanGo)
{
    // Ten items of pitch 22 in 100 pixels: the last item's bottom is at 217 - scroll.
    struct Case {
        const char *name;
        int scrollY;
        bool towardsUser;
        int step;
    };
    // Wheel steps match the button steps, so one notch moves one pitch. Scrolled by 110, the last
    // item's bottom is at 107, past 100, so the list can still go down; at 132 it is at 85, fully
    // shown.
    const Case cases[] = {
        {"top, wheel away: nothing above", 0, false, 0},
        {"top, towards the user: one pitch down", 0, true, 22},
        {"scrolled, away: one pitch up", 44, false, -22},
        {"last item cut off: down", 110, true, 22},
        {"last item fully shown: nothing below", 132, true, 0},
        {"scrolled less than a pitch: back to the top", 10, false, -10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wheelStep(column(items(10), 6, c.scrollY), 100, c.towardsUser), c.step) << c.name;
    EXPECT_EQ(wheelStep(column(items(3), 6, 0), 100, true), 0) << "a column that fits never scrolls";
    EXPECT_EQ(wheelStep(column({}, 6, 0), 100, true), 0) << "an empty column";
}

TEST(ItemListLayout, WheelNotchesCollectFractions)
{
    struct Case {
        const char *name;
        int pending;
        int delta;
        WheelNotches expected;
    };
    // A notch is a delta of 120 and positive deltas count as away from the user. What is left over
    // stays pending until later deltas complete it or cancel it: 150 gives one notch and 30
    // pending.
    const Case cases[] = {
        {"one notch away", 0, 120, {1, 0}},
        {"one notch towards the user", 0, -120, {-1, 0}},
        {"three notches at once", 0, -360, {-3, 0}},
        {"half a notch waits", 0, 60, {0, 60}},
        {"the other half completes it", 60, 60, {1, 0}},
        {"a turn back cancels what waits", 60, -60, {0, 0}},
        {"one and a bit", 0, 150, {1, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wheelNotches(c.pending, c.delta), c.expected) << c.name;
}

TEST(ItemListLayout, CaptionAndEditorRectangles)
{
    // A small-icon caption is shifted 3 to the right but never ends beyond the client width − 10 =
    // 165. A large-icon caption starts at least 10 from the left.
    EXPECT_EQ(captionRect({25, 10, 120, 29}, true, 175), (Rect{28, 10, 123, 29}));
    EXPECT_EQ(captionRect({25, 10, 200, 29}, true, 175), (Rect{28, 10, 165, 29}))
        << "at most 10 from the right";
    EXPECT_EQ(captionRect({4, 50, 90, 70}, false, 175), (Rect{10, 50, 90, 70}))
        << "large: at least 10 from the left";

    EditorInput small{true, {25, 10, 120, 29}, 175, 200, 19, 1};
    EXPECT_EQ(captionEditorRect(small), (Rect{28, 10, 165, 33}));
    EditorInput large{false, {30, 60, 140, 98}, 175, 200, 19, 2};
    // The editor rectangle is clamped to the client: its bottom never passes the client height,
    // and in a client narrower than the margins it spans the full width from 0.
    EXPECT_EQ(captionEditorRect(large), (Rect{10, 59, 165, 101}));
    large.clientHeight = 80;
    EXPECT_EQ(captionEditorRect(large).bottom, 80) << "never beyond the client bottom";
    large.clientWidth = 18;
    EXPECT_EQ(captionEditorRect(large).left, 0) << "narrow client: the whole width";
    EXPECT_EQ(captionEditorRect(large).right, 18);
}
