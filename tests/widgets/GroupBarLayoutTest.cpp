/*
 * Tests the pure layout rules behind the group bar: caption button heights, the inner rectangle,
 * the rectangles of buttons, gaps and the open page, hit testing, the activation decision, slide
 * animation plans, and how removing or moving groups changes the open index. Everything works on
 * plain Rect and Bar values, so no widget is built. Errors are checked through errorText, which
 * gives the thrown error's message or no error. Rect holds left, top, right and bottom with right
 * and bottom one past the last column and row.
 */
#include "widgets/GroupBarLayout.h"

#include "base/AppError.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

using namespace GroupBarLayout;

namespace {

// The sidebar's bar: 177 x 420 with a single border, 27-pixel caption buttons (font height -13, gap 1).
Bar sidebarBar(int groups, int active)
{
    // Every group gets the same auto-sized button height, 27 for font height -13 and a gap of 1.
    const Rect inner = innerRect({0, 0, 177, 420}, true);
    return {inner, std::vector<int>(static_cast<std::size_t>(groups), captionButtonHeight(true, -13, 20, 1)),
            active, 1};
}

} // namespace

// With auto size the sign of the font height does not matter and 13 gives 26 plus the gap, e.g. 26
// + 4 = 30; a fixed height adds the gap to the caption height, e.g. 20 + 1 = 21.
TEST(GroupBarLayout, CaptionButtonHeightFollowsFontOrFixedHeight)
{
    struct Case {
        const char *name;
        bool autoSize;
        int fontHeight;
        int captionHeight;
        int buttonSpace;
        int expected;
    };
    const Case cases[] = {
        {"font height -13, default gap", true, -13, 20, 1, 27},
        {"positive font height counts the same", true, 13, 20, 1, 27},
        {"fixed caption height", false, -13, 20, 1, 21},
        {"wider gap", true, -13, 20, 4, 30},
        {"no gap", false, -13, 24, 0, 24},
    };
    for (const Case &c : cases)
        EXPECT_EQ(captionButtonHeight(c.autoSize, c.fontHeight, c.captionHeight, c.buttonSpace), c.expected)
            << c.name;
}

TEST(GroupBarLayout, InnerRectLosesTheSingleBorder)
{
    // A single border moves each edge in by one pixel: 0, 0, 177, 420 becomes 1, 1, 176, 419.
    EXPECT_EQ(innerRect({0, 0, 177, 420}, true), (Rect{1, 1, 176, 419}));
    EXPECT_EQ(innerRect({0, 0, 177, 420}, false), (Rect{0, 0, 177, 420}));
}

TEST(GroupBarLayout, ThreeGroupBarRowsOfButtonsGapAndPage)
{
    const Bar bar = sidebarBar(3, 0);
    // Rows as inclusive ranges: top .. bottom - 1.
    EXPECT_EQ(buttonRect(bar, 0), (Rect{1, 1, 176, 27}));
    EXPECT_EQ(pageRect(bar), (Rect{1, 27, 176, 366}));
    EXPECT_EQ(buttonRect(bar, 1), (Rect{1, 366, 176, 392}));
    EXPECT_EQ(gapRect(bar, 1), (Rect{1, 392, 176, 393}));
    EXPECT_EQ(buttonRect(bar, 2), (Rect{1, 393, 176, 419}));
    EXPECT_EQ(gapRect(bar, 0).height(), 0) << "the open group's button has the page right below";
    EXPECT_EQ(gapRect(bar, 2).height(), 0) << "the last button has no gap";
}

TEST(GroupBarLayout, SevenGroupBarPageIs231By175AtRow27)
{
    const Bar bar = sidebarBar(7, 0);
    const Rect page = pageRect(bar);
    // With seven groups the page is 418 - 7 * 26 - 5 gap rows = 231 rows, and the six closed
    // buttons follow every 27 rows from 258.
    EXPECT_EQ(page.top, 27);
    EXPECT_EQ(page.left, 1);
    EXPECT_EQ(page.height(), 231);
    EXPECT_EQ(page.width(), 175);
    for (int i = 1; i < 7; ++i) {
        const Rect button = buttonRect(bar, i);
        EXPECT_EQ(button.top, 258 + (i - 1) * 27) << i;
        EXPECT_EQ(button.height(), 26) << i;
    }
}

