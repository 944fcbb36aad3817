#include "WidgetTestSupport.h"

#include "base/AppError.h"
#include "kit/KitStyle.h"
#include "widgets/DragCursors.h"
#include "widgets/ImageList.h"
#include "widgets/OutBar.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kGroupColor(242, 242, 242);
const QColor kGapColor(255, 0, 255);

std::string errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        return e.what();
    }
    return "no error";
}

// The sidebar's bar: 177 x 420, single border, "宋体" 13 pixels (27-pixel caption buttons).
struct BarFixture : public ::testing::Test {
    TestWindow host{200, 460};
    GroupBar *bar = nullptr;
    int changes = 0;

    void makeBar(int groups)
    {
        bar = new GroupBar(&host.window);
        bar->setGeometry(4, 30, 177, 420);
        bar->setFont(KitStyle::songTi(13));
        bar->setButtonSpaceColor(kGapColor);
        for (int i = 0; i < groups; ++i) {
            GroupBarGroup *group = bar->Groups().Add();
            group->setColor(kGroupColor);
            group->setCaption("group " + std::to_string(i));
        }
        bar->OnChange = [this](QObject *sender) {
            EXPECT_EQ(sender, bar);
            ++changes;
        };
        ASSERT_TRUE(host.show());
    }

    QPoint captionPoint(int index) const { return bar->CaptionButtonRect(index).center(); }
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
    StandardGroupBar bar;
    EXPECT_EQ(bar.ActiveGroupIndex(), -1);
    EXPECT_EQ(bar.BorderStyle(), bsSingle);
    EXPECT_EQ(bar.ButtonSpace(), 1);
    EXPECT_EQ(bar.ButtonSpaceColor(), SystemColors::btnFace());
    EXPECT_TRUE(bar.FlatGroups());
    EXPECT_EQ(bar.Frequency(), 10);
    EXPECT_FALSE(bar.HotTrack());
    EXPECT_EQ(bar.HotColor(), QColor(0, 0, 128));
    EXPECT_TRUE(bar.Ctl3D());
    EXPECT_EQ(bar.size(), QSize(150, 200));
    GroupBarGroup *group = bar.Groups().Add();
    EXPECT_EQ(bar.ActiveGroupIndex(), 0) << "the first group added opens";
    EXPECT_EQ(group->Caption(), "New Group");
    EXPECT_EQ(group->CaptionAlignment(), taCenter);
    EXPECT_TRUE(group->CaptionAutoSize());
    EXPECT_EQ(group->CaptionHeight(), 20);
    EXPECT_EQ(group->List(), nullptr) << "a plain group bar puts no list in its groups";
    EXPECT_EQ(bar.Groups().Add()->Caption(), "New Group1");

    GroupBar outBar;
    EXPECT_EQ(outBar.BackGroundMode(), bkmNone);
    EXPECT_TRUE(outBar.DragEnabled());
    EXPECT_EQ(outBar.GradientBeginColor(), QColor(0, 0, 255));
    EXPECT_EQ(outBar.GradientEndColor(), QColor(0, 0, 0));
    EXPECT_EQ(outBar.SelectionType(), stStandard);
    EXPECT_EQ(outBar.WrapLineCount(), 1);
    EXPECT_FALSE(outBar.OneSelected());
    ItemList *list = outBar.Groups().Add()->List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Color(), SystemColors::btnShadow());
    EXPECT_EQ(list->FontColor(), SystemColors::window());
    EXPECT_EQ(list->BorderStyle(), bsNone);
    for (int p = 0; p <= static_cast<int>(ListLook::WrapLineCount); ++p)
        EXPECT_TRUE(list->ParentFlag(static_cast<ListLook>(p))) << p;
}

