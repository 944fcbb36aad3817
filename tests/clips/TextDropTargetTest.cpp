/*
 * Exercises TextDropTarget with no window system: choosing a drop effect from the keys and the
 * supported and allowed sets, one drag's course through enter, over, drop and leave, and
 * registration on a control. The text is fetched once per drag, either at entry or at the drop.
 * FakeControl is a Control whose client origin sits at screen (100, 200) and whose attach and
 * detach answers are scripted. SourceText builds DragData whose fetch closure counts calls, and
 * record() logs each event with the text and point it saw.
 */
#include "clips/TextDropTarget.h"

#include "base/AppError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Effect = TextDropTarget::Effect;
using Effects = TextDropTarget::Effects;
using Key = TextDropTarget::Key;
using Keys = TextDropTarget::Keys;
using Point = TextDropTarget::Point;

// Every effect; used as the supported or allowed set wherever a case does not narrow it.
const Effects kAll{Effect::Copy, Effect::Move, Effect::Link};

// A control whose client area starts at (100, 200) on the screen.
class FakeControl : public TextDropTarget::Control
{
public:
    explicit FakeControl(std::string name = "groupBar") : controlName(std::move(name)) {}
    std::string controlName;
    // These flags script the control's replies; attached points at the target only while an
    // accepted attach is in force.
    bool controlExists = true;
    bool attachAnswer = true;
    bool detachAnswer = true;
    TextDropTarget *attached = nullptr;
    // Call counts let tests tell a skipped attach or detach from a refused one.
    int attachCalls = 0;
    int detachCalls = 0;

    std::string name() const override { return controlName; }
    bool exists() const override { return controlExists; }
    // Client coordinates are the screen point minus (100, 200), so screen (110, 220) becomes
    // client (10, 20).
    Point toClient(Point p) const override { return {p.x - 100, p.y - 200}; }
    bool attach(TextDropTarget &target) override
    {
        ++attachCalls;
        if (attachAnswer)
            attached = &target;
        return attachAnswer;
    }
    bool detach() override
    {
        ++detachCalls;
        if (detachAnswer)
            attached = nullptr;
        return detachAnswer;
    }
};

// What a source offers, and how often its text was fetched.
struct SourceText {
    bool offersText = true;
    bool delivers = true;
    std::string bytes;
    int fetches = 0;

    TextDropTarget::DragData data()
    {
        TextDropTarget::DragData d;
        d.offersText = offersText;
        // The closure captures this, so the SourceText must outlive every DragData it hands out.
        // Each call counts as a fetch and yields nullopt when delivers is false.
        d.fetchText = [this]() -> std::optional<AnsiString> {
            ++fetches;
            if (!delivers)
                return std::nullopt;
            return bytes;
        };
        return d;
    }
};

// The events as they fire, with the text visible to each.
struct EventLog {
    std::vector<std::string> events;
    std::vector<std::string> texts;
    std::vector<Point> points;
};

// Enter, over and drop log their name, the target's droppedText() and the point at that moment,
// which shows when the text became available. Leave logs its name only, as its handler gets no
// keys or point.
void record(TextDropTarget &target, EventLog &log)
{
    auto recorder = [&target, &log](const char *name) {
        return [&target, &log, name](TextDropTarget &sender, Keys, Point point, Effect &) {
            // Each handler must be given, as sender, the target it was installed on.
            EXPECT_EQ(&sender, &target);
            log.events.push_back(name);
            log.texts.push_back(target.droppedText());
            log.points.push_back(point);
        };
    };
    target.onEnter = recorder("enter");
    target.onDragOver = recorder("over");
    target.onDrop = recorder("drop");
    target.onLeave = [&log](TextDropTarget &) { log.events.push_back("leave"); };
}