TEST(GroupBarLayout, PageAndButtonsAroundEachOpenGroup)
{
    struct Case {
        const char *name;
        int active;
        Rect page;
        Rect lastButton;
    };
    // When the last group is open the page runs down to the inner bottom and is one row shorter,
    // 338, because the last button has no gap; with none open, the page is the whole inner
    // rectangle.
    const Case cases[] = {
        {"first open", 0, {1, 27, 176, 366}, {1, 393, 176, 419}},
        {"middle open", 1, {1, 54, 176, 393}, {1, 393, 176, 419}},
        {"last open: page reaches the inner bottom", 2, {1, 81, 176, 419}, {1, 55, 176, 81}},
        {"none open: the inner rectangle", -1, {1, 1, 176, 419}, {1, 55, 176, 81}},
    };
    for (const Case &c : cases) {
        const Bar bar = sidebarBar(3, c.active);
        EXPECT_EQ(pageRect(bar), c.page) << c.name;
        EXPECT_EQ(buttonRect(bar, 2), c.lastButton) << c.name;
    }
    // With no groups at all the page is the inner rectangle.
    EXPECT_EQ(pageRect(Bar{{1, 1, 176, 419}, {}, -1, 1}), (Rect{1, 1, 176, 419})) << "no groups";
}

TEST(GroupBarLayout, ButtonRectOutsideTheGroupsRaisesListIndexError)
{
    const Bar bar = sidebarBar(3, 0);
    // Indexes past either end raise the list index error, whose text includes the bad index.
    EXPECT_EQ(errorText([&] { buttonRect(bar, 3); }), "列表索引越界 (3)");
    EXPECT_EQ(errorText([&] { buttonRect(bar, -1); }), "列表索引越界 (-1)");
}