TEST_F(BarFixture, ThreeGroupBarRendersButtonsGapAndPage)
{
    makeBar(3);
    EXPECT_EQ(bar->CaptionButtonHeight(0), 27);
    EXPECT_EQ(bar->Groups()[0]->geometry(), QRect(1, 27, 175, 339));
    EXPECT_TRUE(bar->Groups()[0]->isVisible());
    EXPECT_FALSE(bar->Groups()[1]->isVisible());
    const QImage image = bar->grab().toImage();
    const QColor page = SystemColors::btnShadow(); // the list's colour
    expectRows(image, 5,
               {
                   {"border", 0, 0, SystemColors::btnShadow()},
                   {"button 0 top edge", 1, 1, SystemColors::btnHighlight()},
                   {"button 0 face", 2, 25, kGroupColor},
                   {"button 0 bottom edge", 26, 26, SystemColors::dkShadow3D()},
                   {"page", 27, 365, page},
                   {"button 1 top edge", 366, 366, SystemColors::btnHighlight()},
                   {"button 1 face", 367, 390, kGroupColor},
                   {"button 1 bottom edge", 391, 391, SystemColors::dkShadow3D()},
                   {"gap row", 392, 392, kGapColor},
                   {"button 2 top edge", 393, 393, SystemColors::btnHighlight()},
                   {"button 2 face", 394, 417, kGroupColor},
                   {"button 2 bottom edge", 418, 418, SystemColors::dkShadow3D()},
                   {"border", 419, 419, SystemColors::btnHighlight()},
               });
    // The dark line left of the page, from its bottom - 1 up to its top - 2.
    expectRows(image, 0,
               {
                   {"border above the line", 0, 24, SystemColors::btnShadow()},
                   {"line", 25, 365, SystemColors::dkShadow3D()},
                   {"border below the line", 366, 418, SystemColors::btnShadow()},
               });
}

TEST_F(BarFixture, SevenGroupBarHasA231By175Page)
{
    makeBar(7);
    EXPECT_EQ(bar->PageRect(), QRect(1, 27, 175, 231));
    EXPECT_EQ(bar->Groups()[0]->geometry(), QRect(1, 27, 175, 231));
    const QImage image = bar->grab().toImage();
    std::vector<RowCase> rows{{"page", 27, 257, SystemColors::btnShadow()}};
    for (int i = 1; i < 7; ++i) {
        const int top = 258 + (i - 1) * 27;
        rows.push_back({"button top edge", top, top, SystemColors::btnHighlight()});
        rows.push_back({"button face", top + 1, top + 24, kGroupColor});
        rows.push_back({"button bottom edge", top + 25, top + 25, SystemColors::dkShadow3D()});
        if (i < 6)
            rows.push_back({"gap row", top + 26, top + 26, kGapColor});
    }
    expectRows(image, 5, rows);
    EXPECT_EQ(image.pixelColor(1, 100), SystemColors::btnShadow()) << "page starts at column 1";
    EXPECT_EQ(image.pixelColor(175, 100), SystemColors::btnShadow()) << "175 columns wide";
    EXPECT_EQ(image.pixelColor(176, 100), SystemColors::btnHighlight()) << "right border";
}

TEST_F(BarFixture, OwnerDrawnCaptionsAndFixedCaptionHeights)
{
    makeBar(3);
    std::vector<GroupBarGroup *> drawn;
    bar->OnGroupDraw = [&](QObject *, GroupBarGroup *group, QPainter &canvas, const QRect &rect,
                           bool &ownerDraw) {
        EXPECT_FALSE(ownerDraw) << "OwnerDraw starts false";
        drawn.push_back(group);
        if (group == bar->Groups()[1]) {
            canvas.fillRect(rect, QColor(0, 0, 255));
            ownerDraw = true;
        }
    };
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(drawn.size(), 3u);
    const QRect button1 = bar->CaptionButtonRect(1);
    EXPECT_EQ(image.pixelColor(5, button1.top()), QColor(0, 0, 255)) << "no frame over an owner-drawn button";
    EXPECT_EQ(image.pixelColor(5, bar->CaptionButtonRect(2).top()), SystemColors::btnHighlight());

    bar->OnGroupDraw = nullptr;
    bar->Groups()[1]->setCaptionAutoSize(false);
    bar->Groups()[1]->setCaptionHeight(30);
    EXPECT_EQ(bar->CaptionButtonHeight(1), 31);
    EXPECT_EQ(bar->CaptionButtonRect(1).height(), 30);
    EXPECT_EQ(bar->Groups()[0]->geometry(), bar->PageRect()) << "the open group is placed again";
    EXPECT_EQ(bar->PageRect().height(), 339 - 4);
}

