/*
 * Drives the GroupBar widget: its defaults, the pixels of buttons, gaps and page in a shown 177 x
 * 420 bar, caption presses and the slide animation, the handlers for changing the open group and
 * captions, removal and reordering of groups, the caption editor, hot tracking and drag hover, and
 * how the item lists take the bar's look and pass events to it. BarFixture puts the bar on a shown
 * test window with a fixed group colour and gap colour so pixel rows can be told apart, and counts
 * onActiveGroupChanged calls in changes. Timer ticks are called directly, so no test waits on real
 * time.
 */
#include "WidgetTestSupport.h"

#include "base/AppError.h"
#include "support/ErrorText.h"
#include "kit/KitStyle.h"
#include "widgets/DragCursors.h"
#include "widgets/ImageList.h"
#include "widgets/GroupBar.h"
#include "widgets/GroupCaptionEditor.h"
#include "widgets/ItemList.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Colours unlike the system colours, so button faces and gap rows can be told apart from edges and
// borders in pixel checks.
const QColor kGroupColor(242, 242, 242);
const QColor kGapColor(255, 0, 255);

// The sidebar's bar: 177 x 420, single border, "宋体" 13 pixels (27-pixel caption buttons).
struct BarFixture : public ::testing::Test {
    // The 200 x 460 window holds the bar placed at (4, 30) with its 177 x 420 size.
    TestWindow host{200, 460};
    GroupBar *bar = nullptr;
    int changes = 0;

    // Groups are added before the handler is set, so opening group 0 while adding them is not
    // counted in changes; host.show() must succeed before any grab or click.
    void makeBar(int groups)
    {
        bar = new GroupBar(&host.window);
        bar->setGeometry(4, 30, 177, 420);
        bar->setFont(KitStyle::songTi(13));
        bar->setButtonSpaceColor(kGapColor);
        for (int i = 0; i < groups; ++i) {
            GroupBarGroup *group = bar->addGroup();
            group->setColor(kGroupColor);
            group->setCaption("group " + std::to_string(i));
        }
        // Every change must be reported with the bar as sender.
        bar->onActiveGroupChanged = [this](QObject *sender) {
            EXPECT_EQ(sender, bar);
            ++changes;
        };
        ASSERT_TRUE(host.show());
    }

    // The centre of a caption button, away from its edge rows.
    QPoint captionPoint(int index) const { return bar->captionButtonRect(index).center(); }
    // Press and release at the same point, which opens the group only because the release is over
    // the same caption.
    void clickCaption(int index)
    {
        press(bar, captionPoint(index));
        release(bar, captionPoint(index));
    }
};

struct RowCase {
    const char *name;
    int first;
    int last;
    QColor color;
};

// Checks column x over each inclusive row range; ASSERT leaves the helper at the first wrong row,
// so one bad range reports once and the remaining ranges are skipped.
void expectRows(const QImage &image, int x, const std::vector<RowCase> &rows)
{
    for (const RowCase &row : rows) {
        for (int y = row.first; y <= row.last; ++y)
            ASSERT_EQ(image.pixelColor(x, y), row.color) << row.name << " row " << y;
    }
}

} // namespace

TEST(GroupBar, DefaultsAsCreated)
{
    GroupBar bar;
    EXPECT_EQ(bar.activeGroupIndex(), -1);
    EXPECT_EQ(bar.borderStyle(), BorderStyle::Single);
    EXPECT_EQ(bar.buttonSpace(), 1);
    EXPECT_EQ(bar.buttonSpaceColor(), SystemColors::btnFace());
    EXPECT_TRUE(bar.flatGroups());
    EXPECT_EQ(bar.frequency(), 10);
    EXPECT_FALSE(bar.hotTrack());
    EXPECT_EQ(bar.hotColor(), QColor(0, 0, 128));
    EXPECT_TRUE(bar.ctl3D());
    EXPECT_EQ(bar.size(), QSize(150, 200));
    GroupBarGroup *group = bar.addGroup();
    // The open index goes from -1 to 0 with the first group, and the second group's caption takes
    // the first free number.
    EXPECT_EQ(bar.activeGroupIndex(), 0) << "the first group added opens";
    EXPECT_EQ(group->caption(), "New Group");
    EXPECT_EQ(group->captionAlignment(), Qt::AlignHCenter);
    EXPECT_TRUE(group->captionAutoSize());
    EXPECT_EQ(group->captionHeight(), 20);
    EXPECT_EQ(bar.addGroup()->caption(), "New Group1");

    EXPECT_EQ(bar.backgroundMode(), BackgroundMode::None);
    EXPECT_TRUE(bar.dragEnabled());
    EXPECT_EQ(bar.gradientBeginColor(), QColor(0, 0, 255));
    EXPECT_EQ(bar.gradientEndColor(), QColor(0, 0, 0));
    EXPECT_EQ(bar.selectionType(), SelectionType::Standard);
    EXPECT_EQ(bar.wrapLineCount(), 1);
    EXPECT_FALSE(bar.oneSelected());
    ItemList *list = group->list();
    // Each new group comes with a list in button shadow colour, with no border, and following
    // every bar property up to WrapLineCount.
    ASSERT_NE(list, nullptr) << "every group holds a list";
    EXPECT_EQ(list->color(), SystemColors::kBtnShadow);
    EXPECT_EQ(list->fontColor(), SystemColors::kWindow);
    EXPECT_EQ(list->borderStyle(), BorderStyle::None);
    // The loop relies on the property values running without holes from 0 to WrapLineCount.
    for (int p = 0; p <= static_cast<int>(ItemListLook::Property::WrapLineCount); ++p)
        EXPECT_TRUE(list->followsBar(static_cast<ItemListLook::Property>(p))) << p;
}