TEST(GroupBarLayout, HitTestWalksTheButtonsAboveAndBelowThePage)
{
    struct Case {
        const char *name;
        int groups;
        int active;
        int x;
        int y;
        int expected;
    };
    // The cases pin the edges: a button's top row and the last inner row are no hit, a gap row
    // counts for the button above it, and x is a hit from 1 to 176 inclusive; one group or no open
    // group never gives a hit.
    const Case cases[] = {
        {"inside button 0", 3, 0, 88, 10, 0},
        {"border row above button 0", 3, 0, 88, 1, -1},
        {"page", 3, 0, 88, 200, -1},
        {"page bottom row", 3, 0, 88, 366, -1},
        {"button 1", 3, 0, 88, 380, 1},
        {"gap below button 1 counts for it", 3, 0, 88, 392, 1},
        {"button 2", 3, 0, 88, 405, 2},
        {"last inner row is not hit", 3, 0, 88, 418, -1},
        {"left inner edge is inclusive", 3, 0, 1, 10, 0},
        {"right inner edge is inclusive", 3, 0, 176, 10, 0},
        {"left of the inner rectangle", 3, 0, 0, 10, -1},
        {"button above the open middle group", 3, 1, 88, 10, 0},
        {"open group's own button", 3, 1, 88, 40, 1},
        {"last group open: buttons only above", 3, 2, 88, 60, 2},
        {"seven groups: fourth button below", 7, 0, 88, 258 + 3 * 27 + 10, 4},
        {"one group: never a caption", 1, 0, 88, 10, -1},
        {"no open group", 3, -1, 88, 10, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hitTest(sidebarBar(c.groups, c.active), c.x, c.y), c.expected) << c.name;
}

TEST(GroupBarLayout, NegativeButtonSpaceIsAnInvalidPropertyValue)
{
    // Zero is a valid gap; only a negative one raises the invalid property value error.
    EXPECT_EQ(errorText([] { checkButtonSpace(-1); }), "无效的属性值");
    EXPECT_EQ(errorText([] { checkButtonSpace(0); }), "no error");
}

TEST(GroupBarLayout, ActivationSteps)
{
    struct Case {
        const char *name;
        int v;
        int current;
        bool enabled;
        bool loading;
        bool editing;
        Activation expected;
    };
    // The same index, a negative index or a disabled group is ignored; loading only remembers the
    // index; an open editor only ends editing; anything else, including an index past the end,
    // goes on to ask, and the range check comes later in checkActiveIndex.
    const Case cases[] = {
        {"same group", 1, 1, true, false, false, Activation::Ignore},
        {"negative", -1, 1, true, false, false, Activation::Ignore},
        {"disabled group", 2, 1, false, false, false, Activation::Ignore},
        {"loading remembers", 2, 1, true, true, false, Activation::Remember},
        {"editor shown: only ends editing", 2, 1, true, false, true, Activation::EndEditing},
        {"ordinary change", 2, 1, true, false, false, Activation::Ask},
        {"out of range goes on to the range check", 9, 1, true, false, false, Activation::Ask},
    };
    for (const Case &c : cases)
        EXPECT_EQ(activationStep(c.v, c.current, c.enabled, c.loading, c.editing), c.expected) << c.name;
}

TEST(GroupBarLayout, OutOfRangeActivationNamesTheRange)
{
    // The message names the valid range 0 to count - 1, so for three groups it says 0 and 2.
    EXPECT_EQ(errorText([] { checkActiveIndex(3, 3); }),
              "Invalid ActiveGroupIndex value. Value must be between 0 and 2");
    EXPECT_EQ(errorText([] { checkActiveIndex(2, 3); }), "no error");
}

TEST(GroupBarLayout, FrameOffsetsTruncateKTimesHOverFrequency)
{
    // Offset k is k * H / frequency truncated, e.g. 3 * 231 / 10 = 69.3 gives 69 and 3 * 10 / 4 =
    // 7.5 gives 7; frequency 1 or 0 gives no frames at all.
    EXPECT_EQ(frameOffsets(231, 10), (std::vector<int>{0, 23, 46, 69, 92, 115, 138, 161, 184, 207}));
    EXPECT_EQ(frameOffsets(339, 3), (std::vector<int>{0, 113, 226}));
    EXPECT_EQ(frameOffsets(10, 4), (std::vector<int>{0, 2, 5, 7}));
    EXPECT_TRUE(frameOffsets(231, 1).empty()) << "Frequency 1: no animation";
    EXPECT_TRUE(frameOffsets(231, 0).empty());
}

// FrameCopy holds the source row, the height and the destination row. Moving to a later group, the
// changing area runs from the old page's top to the new page's bottom.
TEST(GroupBarLayout, SlideToALaterGroupMovesTheButtonsUp)
{
    // Seven groups, 0 open -> 2 open: buttons 1 and 2 travel up over the old page.
    Bar bar = sidebarBar(7, 0);
    const Rect oldPage = pageRect(bar);
    bar.active = 2;
    const Rect newPage = pageRect(bar);
    const Slide slide = planSlide(oldPage, newPage, 10);
    ASSERT_TRUE(slide.later);
    EXPECT_EQ(slide.areaTop, oldPage.top);
    EXPECT_EQ(slide.areaBottom, newPage.bottom);
    const int travel = newPage.top - oldPage.top; // two buttons
    EXPECT_EQ(travel, 54);
    EXPECT_EQ(slide.newPageY, travel + 231);
    ASSERT_EQ(slide.frames.size(), 10u);
    const std::vector<int> d = frameOffsets(231, 10);
    for (std::size_t k = 0; k < d.size(); ++k) {
        ASSERT_EQ(slide.frames[k].size(), 1u) << "one copy per frame";
        // Frame k copies travel + d rows to oldPage.bottom - d; for d = 0 that is 54 rows at 258,
        // ending at 312, the new page's bottom.
        EXPECT_EQ(slide.frames[k][0], (FrameCopy{231, travel + d[k], oldPage.bottom - d[k]})) << k;
        // The strip always ends at the bottom of the changing area.
        EXPECT_EQ(slide.frames[k][0].destY + slide.frames[k][0].height, slide.areaBottom) << k;
    }
}

TEST(GroupBarLayout, SlideToTheLastGroupWhosePageIsOneGapShorter)
{
    Bar bar = sidebarBar(3, 0);
    // Offsets come from the new page height 338, not the old 339.
    const Rect oldPage = pageRect(bar); // rows 27-365: 339
    bar.active = 2;
    const Rect newPage = pageRect(bar); // rows 81-418: 338
    ASSERT_EQ(oldPage.height(), 339);
    ASSERT_EQ(newPage.height(), 338);
    const Slide slide = planSlide(oldPage, newPage, 10);
    const std::vector<int> d = frameOffsets(338, 10);
    ASSERT_EQ(slide.frames.size(), 10u);
    for (std::size_t k = 0; k < d.size(); ++k) {
        // Buttons 1 and 2 (53 rows) start right below the old page in the current picture.
        EXPECT_EQ(slide.frames[k][0], (FrameCopy{339, 53 + d[k], 366 - d[k]})) << k;
        EXPECT_EQ(slide.frames[k][0].destY + slide.frames[k][0].height, 419) << k;
    }
    // 392 is the 53 rows of buttons 1 and 2 plus the old page's 339 rows.
    EXPECT_EQ(slide.newPageY, 392);
}

// Moving to an earlier group, the area runs from the new page's top to the old page's bottom, and
// each frame makes two copies.
TEST(GroupBarLayout, SlideToAnEarlierGroupShiftsTheButtonsDown)
{
    Bar bar = sidebarBar(7, 5);
    const Rect oldPage = pageRect(bar);
    bar.active = 1;
    const Rect newPage = pageRect(bar);
    const Slide slide = planSlide(oldPage, newPage, 4);
    ASSERT_FALSE(slide.later);
    EXPECT_EQ(slide.areaTop, newPage.top);
    EXPECT_EQ(slide.areaBottom, oldPage.bottom);
    const int area = slide.areaBottom - slide.areaTop;
    const std::vector<int> d = frameOffsets(231, 4);
    ASSERT_EQ(slide.frames.size(), 4u);
    for (std::size_t k = 0; k < d.size(); ++k) {
        ASSERT_EQ(slide.frames[k].size(), 2u) << "two copies per frame";
        // The new page's top d rows are placed at its top, and the rest of the area below them is
        // copied shifted down by d.
        EXPECT_EQ(slide.frames[k][0], (FrameCopy{area, d[k], newPage.top})) << "new page's top rows " << k;
        EXPECT_EQ(slide.frames[k][1], (FrameCopy{0, area - d[k], newPage.top + d[k]}))
            << "shifted down " << k;
    }
    // Frequency 1 plans no frames in this direction either.
    EXPECT_TRUE(planSlide(oldPage, newPage, 1).frames.empty());
}

TEST(GroupBarLayout, RemovingAGroupMovesTheOpenIndex)
{
    struct Case {
        const char *name;
        int count;
        int active;
        int index;
        bool destroying;
        Removal expected;
    };
    // activateFirst is the group opened before the removal, or -1 for none, and activeAfter is the
    // open index once the group is gone: removing open group 0 opens group 1, which then becomes
    // index 0.
    const Case cases[] = {
        {"last open group of three: the previous opens", 3, 2, 2, false, {1, 1}},
        {"first open group: the next opens and becomes 0", 3, 0, 0, false, {1, 0}},
        {"middle open group: the next opens", 3, 1, 1, false, {2, 1}},
        {"a group before the open one", 3, 2, 0, false, {-1, 1}},
        {"a group after the open one", 3, 0, 2, false, {-1, 0}},
        {"the only group", 1, 0, 0, false, {-1, -1}},
        {"bar being destroyed", 3, 1, 1, true, {-1, -1}},
    };
    for (const Case &c : cases) {
        const Removal r = removal(c.count, c.active, c.index, c.destroying);
        EXPECT_EQ(r.activateFirst, c.expected.activateFirst) << c.name;
        EXPECT_EQ(r.activeAfter, c.expected.activeAfter) << c.name;
    }
}

TEST(GroupBarLayout, MovingAGroupKeepsTheOpenGroupOpen)
{
    struct Case {
        const char *name;
        int active;
        int from;
        int to;
        int expected;
    };
    // The open group moves with itself; a group moved from before it to after it, or onto its
    // place, shifts the open index down by one, the reverse shifts it up, and moves wholly on one
    // side change nothing.
    const Case cases[] = {
        {"the open group moves", 1, 1, 3, 3},
        {"from before to after the open one", 2, 0, 3, 1},
        {"from before onto the open one", 2, 0, 2, 1},
        {"from after to before the open one", 2, 4, 0, 3},
        {"from after onto the open one", 2, 4, 2, 3},
        {"both after", 1, 2, 4, 1},
        {"both before", 3, 0, 1, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(activeAfterMove(c.active, c.from, c.to), c.expected) << c.name;
    // The index is clamped to 0 .. count - 1.
    EXPECT_EQ(clampGroupIndex(9, 3), 2);
    EXPECT_EQ(clampGroupIndex(-2, 3), 0);
    EXPECT_EQ(clampGroupIndex(1, 3), 1);
}

TEST(GroupBarLayout, NewGroupCaptionTakesTheFirstFreeNumber)
{
    struct Case {
        const char *name;
        std::vector<std::string> captions;
        std::string expected;
    };
    // The plain caption comes first, then the smallest free number from 1; only captions of
    // exactly that pattern count.
    const Case cases[] = {
        {"empty bar", {}, "New Group"},
        {"taken once", {"New Group"}, "New Group1"},
        {"gap in the numbers", {"New Group", "New Group2"}, "New Group1"},
        {"run of numbers", {"New Group1", "New Group", "New Group2"}, "New Group3"},
        {"other captions do not matter", {"Tools", "New Group1"}, "New Group"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(newGroupCaption(c.captions), c.expected) << c.name;
}