TEST_F(BarFixture, PressingACaptionOpensItOnlyWhenReleasedOverIt)
{
    makeBar(3);
    press(bar, captionPoint(2));
    EXPECT_EQ(bar->PressedIndex(), 2);
    EXPECT_TRUE(bar->PressedShown());
    moveHeld(bar, QPoint(80, 200));
    EXPECT_FALSE(bar->PressedShown()) << "pressed-away: drawn raised";
    release(bar, QPoint(80, 200));
    EXPECT_EQ(bar->ActiveGroupIndex(), 0);
    EXPECT_EQ(changes, 0);

    press(bar, captionPoint(2));
    moveHeld(bar, QPoint(80, 200));
    moveHeld(bar, captionPoint(2));
    EXPECT_TRUE(bar->PressedShown()) << "back over it: pressed again";
    release(bar, captionPoint(2));
    EXPECT_EQ(bar->ActiveGroupIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(bar->Groups()[2]->isVisible());
    EXPECT_FALSE(bar->Groups()[0]->isVisible());
    EXPECT_EQ(bar->Groups()[2]->geometry(), bar->PageRect());
    // Ten frames, d = k * H / 10 with H the new page's height (the last group's page is one gap shorter).
    EXPECT_EQ(bar->PageRect().height(), 338);
    EXPECT_EQ(bar->LastSlideOffsets(), (std::vector<int>{0, 33, 67, 101, 135, 169, 202, 236, 270, 304}));
}

TEST_F(BarFixture, SlidingBackUsesTheSameFrameOffsets)
{
    makeBar(7);
    bar->setFrequency(4);
    bar->setActiveGroupIndex(5);
    EXPECT_EQ(bar->LastSlideOffsets(), (std::vector<int>{0, 57, 115, 173}));
    bar->setActiveGroupIndex(1);
    EXPECT_EQ(bar->LastSlideOffsets(), (std::vector<int>{0, 57, 115, 173}));
    EXPECT_EQ(bar->Groups()[1]->geometry(), bar->PageRect());
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, bar->PageRect().top() + 10), SystemColors::btnShadow())
        << "the new page shows";
}

TEST_F(BarFixture, SlideFramesMoveTheButtonsInTheirDirection)
{
    makeBar(3);
    const QColor red(200, 0, 0), green(0, 160, 0);
    bar->List(0)->setColor(red);
    bar->List(1)->setColor(green);
    bar->setFrequency(4);
    std::vector<QImage> frames;
    bar->OnSlideFrame = [&](int k) {
        EXPECT_EQ(k, static_cast<int>(frames.size()));
        frames.push_back(bar->grab().toImage());
    };
    // 0 -> 1: button 1 travels up over the old page, the new page's top rows below it.
    bar->setActiveGroupIndex(1);
    const std::vector<int> d = OutBarLayout::frameOffsets(339, 4);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const int top = 366 - d[k]; // button 1 starts d rows above the old page's bottom
        const QImage &f = frames[k];
        EXPECT_EQ(f.pixelColor(5, top - 1), red) << "old page stays above, frame " << k;
        EXPECT_EQ(f.pixelColor(5, top), SystemColors::btnHighlight()) << "button 1 top edge, frame " << k;
        EXPECT_EQ(f.pixelColor(5, top + 26), kGapColor) << "its gap, frame " << k;
        if (d[k] > 0) {
            EXPECT_EQ(f.pixelColor(5, top + 27), green) << "new page's top rows, frame " << k;
        }
        EXPECT_EQ(f.pixelColor(5, 393), SystemColors::btnHighlight()) << "button 2 stays, frame " << k;
    }
    // 1 -> 0: the new page's top d rows at the top, button 1 and the old page shifted down by d.
    frames.clear();
    bar->setActiveGroupIndex(0);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t k = 1; k < 4; ++k) {
        const QImage &f = frames[k];
        EXPECT_EQ(f.pixelColor(5, 27 + d[k] - 1), red) << "new page, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 27 + d[k]), kGapColor) << "button 0's gap shifted, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 28 + d[k]), SystemColors::btnHighlight())
            << "button 1 shifted, frame " << k;
        EXPECT_EQ(f.pixelColor(5, 54 + d[k]), green) << "old page shifted, frame " << k;
    }
    EXPECT_TRUE(bar->Groups()[0]->isVisible());
    EXPECT_FALSE(bar->Groups()[1]->isVisible());
    EXPECT_EQ(bar->grab().toImage().pixelColor(5, 200), red) << "after the frames the new group is in place";
}