TEST(TextDropTarget, ChoosesTheEffectFromTheKeysAndTheAllowedEffects)
{
    struct Case {
        const char *name;
        Effects supported;
        Keys keys;
        Effects allowed;
        Effect expected;
    };
    // The expectations follow one rule. Start from the supported effects the source also allows,
    // and prefer Link for Ctrl+Shift, Move for Shift and Copy otherwise. When the preferred effect
    // is missing, fall back to Copy if present, else to what remains. Example: Move supported but
    // only Copy allowed leaves an empty set, so None; Shift with only Link left gives Link.
    const Case cases[] = {
        {"plain drag copies", kAll, {}, kAll, Effect::Copy},
        {"ctrl alone copies", kAll, Key::Ctrl, kAll, Effect::Copy},
        {"shift moves", kAll, Key::Shift, kAll, Effect::Move},
        {"ctrl+shift links", kAll, {Key::Shift, Key::Ctrl}, kAll, Effect::Link},
        {"alt is ignored", kAll, Key::Alt, kAll, Effect::Copy},
        {"shift+alt still moves", kAll, {Key::Shift, Key::Alt}, kAll, Effect::Move},
        {"mouse buttons are ignored",
         kAll,
         {Key::LeftButton, Key::RightButton, Key::MiddleButton},
         kAll,
         Effect::Copy},
        {"ctrl+shift without link copies",
         kAll,
         {Key::Shift, Key::Ctrl},
         {Effect::Copy, Effect::Move},
         Effect::Copy},
        {"shift without move copies", kAll, Key::Shift, {Effect::Copy, Effect::Link}, Effect::Copy},
        {"shift without move or copy links", kAll, Key::Shift, Effect::Link, Effect::Link},
        {"only move allowed", kAll, {}, Effect::Move, Effect::Move},
        {"only link allowed", kAll, Key::Ctrl, Effect::Link, Effect::Link},
        {"nothing allowed", kAll, {}, {}, Effect::None},
        {"no supported effects", {}, {}, kAll, Effect::None},
        {"move supported only", Effect::Move, {}, kAll, Effect::Move},
        {"link supported only, shift", Effect::Link, Key::Shift, kAll, Effect::Link},
        {"copy supported only, ctrl+shift", Effect::Copy, {Key::Shift, Key::Ctrl}, kAll, Effect::Copy},
        {"copy and move, ctrl+shift",
         {Effect::Copy, Effect::Move},
         {Key::Shift, Key::Ctrl},
         kAll,
         Effect::Copy},
        {"move supported, source allows copy", Effect::Move, {}, Effect::Copy, Effect::None},
    };
    for (const Case &c : cases) {
        TextDropTarget target;
        // Each case uses a fresh target so no supported set carries over.
        target.setSupportedEffects(c.supported);
        EXPECT_EQ(target.chooseEffect(c.keys, {5, 6}, c.allowed), c.expected) << c.name;
    }
}

TEST(TextDropTarget, EffectChooserDecidesFromTheEffectsLeftBySupportedEffects)
{
    TextDropTarget target;
    target.setSupportedEffects({Effect::Copy, Effect::Link});
    Effects seen;
    Point seenPoint;
    // A custom chooser replaces the rule. It receives the keys, the point and only the effects
    // both supported and allowed, and its answer is returned as it stands, even outside that set.
    target.onChooseEffect = [&](TextDropTarget &, Keys keys, Point point, Effects allowed) {
        seen = allowed;
        seenPoint = point;
        EXPECT_EQ(keys, Keys(Key::Shift));
        return Effect::Move; // the chooser may answer anything
    };
    EXPECT_EQ(target.chooseEffect(Key::Shift, {7, 8}, kAll), Effect::Move);
    EXPECT_EQ(seen, (Effects{Effect::Copy, Effect::Link}));
    EXPECT_EQ(seenPoint, (Point{7, 8}));
}

