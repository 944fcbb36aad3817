/*
 * Drives WidgetDropControl with real Qt drag events. The fixture's window holds a "groupBar"
 * container with two lists and a TextDropTarget registered on it through WidgetDropControl::of.
 * Its handlers log each event, its point and the text at the drop. Helpers send drag events
 * straight to one widget and return the action the source would be told, IgnoreAction when
 * refused. Tests cover several child widgets counting as one drag, keys choosing the action,
 * refused non-text drags, handler errors, late children, a second target, a deleted container and
 * the static conversions.
 */
#include "clips/WidgetDropControl.h"

#include "base/AppError.h"
#include "support/ModalDriver.h"
#include "kit/QtText.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;
using Effect = TextDropTarget::Effect;
using Key = TextDropTarget::Key;
using Keys = TextDropTarget::Keys;
using Point = TextDropTarget::Point;
// Every drag the helpers build allows all three actions unless a test narrows them.
constexpr Qt::DropActions kAllActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// A window with the control "groupBar" holding two lists side by side, and a text drop target on it.
class WidgetDropControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        // The container and the lists are owned by window through Qt parenting; the raw pointers
        // only address them.
        container = new QWidget(&window);
        container->setObjectName(QStringLiteral("groupBar"));
        container->setGeometry(10, 10, 200, 150);
        left = new QListWidget(container);
        left->setGeometry(0, 0, 100, 150);
        // The lists sit side by side: left spans x 0 to 100 of the container, right spans 100 to
        // 200.
        right = new QListWidget(container);
        right->setGeometry(100, 0, 100, 150);
        window.show();

        target.setSupportedEffects({Effect::Copy, Effect::Move, Effect::Link});
        target.setDataOnEnter(true);
        target.onEnter = [this](TextDropTarget &, Keys, Point p, Effect &) {
            events.push_back("enter");
            points.push_back(p);
        };
        target.onDragOver = [this](TextDropTarget &, Keys, Point p, Effect &) {
            events.push_back("over");
            points.push_back(p);
        };
        target.onLeave = [this](TextDropTarget &) { events.push_back("leave"); };
        target.onDrop = [this](TextDropTarget &, Keys, Point p, Effect &) {
            events.push_back("drop");
            points.push_back(p);
            // droppedText() is read inside onDrop because the target has cleared it by the time
            // drop returns.
            dropped.push_back(target.droppedText());
        };
        // Registration is on the container, so drags arriving at any of its children are expected
        // to reach this one target.
        target.registerControl(WidgetDropControl::of(container));
    }

    // The viewport of a list is the widget under the pointer, as Qt finds it.
    static QWidget *spot(QListWidget *list) { return list->viewport(); }

    // Sends an enter and then a move at the same point, and reports the move's outcome.
    Qt::DropAction enter(QWidget *w, const QMimeData &data, Qt::KeyboardModifiers mods = Qt::NoModifier,
                         Qt::DropActions actions = kAllActions)
    {
        QDragEnterEvent e(QPoint(5, 5), actions, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(w, &e);
        QDragMoveEvent m(QPoint(5, 5), actions, &data, Qt::LeftButton, mods);
        // The move starts from the enter event's acceptance and action, so if the move is left
        // untouched the returned action still reflects the answer given on entry.
        m.setAccepted(e.isAccepted());
        m.setDropAction(e.dropAction());
        QApplication::sendEvent(w, &m);
        return m.isAccepted() ? m.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction move(QWidget *w, const QMimeData &data, QPoint p,
                        Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QDragMoveEvent m(p, kAllActions, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(w, &m);
        return m.isAccepted() ? m.dropAction() : Qt::IgnoreAction;
    }
    // What Qt sends when the pointer passes from one widget to another.
    Qt::DropAction pass(QWidget *from, QWidget *to, const QMimeData &data)
    {
        QDragLeaveEvent leave;
        QApplication::sendEvent(from, &leave);
        return enter(to, data);
    }
    void leave(QWidget *w)
    {
        QDragLeaveEvent e;
        QApplication::sendEvent(w, &e);
        // Processing events lets any work posted by the leave run before the test inspects the
        // log.
        QApplication::processEvents();
    }
    Qt::DropAction drop(QWidget *w, const QMimeData &data, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The drop lands at (7, 8) in the receiving widget, which points[2] checks after
        // conversion to the control.
        QDropEvent e(QPointF(7, 8), kAllActions, &data, Qt::NoButton, mods);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    }
    // Heap-allocated so one drag's data can be passed by reference to each of its events.
    static std::unique_ptr<QMimeData> text(const QString &t)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(t);
        return data;
    }

    QWidget window;
    QWidget *container = nullptr;
    QListWidget *left = nullptr;
    QListWidget *right = nullptr;
    TextDropTarget target;
    std::vector<std::string> events;
    std::vector<Point> points;
    std::vector<AnsiString> dropped;
};

TEST_F(WidgetDropControlTest, ADropOverAListInsideTheControlReachesTheTarget)
{
    const auto data = text(QStringLiteral("Hello 中文"));
    EXPECT_EQ(enter(spot(left), *data), Qt::CopyAction);
    EXPECT_EQ(move(spot(left), *data, QPoint(20, 30)), Qt::CopyAction);
    EXPECT_EQ(drop(spot(left), *data), Qt::CopyAction);
    EXPECT_EQ(events, (Events{"enter", "over", "drop"}));
    ASSERT_EQ(dropped.size(), 1u);
    // The dropped bytes are the Qt string converted to the ANSI code page, the same bytes as
    // kZhong and kWen in the quick-paste tests.
    EXPECT_EQ(dropped[0], "Hello \xD6\xD0\xCE\xC4");
    EXPECT_TRUE(target.droppedText().empty());
    // Points are in client coordinates of the control, wherever the event arrived.
    const QPoint viewportOrigin = spot(left)->mapTo(container, QPoint(0, 0));
    EXPECT_EQ(points[1], (Point{viewportOrigin.x() + 20, viewportOrigin.y() + 30}));
    EXPECT_EQ(points[2], (Point{viewportOrigin.x() + 7, viewportOrigin.y() + 8}));
}

TEST_F(WidgetDropControlTest, PassingFromOneChildToAnotherIsOneDrag)
{
    const auto data = text(QStringLiteral("abc"));
    // Going left list, container, right list yields a single enter; each re-entry appears as an
    // over, with no leave in between.
    enter(spot(left), *data);
    EXPECT_EQ(pass(spot(left), container, *data), Qt::CopyAction);
    EXPECT_EQ(pass(container, spot(right), *data), Qt::CopyAction);
    QApplication::processEvents();
    EXPECT_EQ(events, (Events{"enter", "over", "over"}));
    EXPECT_EQ(drop(spot(right), *data), Qt::CopyAction);
    EXPECT_EQ(events.back(), "drop");
    EXPECT_EQ(dropped, (std::vector<AnsiString>{"abc"}));
}

TEST_F(WidgetDropControlTest, TheKeysChooseTheActionTheSourceIsTold)
{
    struct Case {
        const char *name;
        Qt::KeyboardModifiers mods;
        Qt::DropAction expected;
    };
    const Case cases[] = {
        {"plain", Qt::NoModifier, Qt::CopyAction},
        {"ctrl", Qt::ControlModifier, Qt::CopyAction},
        {"shift", Qt::ShiftModifier, Qt::MoveAction},
        {"ctrl+shift", Qt::ShiftModifier | Qt::ControlModifier, Qt::LinkAction},
    };
    for (const Case &c : cases) {
        const auto data = text(QStringLiteral("keys"));
        // Plain and Ctrl copy, Shift moves, Ctrl+Shift links, and the drop must tell the source
        // the same action as entry.
        EXPECT_EQ(enter(spot(right), *data, c.mods), c.expected) << c.name;
        EXPECT_EQ(drop(spot(right), *data, c.mods), c.expected) << c.name;
    }
    EXPECT_EQ(dropped.size(), 4u);
}

TEST_F(WidgetDropControlTest, OtherDragsAreRefusedAndOnlyLeaveFires)
{
    // Neither a PNG-only drag nor a file drag counts as text, even though the file drag carries
    // its path as text. Both are refused at entry, and only the leave reaches the target.
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    files.setText(QStringLiteral("/tmp/a.txt"));
    for (const QMimeData *data :
         {static_cast<const QMimeData *>(&image), static_cast<const QMimeData *>(&files)}) {
        events.clear();
        EXPECT_EQ(enter(spot(left), *data), Qt::IgnoreAction);
        EXPECT_EQ(move(spot(left), *data, QPoint(9, 9)), Qt::IgnoreAction);
        leave(spot(left));
        EXPECT_EQ(events, (Events{"leave"}));
    }
    EXPECT_TRUE(dropped.empty());
}

TEST_F(WidgetDropControlTest, LeavingTheControlFiresLeaveOnce)
{
    const auto data = text(QStringLiteral("abc"));
    enter(spot(left), *data);
    leave(spot(left));
    EXPECT_EQ(events, (Events{"enter", "leave"}));
    EXPECT_FALSE(target.holdsDrag());
}

TEST_F(WidgetDropControlTest, WebLinksAndTextWithAZeroAreText)
{
    QMimeData link;
    // A web link carrying its text form is accepted as text, unlike local files. Text with a zero
    // character is cut there, so only "ab" is dropped.
    link.setUrls({QUrl(QStringLiteral("http://example.com/"))});
    link.setText(QStringLiteral("http://example.com/"));
    enter(spot(left), link);
    drop(spot(left), link);
    const auto zero = text(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    enter(spot(left), *zero);
    drop(spot(left), *zero);
    EXPECT_EQ(dropped, (std::vector<AnsiString>{"http://example.com/", "ab"}));
}

TEST_F(WidgetDropControlTest, AnErrorInTheDropHandlerRefusesTheDropAndIsShownAfterIt)
{
    // A throwing handler makes the drop refused, so the source is told IgnoreAction. The message
    // then appears in a box with a full stop appended.
    target.onDrop = [](TextDropTarget &, Keys, Point, Effect &) { throw AppError("写 /x/clip/a.txt 失败"); };
    QString shown;
    whenModal([&shown](QWidget *box) {
        shown = boxMessage(box);
        box->close();
    });
    const auto data = text(QStringLiteral("a"));
    enter(spot(left), *data, Qt::ShiftModifier);
    EXPECT_EQ(drop(spot(left), *data, Qt::ShiftModifier), Qt::IgnoreAction) << "a move source keeps its text";
    // The box appears only after the drop returns, so events are pumped for up to 200 rounds of 10
    // ms until the callback has captured the message.
    for (int i = 0; i < 200 && shown.isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(shown, QStringLiteral("写 /x/clip/a.txt 失败."));
}

TEST_F(WidgetDropControlTest, TheDropHandlerDecidesWhatTheSourceIsToldAtTheDrop)
{
    struct Case {
        const char *name;
        Effect setByHandler;
        Qt::DropAction told;
    };
    const Case cases[] = {
        {"left as chosen", Effect::Move, Qt::MoveAction},
        {"changed to copy", Effect::Copy, Qt::CopyAction},
        {"changed to none", Effect::None, Qt::IgnoreAction},
    };
    for (const Case &c : cases) {
        // For the Move case the handler leaves the effect alone, so the source is told what Shift
        // chose; the other cases overwrite it.
        target.onDrop = [&c](TextDropTarget &, Keys, Point, Effect &effect) {
            if (c.setByHandler != Effect::Move)
                effect = c.setByHandler;
        };
        const auto data = text(QStringLiteral("told"));
        EXPECT_EQ(enter(spot(left), *data, Qt::ShiftModifier), Qt::MoveAction) << c.name;
        EXPECT_EQ(drop(spot(left), *data, Qt::ShiftModifier), c.told) << c.name;
    }
}

TEST_F(WidgetDropControlTest, ChildrenAddedLaterTakePartAndRevokingRestoresThem)
{
    // A child created after registration is also made to accept drops, as are the existing list
    // viewports.
    auto *late = new QLabel(QStringLiteral("later"), container);
    late->setGeometry(0, 0, 50, 20);
    EXPECT_TRUE(late->acceptDrops());
    EXPECT_TRUE(spot(left)->acceptDrops());
    const auto data = text(QStringLiteral("late"));
    enter(late, *data);
    drop(late, *data);
    EXPECT_EQ(dropped, (std::vector<AnsiString>{"late"}));

    // Revoking turns drop acceptance off on the container and its children, after which a drag
    // over a list reaches no handler.
    target.revokeControl();
    EXPECT_FALSE(late->acceptDrops());
    EXPECT_FALSE(container->acceptDrops());
    events.clear();
    enter(spot(left), *data);
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetDropControlTest, ASecondTargetOnTheSameControlIsRefused)
{
    // The container already has a target, so this registration is refused with the container's
    // name in the message. The first registration stays intact.
    TextDropTarget second;
    try {
        second.registerControl(WidgetDropControl::of(container));
        ADD_FAILURE() << "no error raised";
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Failed to Register groupBar");
    }
    EXPECT_FALSE(second.isRegistered());
    EXPECT_TRUE(target.isRegistered());
}

TEST_F(WidgetDropControlTest, DestroyedControlIsForgottenQuietly)
{
    // Deleting the container leaves the target with a control that no longer exists, and revoking
    // then forgets it without raising.
    delete container;
    container = nullptr;
    EXPECT_NO_THROW(target.revokeControl());
    EXPECT_EQ(target.control(), nullptr);
}

TEST(WidgetDropControl, MapsKeysAndActions)
{
    // keysOf folds modifiers and mouse buttons into one Keys set. effectsOf maps allowed Qt
    // actions to Effects, giving an empty set for IgnoreAction, and actionOf maps back, None to
    // IgnoreAction.
    EXPECT_EQ(
        WidgetDropControl::keysOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, Qt::NoButton),
        (Keys{Key::Shift, Key::Ctrl, Key::Alt}));
    EXPECT_EQ(WidgetDropControl::keysOf(Qt::NoModifier, Qt::LeftButton | Qt::RightButton | Qt::MiddleButton),
              (Keys{Key::LeftButton, Key::RightButton, Key::MiddleButton}));
    EXPECT_EQ(WidgetDropControl::effectsOf(kAllActions),
              (TextDropTarget::Effects{Effect::Copy, Effect::Move, Effect::Link}));
    EXPECT_EQ(WidgetDropControl::effectsOf(Qt::MoveAction), TextDropTarget::Effects(Effect::Move));
    EXPECT_TRUE(WidgetDropControl::effectsOf(Qt::IgnoreAction).empty());
    EXPECT_EQ(WidgetDropControl::actionOf(Effect::Copy), Qt::CopyAction);
    EXPECT_EQ(WidgetDropControl::actionOf(Effect::Move), Qt::MoveAction);
    EXPECT_EQ(WidgetDropControl::actionOf(Effect::Link), Qt::LinkAction);
    EXPECT_EQ(WidgetDropControl::actionOf(Effect::None), Qt::IgnoreAction);
}

TEST(WidgetDropControl, DragDataIsTheTextInTheAnsiCodePage)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("中"));
    // fetchText converts the text to the ANSI code page when called, and answers nullopt once the
    // QMimeData it came from has been deleted. Data with only an HTML form offers no text.
    const TextDropTarget::DragData drag = WidgetDropControl::dragDataOf(data.get());
    EXPECT_TRUE(drag.offersText);
    ASSERT_TRUE(drag.fetchText);
    EXPECT_EQ(drag.fetchText(), std::optional<AnsiString>("\xD6\xD0"));
    data.reset();
    EXPECT_EQ(drag.fetchText(), std::nullopt) << "the data of a drag that has gone";
    QMimeData html;
    html.setHtml(QStringLiteral("<b>x</b>"));
    EXPECT_FALSE(WidgetDropControl::dragDataOf(&html).offersText);
}

} // namespace