TEST_F(BarFixture, ThreeGroupBarRendersButtonsGapAndPage)
{
    makeBar(3);
    EXPECT_EQ(bar->captionButtonHeight(0), 27);
    // The layout's page 1, 27, 176, 366 becomes a 175 x 339 widget geometry, and only the open
    // group's widget is shown.
    EXPECT_EQ(bar->group(0)->geometry(), QRect(1, 27, 175, 339));
    EXPECT_TRUE(bar->group(0)->isVisible());
    EXPECT_FALSE(bar->group(1)->isVisible());
    const QImage image = bar->grab().toImage();
    const QColor page = SystemColors::kBtnShadow; // the list's colour
    // Column 5 crosses every band: each button has a light top row, 24 face rows and a dark bottom
    // row, the page fills 27 to 365 with the list colour, and only button 1 has a gap row, as the
    // open button has the page right below and the last has none.
    expectRows(image, 5,
               {
                   {"border", 0, 0, SystemColors::kBtnShadow},
                   {"button 0 top edge", 1, 1, SystemColors::kBtnHighlight},
                   {"button 0 face", 2, 25, kGroupColor},
                   {"button 0 bottom edge", 26, 26, SystemColors::kDkShadow3D},
                   {"page", 27, 365, page},
                   {"button 1 top edge", 366, 366, SystemColors::kBtnHighlight},
                   {"button 1 face", 367, 390, kGroupColor},
                   {"button 1 bottom edge", 391, 391, SystemColors::kDkShadow3D},
                   {"gap row", 392, 392, kGapColor},
                   {"button 2 top edge", 393, 393, SystemColors::kBtnHighlight},
                   {"button 2 face", 394, 417, kGroupColor},
                   {"button 2 bottom edge", 418, 418, SystemColors::kDkShadow3D},
                   {"border", 419, 419, SystemColors::kBtnHighlight},
               });
    // The dark line left of the page, from its bottom - 1 up to its top - 2.
    expectRows(image, 0,
               {
                   {"border above the line", 0, 24, SystemColors::kBtnShadow},
                   {"line", 25, 365, SystemColors::kDkShadow3D},
                   {"border below the line", 366, 418, SystemColors::kBtnShadow},
               });
}

TEST_F(BarFixture, SevenGroupBarHasA231By175Page)
{
    makeBar(7);
    EXPECT_EQ(bar->pageRect(), QRect(1, 27, 175, 231));
    EXPECT_EQ(bar->group(0)->geometry(), QRect(1, 27, 175, 231));
    const QImage image = bar->grab().toImage();
    // Closed button i starts at 258 + (i - 1) * 27, and each one but the last is followed by a gap
    // row.
    std::vector<RowCase> rows{{"page", 27, 257, SystemColors::kBtnShadow}};
    for (int i = 1; i < 7; ++i) {
        const int top = 258 + (i - 1) * 27;
        rows.push_back({"button top edge", top, top, SystemColors::kBtnHighlight});
        rows.push_back({"button face", top + 1, top + 24, kGroupColor});
        rows.push_back({"button bottom edge", top + 25, top + 25, SystemColors::kDkShadow3D});
        if (i < 6)
            rows.push_back({"gap row", top + 26, top + 26, kGapColor});
    }
    expectRows(image, 5, rows);
    // The page spans columns 1 to 175 and the right border sits at 176.
    EXPECT_EQ(image.pixelColor(1, 100), SystemColors::kBtnShadow) << "page starts at column 1";
    EXPECT_EQ(image.pixelColor(175, 100), SystemColors::kBtnShadow) << "175 columns wide";
    EXPECT_EQ(image.pixelColor(176, 100), SystemColors::kBtnHighlight) << "right border";
}