// One drag over the target, entered, moved and dropped, for each kind of source.
TEST(TextDropTarget, DropSequencesAnswerTheSourceAndFireTheEvents)
{
    // dataOnEnter picks when the text is fetched, and delivers false makes that fetch fail.
    // fetchesAtEnter is the count right after dragEnter, 0 meaning the fetch waits for the drop.
    struct Case {
        const char *name;
        bool offersText;
        bool delivers;
        std::string bytes;
        bool dataOnEnter;
        Keys keys;
        // expected
        Effect enterEffect;
        int fetchesAtEnter;
        std::vector<std::string> events;
        std::string textAtDrop;
        Effect dropEffect;
    };
    // A 10 MB text must come through the drop whole.
    const std::string big(10 * 1024 * 1024, 'x');
    // Contrast the two failures: a failed fetch at entry still lets drop fire, with empty text and
    // Copy. A failed fetch at the drop suppresses the drop event and tells the source None.
    const Case cases[] = {
        {"not text: no events, effect none",
         false,
         true,
         "text",
         true,
         {},
         Effect::None,
         0,
         {},
         "",
         Effect::None},
        {"fetch at entry",
         true,
         true,
         "Hello",
         true,
         {},
         Effect::Copy,
         1,
         {"enter", "over", "drop"},
         "Hello",
         Effect::Copy},
        {"fetch at the drop",
         true,
         true,
         "Hello",
         false,
         {},
         Effect::Copy,
         0,
         {"enter", "over", "drop"},
         "Hello",
         Effect::Copy},
        {"fetch failure at the drop: no drop event",
         true,
         false,
         "x",
         false,
         {},
         Effect::Copy,
         0,
         {"enter", "over"},
         "",
         Effect::None},
        {"fetch failure at entry: drop fires with no text",
         true,
         false,
         "x",
         true,
         {},
         Effect::Copy,
         1,
         {"enter", "over", "drop"},
         "",
         Effect::Copy},
        {"text up to its first zero byte",
         true,
         true,
         std::string("ab\0cd", 5),
         true,
         {},
         Effect::Copy,
         1,
         {"enter", "over", "drop"},
         "ab",
         Effect::Copy},
        {"blanks are delivered",
         true,
         true,
         " \t ",
         true,
         {},
         Effect::Copy,
         1,
         {"enter", "over", "drop"},
         " \t ",
         Effect::Copy},
        {"10 MB text",
         true,
         true,
         big,
         true,
         {},
         Effect::Copy,
         1,
         {"enter", "over", "drop"},
         big,
         Effect::Copy},
        {"shift moves",
         true,
         true,
         "t",
         true,
         Key::Shift,
         Effect::Move,
         1,
         {"enter", "over", "drop"},
         "t",
         Effect::Move},
        {"ctrl+shift links",
         true,
         true,
         "t",
         true,
         {Key::Shift, Key::Ctrl},
         Effect::Link,
         1,
         {"enter", "over", "drop"},
         "t",
         Effect::Link},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE attaches the case name to every failure in the loop body.
        SCOPED_TRACE(c.name);
        SourceText source{c.offersText, c.delivers, c.bytes};
        TextDropTarget target;
        target.setSupportedEffects(kAll);
        target.setDataOnEnter(c.dataOnEnter);
        EventLog log;
        record(target, log);

        // Every call allows kAll and the logging handlers leave the effect alone, so the result
        // reflects only the keys.
        EXPECT_EQ(target.dragEnter(source.data(), c.keys, {110, 220}, kAll), c.enterEffect);
        EXPECT_EQ(source.fetches, c.fetchesAtEnter);
        // A drag is held only when the source offers text.
        EXPECT_EQ(target.holdsDrag(), c.offersText);
        EXPECT_EQ(target.dragOver(c.keys, {111, 221}, kAll), c.enterEffect);
        EXPECT_EQ(target.drop(c.keys, {112, 222}, kAll), c.dropEffect);
        EXPECT_EQ(log.events, c.events);
        // The text is checked only when drop fired, since otherwise the log has no drop entry.
        if (!log.events.empty() && log.events.back() == "drop") {
            EXPECT_TRUE(log.texts.back() == c.textAtDrop) << "text at the drop";
        }
        EXPECT_LE(source.fetches, 1) << "the text is fetched once per drag";
        EXPECT_TRUE(target.droppedText().empty()) << "cleared after the drop";
        // Dropping ends the drag whatever its outcome, including a failed fetch.
        EXPECT_FALSE(target.holdsDrag());
    }
}

TEST(TextDropTarget, EventsGetClientPointsAndTheTextFetchedAtEntry)
{
    SourceText source{true, true, "abc"};
    TextDropTarget target;
    target.setSupportedEffects(kAll);
    target.setDataOnEnter(true);
    // With a control registered, handler points and lastPoint() go through toClient: screen (140,
    // 260) becomes (40, 60) at the drop.
    target.registerControl(std::make_shared<FakeControl>());
    EventLog log;
    record(target, log);

    target.dragEnter(source.data(), {}, {110, 220}, kAll);
    EXPECT_EQ(target.lastPoint(), (Point{10, 20}));
    target.dragOver({}, {130, 250}, kAll);
    EXPECT_EQ(target.lastPoint(), (Point{30, 50}));
    target.drop({}, {140, 260}, kAll);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter", "over", "drop"}));
    // All three events see "abc" because dataOnEnter fetched it before onEnter ran.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"abc", "abc", "abc"}));
    EXPECT_EQ(log.points, (std::vector<Point>{{10, 20}, {30, 50}, {40, 60}}));
}