TEST_F(BarFixture, FrequencyOneShowsTheNewGroupAtOnce)
{
    makeBar(3);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(1);
    EXPECT_TRUE(bar->LastSlideOffsets().empty());
    EXPECT_TRUE(bar->Groups()[1]->isVisible());
    EXPECT_FALSE(bar->Groups()[0]->isVisible());
    EXPECT_EQ(changes, 1);
}

TEST_F(BarFixture, OnChangingCanRefuse)
{
    makeBar(3);
    GroupBarGroup *asked = nullptr;
    bar->OnChanging = [&](QObject *, GroupBarGroup *newGroup, bool &allow) {
        asked = newGroup;
        EXPECT_TRUE(allow) << "AllowChange starts true";
        allow = false;
    };
    clickCaption(1);
    EXPECT_EQ(asked, bar->Groups()[1]);
    EXPECT_EQ(bar->ActiveGroupIndex(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bar->Groups()[0]->isVisible());
}

TEST_F(BarFixture, ActivationEdgeCases)
{
    makeBar(3);
    EXPECT_EQ(errorText([&] { bar->setActiveGroupIndex(3); }),
              "Invalid ActiveGroupIndex value. Value must be between 0 and 2");
    bar->setActiveGroupIndex(-1);
    bar->setActiveGroupIndex(0);
    EXPECT_EQ(bar->ActiveGroupIndex(), 0);
    EXPECT_EQ(changes, 0) << "negative and current indexes do nothing";
    bar->Groups()[2]->setEnabled(false);
    clickCaption(2);
    EXPECT_EQ(bar->ActiveGroupIndex(), 0) << "a disabled group does not open";
    EXPECT_EQ(errorText([&] { bar->setButtonSpace(-1); }), "无效的属性值");
    EXPECT_EQ(errorText([&] { bar->CaptionButtonRect(3); }), "列表索引越界 (3)");
    EXPECT_EQ(errorText([&] { bar->Groups().Items(7); }), "列表索引越界 (7)");
}

TEST_F(BarFixture, LoadingRemembersTheIndexAndAppliesItWithoutAsking)
{
    makeBar(3);
    int asked = 0;
    bar->OnChanging = [&](QObject *, GroupBarGroup *, bool &) { ++asked; };
    bar->BeginLoad();
    bar->setActiveGroupIndex(2);
    EXPECT_EQ(bar->ActiveGroupIndex(), 0);
    bar->Loaded();
    EXPECT_EQ(bar->ActiveGroupIndex(), 2);
    EXPECT_EQ(asked, 0);
}

TEST_F(BarFixture, RemovingGroupsMovesTheOpenIndex)
{
    makeBar(3);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    changes = 0;
    delete bar->Groups()[2];
    EXPECT_EQ(bar->Groups().Count(), 2);
    EXPECT_EQ(bar->ActiveGroupIndex(), 1) << "removing the last open group opens the previous one";
    EXPECT_TRUE(bar->Groups()[1]->isVisible());
    EXPECT_EQ(bar->Groups()[1]->geometry(), bar->PageRect());
    EXPECT_EQ(changes, 1);

    bar->Groups().Delete(0);
    EXPECT_EQ(bar->ActiveGroupIndex(), 0) << "a group before the open one: the open group stays open";
    EXPECT_EQ(bar->Groups()[0]->Caption(), "group 1");
    bar->Groups().Delete(0);
    EXPECT_EQ(bar->ActiveGroupIndex(), -1);
    EXPECT_EQ(bar->Groups().Count(), 0);
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 50), SystemColors::btnFace()) << "no open group: the page is button face";
}

TEST_F(BarFixture, AFailingOnChangeStillRemovesTheGroup)
{
    makeBar(3);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    bar->OnChange = [](QObject *) { throw AppError("handler failed"); };
    EXPECT_EQ(errorText([&] { bar->Groups().Delete(2); }), "handler failed");
    EXPECT_EQ(bar->Groups().Count(), 2);
    EXPECT_EQ(bar->ActiveGroupIndex(), 1);
    EXPECT_TRUE(bar->Groups()[1]->isVisible());
}