TEST_F(BarFixture, OwnerDrawnCaptionsAndFixedCaptionHeights)
{
    makeBar(3);
    std::vector<GroupBarGroup *> drawn;
    // The handler is called once for each button with ownerDraw false; setting it true for button
    // 1 means the bar draws no frame over the blue fill.
    bar->onGroupDraw = [&](QObject *, GroupBarGroup *group, QPainter &canvas, const QRect &rect,
                           bool &ownerDraw) {
        EXPECT_FALSE(ownerDraw) << "OwnerDraw starts false";
        drawn.push_back(group);
        if (group == bar->group(1)) {
            canvas.fillRect(rect, QColor(0, 0, 255));
            ownerDraw = true;
        }
    };
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(drawn.size(), 3u);
    const QRect button1 = bar->captionButtonRect(1);
    EXPECT_EQ(image.pixelColor(5, button1.top()), QColor(0, 0, 255)) << "no frame over an owner-drawn button";
    EXPECT_EQ(image.pixelColor(5, bar->captionButtonRect(2).top()), SystemColors::kBtnHighlight);

    bar->onGroupDraw = nullptr;
    // A fixed height of 30 makes the button 30 + 1 = 31 with the gap, 4 more than 27, so the page
    // shrinks from 339 to 335 and the open group is placed again to match.
    bar->group(1)->setCaptionAutoSize(false);
    bar->group(1)->setCaptionHeight(30);
    EXPECT_EQ(bar->captionButtonHeight(1), 31);
    EXPECT_EQ(bar->captionButtonRect(1).height(), 30);
    EXPECT_EQ(bar->group(0)->geometry(), bar->pageRect()) << "the open group is placed again";
    EXPECT_EQ(bar->pageRect().height(), 339 - 4);
}

TEST_F(BarFixture, PressingACaptionOpensItOnlyWhenReleasedOverIt)
{
    makeBar(3);
    // A press shows the button pressed, moving away shows it raised, and releasing elsewhere opens
    // nothing and reports no change.
    press(bar, captionPoint(2));
    EXPECT_EQ(bar->pressedIndex(), 2);
    EXPECT_TRUE(bar->isPressedShown());
    moveHeld(bar, QPoint(80, 200));
    EXPECT_FALSE(bar->isPressedShown()) << "pressed-away: drawn raised";
    release(bar, QPoint(80, 200));
    EXPECT_EQ(bar->activeGroupIndex(), 0);
    EXPECT_EQ(changes, 0);

    press(bar, captionPoint(2));
    moveHeld(bar, QPoint(80, 200));
    moveHeld(bar, captionPoint(2));
    EXPECT_TRUE(bar->isPressedShown()) << "back over it: pressed again";
    release(bar, captionPoint(2));
    EXPECT_EQ(bar->activeGroupIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bar->group(2)->isVisible());
    EXPECT_FALSE(bar->group(0)->isVisible());
    EXPECT_EQ(bar->group(2)->geometry(), bar->pageRect());
    // Ten frames, d = k * H / 10 with H the new page's height (the last group's page is one gap shorter).
    EXPECT_EQ(bar->pageRect().height(), 338);
    // Each offset is k * 338 / 10 truncated, e.g. 1 * 338 / 10 = 33.8 gives 33 and 3 * 338 / 10 =
    // 101.4 gives 101.
    EXPECT_EQ(bar->lastSlideOffsets(), (std::vector<int>{0, 33, 67, 101, 135, 169, 202, 236, 270, 304}));
}

TEST_F(BarFixture, SlidingBackUsesTheSameFrameOffsets)
{
    makeBar(7);
    bar->setFrequency(4);
    bar->setActiveGroupIndex(5);
    // Every page in a seven-group bar is 231 rows unless the last group is open, so both
    // directions use k * 231 / 4: 57.75, 115.5 and 173.25 truncate to 57, 115 and 173.
    EXPECT_EQ(bar->lastSlideOffsets(), (std::vector<int>{0, 57, 115, 173}));
    bar->setActiveGroupIndex(1);
    EXPECT_EQ(bar->lastSlideOffsets(), (std::vector<int>{0, 57, 115, 173}));
    EXPECT_EQ(bar->group(1)->geometry(), bar->pageRect());
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, bar->pageRect().top() + 10), SystemColors::kBtnShadow)
        << "the new page shows";
}