TEST(TextDropTarget, LeaveForgetsTheDragAndFiresOnLeave)
{
    // Leave fires onLeave even for a drag refused at entry, which fired no enter. It forgets the
    // drag, so later over and drop calls answer None.
    for (const bool offersText : {true, false}) {
        SCOPED_TRACE(offersText ? "accepted drag" : "refused drag");
        SourceText source{offersText, true, "abc"};
        TextDropTarget target;
        target.setSupportedEffects(kAll);
        target.setDataOnEnter(true);
        EventLog log;
        record(target, log);
        target.dragEnter(source.data(), {}, {0, 0}, kAll);
        target.dragLeave();
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.back(), "leave");
        EXPECT_TRUE(target.droppedText().empty());
        EXPECT_FALSE(target.holdsDrag());
        // Over after the leave: no drag, so no drop is possible.
        EXPECT_EQ(target.dragOver({}, {1, 1}, kAll), Effect::None);
        EXPECT_EQ(target.drop({}, {1, 1}, kAll), Effect::None);
    }
}

TEST(TextDropTarget, AnErrorInTheDropHandlerStillEndsTheDrag)
{
    SourceText source{true, true, "abc"};
    TextDropTarget target;
    target.setSupportedEffects(kAll);
    target.setDataOnEnter(true);
    // The exception passes out of drop, yet the text and the held drag are cleared all the same.
    target.onDrop = [](TextDropTarget &, Keys, Point, Effect &) { throw AppError("boom"); };
    target.dragEnter(source.data(), {}, {0, 0}, kAll);
    EXPECT_THROW(target.drop({}, {0, 0}, kAll), AppError);
    EXPECT_TRUE(target.droppedText().empty());
    EXPECT_FALSE(target.holdsDrag());
}

TEST(TextDropTarget, HandlersMayChangeTheEffectTheSourceIsTold)
{
    SourceText source{true, true, "abc"};
    TextDropTarget target;
    target.setSupportedEffects(kAll);
    // Each handler overwrites the effect chosen for its stage, and the call returns that value, so
    // the source is told Link, Move and None regardless of the keys.
    target.onEnter = [](TextDropTarget &, Keys, Point, Effect &effect) { effect = Effect::Link; };
    target.onDragOver = [](TextDropTarget &, Keys, Point, Effect &effect) { effect = Effect::Move; };
    target.onDrop = [](TextDropTarget &, Keys, Point, Effect &effect) { effect = Effect::None; };
    EXPECT_EQ(target.dragEnter(source.data(), {}, {0, 0}, kAll), Effect::Link);
    EXPECT_EQ(target.dragOver({}, {0, 0}, kAll), Effect::Move);
    EXPECT_EQ(target.drop({}, {0, 0}, kAll), Effect::None);
}

TEST(TextDropTarget, ANewDragStartsWithoutTheTextOfTheLastOne)
{
    SourceText first{true, true, "first"};
    SourceText second{true, true, "second"};
    TextDropTarget target;
    target.setSupportedEffects(kAll);
    target.setDataOnEnter(true);
    target.dragEnter(first.data(), {}, {0, 0}, kAll);
    // A second dragEnter with no leave between replaces the first drag's text. A refused drag
    // after it clears the text and holds nothing, so no earlier text reaches a later drop.
    target.dragEnter(second.data(), {}, {0, 0}, kAll); // a leave that never came
    EXPECT_EQ(target.droppedText(), "second");
    SourceText refused{false, true, "files"};
    target.dragEnter(refused.data(), {}, {0, 0}, kAll);
    EXPECT_TRUE(target.droppedText().empty());
    EXPECT_FALSE(target.holdsDrag());
}