TEST_F(BarFixture, ABarWithOneGroupNeverHitsACaption)
{
    makeBar(1);
    for (int y = 0; y < 420; y += 3)
        ASSERT_EQ(bar->GetGroupAt(80, y), -1) << y;
    clickCaption(0);
    EXPECT_EQ(bar->PressedIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(BarFixture, GroupIndexMovesTheGroupAndTheOpenGroupStaysOpen)
{
    makeBar(4);
    bar->setFrequency(1);
    bar->setActiveGroupIndex(2);
    GroupBarGroup *open = bar->Groups()[2];
    bar->Groups()[0]->setGroupIndex(3);
    EXPECT_EQ(bar->ActiveGroupIndex(), 1);
    EXPECT_EQ(bar->ActiveGroup(), open);
    open->setGroupIndex(9);
    EXPECT_EQ(open->GroupIndex(), 3) << "clamped to the last position";
    EXPECT_EQ(bar->ActiveGroupIndex(), 3);
    EXPECT_EQ(open->geometry(), bar->PageRect());
}

TEST_F(BarFixture, CaptionEditorCommitsWithEnterAndFocusLossButNotEscape)
{
    makeBar(3);
    std::vector<std::string> changed;
    bar->OnGroupCaptionChanged = [&](QObject *, GroupBarGroup *group) {
        changed.push_back(group->Caption());
    };
    bar->EditCaption(1);
    ASSERT_TRUE(bar->Editing());
    EXPECT_EQ(bar->GroupEdit()->geometry(), bar->CaptionButtonRect(1));
    EXPECT_EQ(bar->GroupEdit()->text(), QStringLiteral("group 1"));
    bar->GroupEdit()->setText(QStringLiteral("工具"));
    QTest::keyClick(bar->GroupEdit(), Qt::Key_Return);
    EXPECT_FALSE(bar->Editing());
    EXPECT_EQ(bar->Groups()[1]->Caption(), Ansi::fromUtf8("工具"));

    bar->EditCaption(1);
    bar->GroupEdit()->setText(QStringLiteral("dropped"));
    QTest::keyClick(bar->GroupEdit(), Qt::Key_Escape);
    EXPECT_EQ(bar->Groups()[1]->Caption(), Ansi::fromUtf8("工具"));

    bar->EditCaption(2);
    bar->GroupEdit()->setText(QStringLiteral("by focus"));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(bar->GroupEdit(), &focusOut);
    EXPECT_EQ(bar->Groups()[2]->Caption(), "by focus");
    EXPECT_EQ(changed, (std::vector<std::string>{Ansi::fromUtf8("工具"), "by focus"}));

    bar->OnGroupCaptionChanging = [](QObject *, GroupBarGroup *, const AnsiString &, bool &can) {
        can = false;
    };
    bar->EditCaption(0);
    bar->GroupEdit()->setText(QStringLiteral("refused"));
    QTest::keyClick(bar->GroupEdit(), Qt::Key_Return);
    EXPECT_EQ(bar->Groups()[0]->Caption(), "group 0");
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(BarFixture, ClickingAnotherCaptionWhileEditingOnlyEndsTheEditing)
{
    makeBar(3);
    bar->EditCaption(0);
    bar->GroupEdit()->setText(QStringLiteral("kept"));
    clickCaption(2);
    EXPECT_FALSE(bar->Editing());
    EXPECT_EQ(bar->ActiveGroupIndex(), 0);
    EXPECT_EQ(bar->Groups()[0]->Caption(), "kept");
    bar->EditCaption(1);
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(80, 200), Qt::RightButton);
    EXPECT_FALSE(bar->Editing()) << "the right button hides the editor";
    bar->EditCaption(1);
    bar->EditCaption(1);
    EXPECT_FALSE(bar->Editing()) << "a second request hides it";
}

TEST_F(BarFixture, HotCaptionFollowsThePointerAndThePollClearsIt)
{
    makeBar(3);
    bar->setHotTrack(true);
    bar->Groups()[1]->setHint(Ansi::fromUtf8("提示"));
    moveFree(bar, captionPoint(1));
    EXPECT_EQ(bar->HotIndex(), 1);
    EXPECT_TRUE(bar->hotPollRunning());
    EXPECT_EQ(bar->toolTip(), QStringLiteral("提示"));
    const QImage hot = bar->grab().toImage();
    const QRect button = bar->CaptionButtonRect(1);
    EXPECT_EQ(hot.pixelColor(5, button.top() + 1), SystemColors::light3D())
        << "the hot button shows both rings";

    QCursor::setPos(bar->mapToGlobal(captionPoint(1)));
    bar->hotPollTick();
    EXPECT_EQ(bar->HotIndex(), 1);
    QCursor::setPos(bar->mapToGlobal(QPoint(80, 200)));
    bar->hotPollTick();
    EXPECT_EQ(bar->HotIndex(), -1);
    EXPECT_FALSE(bar->hotPollRunning());
    EXPECT_EQ(bar->grab().toImage().pixelColor(5, button.top() + 1), kGroupColor) << "flat again";
}

TEST_F(BarFixture, DragHoverOpensTheGroupUnderThePointerAfterTheDelay)
{
    makeBar(3);
    bar->setFrequency(1);
    EXPECT_TRUE(bar->itemDragHover(bar->mapToGlobal(captionPoint(1))));
    EXPECT_EQ(bar->DragHoverIndex(), 1);
    EXPECT_TRUE(bar->dragHoverTimerRunning());
    bar->dragHoverTick();
    EXPECT_EQ(bar->ActiveGroupIndex(), 1);
    EXPECT_FALSE(bar->dragHoverTimerRunning());

    bar->itemDragHover(bar->mapToGlobal(captionPoint(2)));
    bar->itemDragHover(bar->mapToGlobal(QPoint(80, 200)));
    EXPECT_FALSE(bar->dragHoverTimerRunning()) << "moved off the caption: no timer";
    bar->dragHoverTick();
    EXPECT_EQ(bar->ActiveGroupIndex(), 1);
    EXPECT_FALSE(bar->itemDragHover(bar->mapToGlobal(QPoint(176, 100)))) << "the last column is refused";
    EXPECT_FALSE(bar->itemDragHover(bar->mapToGlobal(QPoint(100, 419)))) << "the last row is refused";
}

TEST_F(BarFixture, ListsFollowTheBarUntilSetThemselves)
{
    makeBar(3);
    ItemList *first = bar->List(0);
    ItemList *second = bar->List(1);
    bar->setGradientBeginColor(QColor(255, 255, 255));
    bar->setBackGroundMode(bkmGradientHorz);
    bar->setSelectionType(stExpanded);
    EXPECT_EQ(first->GradientBeginColor(), QColor(255, 255, 255));
    EXPECT_EQ(second->BackGroundMode(), bkmGradientHorz);
    EXPECT_EQ(second->SelectionType(), stExpanded);
    EXPECT_TRUE(second->ParentGradientBeginColor()) << "handing down keeps the flag";

    second->setGradientBeginColor(QColor(1, 2, 3));
    EXPECT_FALSE(second->ParentGradientBeginColor()) << "a different value set on the list clears the flag";
    second->setSelectionType(stExpanded);
    EXPECT_TRUE(second->ParentSelectionType()) << "the same value keeps it";
    bar->setGradientBeginColor(QColor(9, 9, 9));
    EXPECT_EQ(first->GradientBeginColor(), QColor(9, 9, 9));
    EXPECT_EQ(second->GradientBeginColor(), QColor(1, 2, 3));
    second->setParentGradientBeginColor(true);
    EXPECT_EQ(second->GradientBeginColor(), QColor(9, 9, 9)) << "setting the flag copies the bar's value";

    auto *images = new ImageList(16, 16);
    bar->setSmallImages(images);
    EXPECT_EQ(first->SmallImages(), images);
    EXPECT_EQ(bar->Groups().Add()->List()->SmallImages(), images) << "new lists take the bar's values";
    delete images;
    EXPECT_EQ(bar->SmallImages(), nullptr) << "a destroyed image list is forgotten";
    EXPECT_EQ(first->SmallImages(), nullptr);
}

TEST_F(BarFixture, ListEventsReachTheBar)
{
    makeBar(3);
    ItemList *list = bar->List(0);
    list->setViewStyle(vsSmallIcon);
    list->setItemSpace(6);
    addItems(*list, {"a", "b"});
    std::vector<std::string> order;
    list->OnExecuteItem = [&](QObject *, ItemListItem *, bool &) { order.push_back("list execute"); };
    list->OnButtonClick = [&](QObject *, ItemListItem *) { order.push_back("list click"); };
    bar->OnExecuteItem = [&](QObject *sender, ItemListItem *, bool &processed) {
        EXPECT_EQ(sender, list);
        order.push_back("bar execute");
        processed = true;
    };
    bar->OnButtonClick = [&](QObject *sender, ItemListItem *item) {
        EXPECT_EQ(sender, list);
        EXPECT_EQ(list->ItemIndex(), item->Index());
        order.push_back("bar click");
    };
    const QPoint onB = list->Items()[1]->DisplayRect().center();
    press(list, onB);
    release(list, onB);
    EXPECT_EQ(order, (std::vector<std::string>{"bar execute", "list click", "bar click"}))
        << "the bar's Processed stops the list's own execution";
}

TEST_F(BarFixture, OneSelectedClearsTheOtherListsSelection)
{
    makeBar(3);
    addItems(*bar->List(0), {"a"});
    addItems(*bar->List(1), {"b"});
    bar->List(0)->setItemIndex(0);
    bar->List(1)->setItemIndex(0);
    EXPECT_EQ(bar->List(0)->ItemIndex(), 0) << "without OneSelected both keep theirs";
    bar->setOneSelected(true);
    bar->List(0)->setItemIndex(-1);
    bar->List(0)->setItemIndex(0);
    EXPECT_EQ(bar->List(1)->ItemIndex(), -1);
    EXPECT_EQ(bar->List(0)->ItemIndex(), 0);
}

TEST_F(BarFixture, MouseDownReachesTheBarsHandlerWithTheButton)
{
    makeBar(3);
    std::vector<Qt::MouseButton> buttons;
    bar->OnMouseDown = [&](QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        EXPECT_EQ(sender, bar);
        buttons.push_back(button);
    };
    sendMouse(bar, QEvent::MouseButtonPress, captionPoint(1), Qt::RightButton);
    sendMouse(bar, QEvent::MouseButtonRelease, captionPoint(1), Qt::RightButton);
    EXPECT_EQ(buttons, (std::vector<Qt::MouseButton>{Qt::RightButton}));
    EXPECT_EQ(bar->ActiveGroupIndex(), 0) << "the right button opens nothing";
}

TEST_F(BarFixture, AGroupCanHoldAnyControlInPlaceOfItsList)
{
    makeBar(3);
    delete bar->List(0);
    auto *panel = new QLabel(QStringLiteral("info"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    panel->setPalette(palette);
    bar->Groups()[0]->fillWith(panel);
    EXPECT_EQ(panel->parentWidget(), bar->Groups()[0]);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 175, 339));
    EXPECT_EQ(bar->grab().toImage().pixelColor(170, 300), QColor(0, 128, 0));
    bar->setButtonSpace(3);
    EXPECT_EQ(panel->size(), bar->PageRect().size()) << "it follows the page";
}

TEST_F(BarFixture, DraggingAnItemOverACaptionOpensThatGroupForTheDrop)
{
    makeBar(3);
    bar->setFrequency(1);
    for (int i = 0; i < 3; ++i) {
        bar->List(i)->setViewStyle(vsSmallIcon);
        bar->List(i)->setItemSpace(6);
    }
    addItems(*bar->List(0), {"a", "b"});
    addItems(*bar->List(2), {"x"});
    ItemList *source = bar->List(0);
    const QPoint onA = source->Items()[0]->DisplayRect().center();
    const auto inSource = [&](QWidget *w, QPoint p) { return source->mapFromGlobal(w->mapToGlobal(p)); };
    press(source, onA);
    moveHeld(source, onA + QPoint(0, 10));
    ASSERT_TRUE(source->Dragging());
    moveHeld(source, inSource(bar, captionPoint(2)));
    EXPECT_EQ(bar->DragHoverIndex(), 2);
    EXPECT_EQ(source->DragCursorName(), DragCursors::kMove) << "the bar accepts the drag over its captions";
    bar->dragHoverTick();
    ASSERT_EQ(bar->ActiveGroupIndex(), 2);
    ItemList *target = bar->List(2);
    const QPoint belowX = inSource(target, QPoint(40, target->Items()[0]->DisplayRect().bottom() + 20));
    moveHeld(source, belowX);
    EXPECT_EQ(target->DropPosition(), 1);
    EXPECT_FALSE(bar->dragHoverTimerRunning());
    release(source, belowX);
    EXPECT_EQ(captionsOf(*source), (std::vector<std::string>{"b"}));
    EXPECT_EQ(captionsOf(*target), (std::vector<std::string>{"x", "a"}));
}