TEST_F(BarFixture, SlideFramesMoveTheButtonsInTheirDirection)
{
    makeBar(3);
    const QColor red(200, 0, 0), green(0, 160, 0);
    // Red and green lists show in each frame where the old and new pages lie.
    bar->list(0)->setColor(red);
    bar->list(1)->setColor(green);
    bar->setFrequency(4);
    std::vector<QImage> frames;
    // The frame handler is called with k from 0 upward in order, and each call grabs the bar while
    // it is mid-slide.
    bar->onSlideFrame = [&](int k) {
        EXPECT_EQ(k, static_cast<int>(frames.size()));
        frames.push_back(bar->grab().toImage());
    };
    // 0 -> 1: button 1 travels up over the old page, the new page's top rows below it.
    bar->setActiveGroupIndex(1);
    // Group 1's page in the three-group bar is also 339 rows, so the offsets are 0, 84, 169 and
    // 254.
    const std::vector<int> d = GroupBarLayout::frameOffsets(339, 4);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const int top = 366 - d[k]; // button 1 starts d rows above the old page's bottom
        const QImage &f = frames[k];
        EXPECT_EQ(f.pixelColor(5, top - 1), red) << "old page stays above, frame " << k;
        EXPECT_EQ(f.pixelColor(5, top), SystemColors::kBtnHighlight) << "button 1 top edge, frame " << k;
        EXPECT_EQ(f.pixelColor(5, top + 26), kGapColor) << "its gap, frame " << k;
        // At frame 0 no rows of the new page are shown yet: row 366 + 27 = 393 is still button 2's
        // top edge.
        if (d[k] > 0) {
            EXPECT_EQ(f.pixelColor(5, top + 27), green) << "new page's top rows, frame " << k;
        }
        EXPECT_EQ(f.pixelColor(5, 393), SystemColors::kBtnHighlight) << "button 2 stays, frame " << k;
    }
    // 1 -> 0: the new page's top d rows at the top, button 1 and the old page shifted down by d.
    frames.clear();
    bar->setActiveGroupIndex(0);
    ASSERT_EQ(frames.size(), 4u);
    // Frame 0 is skipped because with d = 0 the row 27 + d - 1 = 26 is button 0's bottom edge, not
    // the red page; for k = 1, d = 84 puts red at 110, the gap at 111, button 1's edge at 112 and
    // green at 138.
    for (std::size_t k = 1; k < 4; ++k) {
        const QImage &f = frames[k];
        EXPECT_EQ(f.pixelColor(5, 27 + d[k] - 1), red) << "new page, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 27 + d[k]), kGapColor) << "button 0's gap shifted, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 28 + d[k]), SystemColors::kBtnHighlight) << "button 1 shifted, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 54 + d[k]), green) << "old page shifted, frame " << k;
    }
    EXPECT_TRUE(bar->group(0)->isVisible());
    EXPECT_FALSE(bar->group(1)->isVisible());
    EXPECT_EQ(bar->grab().toImage().pixelColor(5, 200), red) << "after the frames the new group is in place";
}

TEST_F(BarFixture, FrequencyOneShowsTheNewGroupAtOnce)
{
    makeBar(3);
    // With frequency 1 the switch happens without frames, yet still reports one change.
    bar->setFrequency(1);
    bar->setActiveGroupIndex(1);
    EXPECT_TRUE(bar->lastSlideOffsets().empty());
    EXPECT_TRUE(bar->group(1)->isVisible());
    EXPECT_FALSE(bar->group(0)->isVisible());
    EXPECT_EQ(changes, 1);
}