TEST(TextDropTarget, RegistrationFollowsTheControlsAnswer)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        auto control = std::make_shared<FakeControl>();
        // A refused attach raises AppError naming the control, yet the control stays recorded.
        // revokeControl then forgets it and calls detach only when an attach succeeded.
        control->attachAnswer = accepted;
        TextDropTarget target;
        if (accepted) {
            target.registerControl(control);
        } else {
            try {
                target.registerControl(control);
                ADD_FAILURE() << "no error raised";
            } catch (const AppError &e) {
                EXPECT_STREQ(e.what(), "Failed to Register groupBar");
            }
        }
        EXPECT_EQ(target.isRegistered(), accepted);
        EXPECT_EQ(target.control(), control.get()) << "the control stays recorded";
        EXPECT_EQ(control->attached, accepted ? &target : nullptr);
        target.revokeControl();
        EXPECT_FALSE(target.isRegistered());
        EXPECT_EQ(target.control(), nullptr);
        EXPECT_EQ(control->detachCalls, accepted ? 1 : 0) << "only a registration that exists";
    }
}

TEST(TextDropTarget, RegisteringAnotherControlRevokesTheFirst)
{
    auto first = std::make_shared<FakeControl>("First");
    auto second = std::make_shared<FakeControl>("Second");
    TextDropTarget target;
    // Registering the same control again does nothing. A different control first detaches the
    // previous one, and nullptr just revokes.
    target.registerControl(first);
    target.registerControl(first);
    EXPECT_EQ(first->attachCalls, 1) << "the same control again changes nothing";
    target.registerControl(second);
    EXPECT_EQ(first->detachCalls, 1);
    EXPECT_EQ(first->attached, nullptr);
    EXPECT_EQ(second->attached, &target);
    target.registerControl(nullptr);
    EXPECT_EQ(second->detachCalls, 1);
    EXPECT_FALSE(target.isRegistered());
    EXPECT_EQ(target.control(), nullptr);
}

TEST(TextDropTarget, RefusedRevocationRaisesAndKeepsTheControl)
{
    auto control = std::make_shared<FakeControl>();
    TextDropTarget target;
    target.registerControl(control);
    // A refused detach raises AppError and keeps both the control and the registration, so
    // revokeControl can be called again once detach succeeds.
    control->detachAnswer = false;
    try {
        target.revokeControl();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Failed to Unregister groupBar");
    }
    EXPECT_EQ(target.control(), control.get());
    EXPECT_TRUE(target.isRegistered());
    control->detachAnswer = true;
    target.revokeControl();
    EXPECT_EQ(control->detachCalls, 2) << "a refused revocation is tried again";
    EXPECT_EQ(target.control(), nullptr);
}

TEST(TextDropTarget, AControlThatIsGoneIsForgottenWithoutRevoking)
{
    auto control = std::make_shared<FakeControl>();
    TextDropTarget target;
    target.registerControl(control);
    // When the control reports it no longer exists, revokeControl forgets it without calling
    // detach.
    control->controlExists = false;
    target.revokeControl();
    EXPECT_EQ(control->detachCalls, 0);
    EXPECT_EQ(target.control(), nullptr);
}

TEST(TextDropTarget, DestructionRevokesAndNeverRaises)
{
    auto control = std::make_shared<FakeControl>();
    {
        TextDropTarget target;
        target.registerControl(control);
    }
    EXPECT_EQ(control->detachCalls, 1);
    EXPECT_EQ(control->attached, nullptr);
    // When the destructor's revocation is refused, the AppError must not escape.
    auto stubborn = std::make_shared<FakeControl>();
    stubborn->detachAnswer = false;
    EXPECT_NO_THROW({
        TextDropTarget target;
        target.registerControl(stubborn);
    });
}

TEST(TextDropTarget, PropertiesStartAsDocumented)
{
    // By default nothing is supported, the text is fetched at the drop, and no control or drag is
    // held.
    TextDropTarget target;
    EXPECT_TRUE(target.supportedEffects().empty());
    EXPECT_FALSE(target.dataOnEnter());
    EXPECT_FALSE(target.isRegistered());
    EXPECT_EQ(target.control(), nullptr);
    EXPECT_FALSE(target.holdsDrag());
    EXPECT_TRUE(target.droppedText().empty());
}

} // namespace