TEST_F(BarFixture, ActiveGroupChangingCanRefuse)
{
    makeBar(3);
    GroupBarGroup *asked = nullptr;
    // The handler gets the group about to open with allow starting true; setting it false leaves
    // group 0 open, shown and unreported.
    bar->onActiveGroupChanging = [&](QObject *, GroupBarGroup *newGroup, bool &allow) {
        asked = newGroup;
        EXPECT_TRUE(allow) << "AllowChange starts true";
        allow = false;
    };
    clickCaption(1);
    EXPECT_EQ(asked, bar->group(1));
    EXPECT_EQ(bar->activeGroupIndex(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bar->group(0)->isVisible());
}

TEST_F(BarFixture, ActivationEdgeCases)
{
    makeBar(3);
    // An index past the end raises the range error, while -1 and the current index are silently
    // ignored.
    EXPECT_EQ(errorText([&] { bar->setActiveGroupIndex(3); }),
              "Invalid ActiveGroupIndex value. Value must be between 0 and 2");
    bar->setActiveGroupIndex(-1);
    bar->setActiveGroupIndex(0);
    EXPECT_EQ(bar->activeGroupIndex(), 0);
    EXPECT_EQ(changes, 0) << "negative and current indexes do nothing";
    // A disabled group's caption can be clicked but does not open.
    bar->group(2)->setEnabled(false);
    clickCaption(2);
    EXPECT_EQ(bar->activeGroupIndex(), 0) << "a disabled group does not open";
    EXPECT_EQ(errorText([&] { bar->setButtonSpace(-1); }), "无效的属性值");
    EXPECT_EQ(errorText([&] { bar->captionButtonRect(3); }), "列表索引越界 (3)");
    EXPECT_EQ(errorText([&] { bar->group(7); }), "列表索引越界 (7)");
}

TEST_F(BarFixture, LoadingRemembersTheIndexAndAppliesItWithoutAsking)
{
    makeBar(3);
    int asked = 0;
    bar->onActiveGroupChanging = [&](QObject *, GroupBarGroup *, bool &) { ++asked; };
    // While loading, the index is only remembered; endLoad applies it without calling the changing
    // handler.
    bar->beginLoad();
    bar->setActiveGroupIndex(2);
    EXPECT_EQ(bar->activeGroupIndex(), 0);
    bar->endLoad();
    EXPECT_EQ(bar->activeGroupIndex(), 2);
    EXPECT_EQ(asked, 0);
}

TEST_F(BarFixture, RemovingGroupsMovesTheOpenIndex)
{
    makeBar(3);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    changes = 0;
    // Deleting the group widget directly removes it from the bar, and the previous group opens and
    // is reported once.
    delete bar->group(2);
    EXPECT_EQ(bar->groupCount(), 2);
    EXPECT_EQ(bar->activeGroupIndex(), 1) << "removing the last open group opens the previous one";
    EXPECT_TRUE(bar->group(1)->isVisible());
    EXPECT_EQ(bar->group(1)->geometry(), bar->pageRect());
    EXPECT_EQ(changes, 1);

    // Removing a group before the open one keeps the same group open at index 0; removing the last
    // group leaves the index at -1.
    bar->removeGroup(0);
    EXPECT_EQ(bar->activeGroupIndex(), 0) << "a group before the open one: the open group stays open";
    EXPECT_EQ(bar->group(0)->caption(), "group 1");
    bar->removeGroup(0);
    EXPECT_EQ(bar->activeGroupIndex(), -1);
    EXPECT_EQ(bar->groupCount(), 0);
    const QImage image = bar->grab().toImage();
    // With no open group the page area shows the button face colour.
    EXPECT_EQ(image.pixelColor(50, 50), SystemColors::btnFace()) << "no open group: the page is button face";
}

TEST_F(BarFixture, AFailingActiveGroupChangedStillRemovesTheGroup)
{
    makeBar(3);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    // The throwing handler's error reaches the caller, yet the group is already removed and group
    // 1 is open and shown.
    bar->onActiveGroupChanged = [](QObject *) { throw AppError("handler failed"); };
    EXPECT_EQ(errorText([&] { bar->removeGroup(2); }), "handler failed");
    EXPECT_EQ(bar->groupCount(), 2);
    EXPECT_EQ(bar->activeGroupIndex(), 1);
    EXPECT_TRUE(bar->group(1)->isVisible());
}

TEST_F(BarFixture, ABarWithOneGroupNeverHitsACaption)
{
    makeBar(1);
    // Every third row over the whole height: a bar with a single group has no caption to hit, so a
    // click there neither presses nor opens anything.
    for (int y = 0; y < 420; y += 3)
        ASSERT_EQ(bar->groupAt(80, y), -1) << y;
    clickCaption(0);
    EXPECT_EQ(bar->pressedIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(BarFixture, GroupIndexMovesTheGroupAndTheOpenGroupStaysOpen)
{
    makeBar(4);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    GroupBarGroup *open = bar->group(2);
    // Moving group 0 behind the open group shifts the open index from 2 to 1 while the same group
    // stays open.
    bar->group(0)->setGroupIndex(3);
    EXPECT_EQ(bar->activeGroupIndex(), 1);
    EXPECT_EQ(bar->activeGroup(), open);
    // Index 9 is clamped to 3, the last place, and the open index follows the group there.
    open->setGroupIndex(9);
    EXPECT_EQ(open->groupIndex(), 3) << "clamped to the last position";
    EXPECT_EQ(bar->activeGroupIndex(), 3);
    EXPECT_EQ(open->geometry(), bar->pageRect());
}

TEST_F(BarFixture, CaptionEditorCommitsWithEnterAndFocusLossButNotEscape)
{
    makeBar(3);
    std::vector<std::string> changed;
    bar->onGroupCaptionChanged = [&](QObject *, GroupBarGroup *group) {
        changed.push_back(group->caption());
    };
    // The editor sits over the caption button and starts with the current caption; Return and
    // focus loss commit it, Escape drops it, and onGroupCaptionChanged is called only for commits.
    bar->editCaption(1);
    ASSERT_TRUE(bar->isEditing());
    EXPECT_EQ(bar->captionEditor()->geometry(), bar->captionButtonRect(1));
    EXPECT_EQ(bar->captionEditor()->text(), QStringLiteral("group 1"));
    bar->captionEditor()->setText(QStringLiteral("工具"));
    QTest::keyClick(bar->captionEditor(), Qt::Key_Return);
    EXPECT_FALSE(bar->isEditing());
    // Captions are stored in their Ansi form, so the expected value is converted the same way.
    EXPECT_EQ(bar->group(1)->caption(), Ansi::fromUtf8("工具"));

    bar->editCaption(1);
    bar->captionEditor()->setText(QStringLiteral("dropped"));
    QTest::keyClick(bar->captionEditor(), Qt::Key_Escape);
    EXPECT_EQ(bar->group(1)->caption(), Ansi::fromUtf8("工具"));

    bar->editCaption(2);
    bar->captionEditor()->setText(QStringLiteral("by focus"));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(bar->captionEditor(), &focusOut);
    EXPECT_EQ(bar->group(2)->caption(), "by focus");
    EXPECT_EQ(changed, (std::vector<std::string>{Ansi::fromUtf8("工具"), "by focus"}));

    // A changing handler that clears can refuses the edit: the caption stays and no change is
    // reported.
    bar->onGroupCaptionChanging = [](QObject *, GroupBarGroup *, const AnsiString &, bool &can) {
        can = false;
    };
    bar->editCaption(0);
    bar->captionEditor()->setText(QStringLiteral("refused"));
    QTest::keyClick(bar->captionEditor(), Qt::Key_Return);
    EXPECT_EQ(bar->group(0)->caption(), "group 0");
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(BarFixture, ClickingAnotherCaptionWhileEditingOnlyEndsTheEditing)
{
    makeBar(3);
    bar->editCaption(0);
    bar->captionEditor()->setText(QStringLiteral("kept"));
    // A click on another caption while editing commits the edit and ends it without opening that
    // group.
    clickCaption(2);
    EXPECT_FALSE(bar->isEditing());
    EXPECT_EQ(bar->activeGroupIndex(), 0);
    EXPECT_EQ(bar->group(0)->caption(), "kept");
    bar->editCaption(1);
    // A right-button press anywhere on the bar hides the editor.
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(80, 200), Qt::RightButton);
    EXPECT_FALSE(bar->isEditing()) << "the right button hides the editor";
    bar->editCaption(1);
    // A second request for the same caption hides the editor instead of opening it again.
    bar->editCaption(1);
    EXPECT_FALSE(bar->isEditing()) << "a second request hides it";
}

TEST_F(BarFixture, HotCaptionFollowsThePointerAndThePollClearsIt)
{
    makeBar(3);
    bar->setHotTrack(true);
    bar->group(1)->setHint(Ansi::fromUtf8("提示"));
    // Moving over a caption with hot tracking on makes it hot, starts the poll and shows the
    // group's hint as the tooltip.
    moveFree(bar, captionPoint(1));
    EXPECT_EQ(bar->hotIndex(), 1);
    EXPECT_TRUE(bar->isHotPollRunning());
    EXPECT_EQ(bar->toolTip(), QStringLiteral("提示"));
    const QImage hot = bar->grab().toImage();
    const QRect button = bar->captionButtonRect(1);
    EXPECT_EQ(hot.pixelColor(5, button.top() + 1), SystemColors::kLight3D)
        << "the hot button shows both rings";

    // The poll checks where the real cursor is, so the test moves the cursor before each tick; off
    // the captions the hot index clears, the poll stops and the button is flat again.
    QCursor::setPos(bar->mapToGlobal(captionPoint(1)));
    bar->hotPollTick();
    EXPECT_EQ(bar->hotIndex(), 1);
    QCursor::setPos(bar->mapToGlobal(QPoint(80, 200)));
    bar->hotPollTick();
    EXPECT_EQ(bar->hotIndex(), -1);
    EXPECT_FALSE(bar->isHotPollRunning());
    EXPECT_EQ(bar->grab().toImage().pixelColor(5, button.top() + 1), kGroupColor) << "flat again";
}

TEST_F(BarFixture, DragHoverOpensTheGroupUnderThePointerAfterTheDelay)
{
    makeBar(3);
    bar->setFrequency(1);
    // itemDragHover takes a global position; over a caption it returns true and starts the delay
    // timer, and the tick opens that group.
    EXPECT_TRUE(bar->itemDragHover(bar->mapToGlobal(captionPoint(1))));
    EXPECT_EQ(bar->dragHoverIndex(), 1);
    EXPECT_TRUE(bar->isDragHoverTimerRunning());
    bar->dragHoverTick();
    EXPECT_EQ(bar->activeGroupIndex(), 1);
    EXPECT_FALSE(bar->isDragHoverTimerRunning());

    bar->itemDragHover(bar->mapToGlobal(captionPoint(2)));
    // Moving off the captions stops the timer, so a late tick opens nothing.
    bar->itemDragHover(bar->mapToGlobal(QPoint(80, 200)));
    EXPECT_FALSE(bar->isDragHoverTimerRunning()) << "moved off the caption: no timer";
    bar->dragHoverTick();
    EXPECT_EQ(bar->activeGroupIndex(), 1);
    // Column 176 and row 419 are the right and bottom border, outside the inner rectangle, and are
    // refused.
    EXPECT_FALSE(bar->itemDragHover(bar->mapToGlobal(QPoint(176, 100)))) << "the last column is refused";
    EXPECT_FALSE(bar->itemDragHover(bar->mapToGlobal(QPoint(100, 419)))) << "the last row is refused";
}

TEST_F(BarFixture, ListsFollowTheBarUntilSetThemselves)
{
    makeBar(3);
    ItemList *first = bar->list(0);
    ItemList *second = bar->list(1);
    // Bar properties are handed to each list that follows them, and handing them down leaves the
    // follow flag set.
    bar->setGradientBeginColor(QColor(255, 255, 255));
    bar->setBackgroundMode(BackgroundMode::HorizontalGradient);
    bar->setSelectionType(SelectionType::Expanded);
    EXPECT_EQ(first->gradientBeginColor(), QColor(255, 255, 255));
    EXPECT_EQ(second->backgroundMode(), BackgroundMode::HorizontalGradient);
    EXPECT_EQ(second->selectionType(), SelectionType::Expanded);
    EXPECT_TRUE(second->followsBar(ItemListLook::Property::GradientBeginColor))
        << "handing down keeps the flag";

    // A different value set on a list clears its flag, so later bar changes skip that list;
    // setting the flag again copies the bar's current value.
    second->setGradientBeginColor(QColor(1, 2, 3));
    EXPECT_FALSE(second->followsBar(ItemListLook::Property::GradientBeginColor))
        << "a different value set on the list clears the flag";
    second->setSelectionType(SelectionType::Expanded);
    EXPECT_TRUE(second->followsBar(ItemListLook::Property::SelectionType)) << "the same value keeps it";
    bar->setGradientBeginColor(QColor(9, 9, 9));
    EXPECT_EQ(first->gradientBeginColor(), QColor(9, 9, 9));
    EXPECT_EQ(second->gradientBeginColor(), QColor(1, 2, 3));
    second->setFollowsBar(ItemListLook::Property::GradientBeginColor, true);
    EXPECT_EQ(second->gradientBeginColor(), QColor(9, 9, 9)) << "setting the flag copies the bar's value";

    auto *images = new ImageList(16, 16);
    // The image list reaches existing and new lists; once deleted, the bar and its lists drop the
    // pointer.
    bar->setSmallImages(images);
    EXPECT_EQ(first->smallImages(), images);
    EXPECT_EQ(bar->addGroup()->list()->smallImages(), images) << "new lists take the bar's values";
    delete images;
    EXPECT_EQ(bar->smallImages(), nullptr) << "a destroyed image list is forgotten";
    EXPECT_EQ(first->smallImages(), nullptr);
}

TEST_F(BarFixture, ListEventsReachTheBar)
{
    makeBar(3);
    ItemList *list = bar->list(0);
    list->setViewStyle(ViewStyle::SmallIcon);
    list->setItemSpace(6);
    addItems(*list, {"a", "b"});
    std::vector<std::string> order;
    // The bar's execute handler runs first and setting processed stops the list's own execute; the
    // list's click handler then runs before the bar's, with the clicked item already selected.
    list->onExecuteItem = [&](QObject *, ItemListItem *, bool &) { order.push_back("list execute"); };
    list->onItemClicked = [&](QObject *, ItemListItem *) { order.push_back("list click"); };
    bar->onExecuteItem = [&](QObject *sender, ItemListItem *, bool &processed) {
        EXPECT_EQ(sender, list);
        order.push_back("bar execute");
        processed = true;
    };
    bar->onItemClicked = [&](QObject *sender, ItemListItem *item) {
        EXPECT_EQ(sender, list);
        EXPECT_EQ(list->selectedIndex(), item->index());
        order.push_back("bar click");
    };
    const QPoint onB = list->item(1)->displayRect().center();
    press(list, onB);
    release(list, onB);
    EXPECT_EQ(order, (std::vector<std::string>{"bar execute", "list click", "bar click"}))
        << "the bar's Processed stops the list's own execution";
}

TEST_F(BarFixture, OneSelectedClearsTheOtherListsSelection)
{
    makeBar(3);
    addItems(*bar->list(0), {"a"});
    addItems(*bar->list(1), {"b"});
    bar->list(0)->setSelectedIndex(0);
    bar->list(1)->setSelectedIndex(0);
    EXPECT_EQ(bar->list(0)->selectedIndex(), 0) << "without OneSelected both keep theirs";
    bar->setOneSelected(true);
    // Reset to -1 first, so the next call selects anew rather than repeating the current index;
    // with OneSelected that clears the other list's selection.
    bar->list(0)->setSelectedIndex(-1);
    bar->list(0)->setSelectedIndex(0);
    EXPECT_EQ(bar->list(1)->selectedIndex(), -1);
    EXPECT_EQ(bar->list(0)->selectedIndex(), 0);
}

TEST_F(BarFixture, MouseDownReachesTheBarsHandlerWithTheButton)
{
    makeBar(3);
    std::vector<Qt::MouseButton> buttons;
    // The handler runs on press only, with the button pressed; the right button opens no group.
    bar->onMousePressed = [&](QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        EXPECT_EQ(sender, bar);
        buttons.push_back(button);
    };
    sendMouse(bar, QEvent::MouseButtonPress, captionPoint(1), Qt::RightButton);
    sendMouse(bar, QEvent::MouseButtonRelease, captionPoint(1), Qt::RightButton);
    EXPECT_EQ(buttons, (std::vector<Qt::MouseButton>{Qt::RightButton}));
    EXPECT_EQ(bar->activeGroupIndex(), 0) << "the right button opens nothing";
}

TEST_F(BarFixture, AGroupCanHoldAnyControlInPlaceOfItsList)
{
    makeBar(3);
    // With its list deleted the group takes another widget, which fillWith parents to the group at
    // 0, 0 with the page's 175 x 339 size, and which follows the page when the gap changes.
    delete bar->list(0);
    auto *panel = new QLabel(QStringLiteral("info"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    panel->setPalette(palette);
    bar->group(0)->fillWith(panel);
    EXPECT_EQ(panel->parentWidget(), bar->group(0));
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 175, 339));
    EXPECT_EQ(bar->grab().toImage().pixelColor(170, 300), QColor(0, 128, 0));
    bar->setButtonSpace(3);
    EXPECT_EQ(panel->size(), bar->pageRect().size()) << "it follows the page";
}

TEST_F(BarFixture, DraggingAnItemOverACaptionOpensThatGroupForTheDrop)
{
    makeBar(3);
    // Frequency 1 makes the hover tick open the group at once, without slide frames.
    bar->setFrequency(1);
    for (int i = 0; i < 3; ++i) {
        bar->list(i)->setViewStyle(ViewStyle::SmallIcon);
        bar->list(i)->setItemSpace(6);
    }
    addItems(*bar->list(0), {"a", "b"});
    addItems(*bar->list(2), {"x"});
    ItemList *source = bar->list(0);
    const QPoint onA = source->item(0)->displayRect().center();
    // The source list holds the mouse for the whole drag, so points on other widgets are mapped
    // into its coordinates before being sent to it.
    const auto inSource = [&](QWidget *w, QPoint p) { return source->mapFromGlobal(w->mapToGlobal(p)); };
    press(source, onA);
    // A 10-row move with the button held starts the drag.
    moveHeld(source, onA + QPoint(0, 10));
    ASSERT_TRUE(source->isDragging());
    // Over caption 2 the bar records the hover and the source shows the move cursor.
    moveHeld(source, inSource(bar, captionPoint(2)));
    EXPECT_EQ(bar->dragHoverIndex(), 2);
    EXPECT_EQ(source->dragCursorName(), DragCursors::kMove) << "the bar accepts the drag over its captions";
    bar->dragHoverTick();
    ASSERT_EQ(bar->activeGroupIndex(), 2);
    ItemList *target = bar->list(2);
    // 20 rows below the target's only item gives drop position 1; leaving the captions stops the
    // hover timer.
    const QPoint belowX = inSource(target, QPoint(40, target->item(0)->displayRect().bottom() + 20));
    moveHeld(source, belowX);
    EXPECT_EQ(target->dropPosition(), 1);
    EXPECT_FALSE(bar->isDragHoverTimerRunning());
    release(source, belowX);
    // On release the item leaves the source and is added at the end of the target.
    EXPECT_EQ(captionsOf(*source), (std::vector<std::string>{"b"}));
    EXPECT_EQ(captionsOf(*target), (std::vector<std::string>{"x", "a"}));
}
