/*
 * Tests TDropTextTarget, a text drop target driven here through its IDropTarget-style calls with
 * screen points, key states and a FakeDataObject. ChooseEffect picks one effect from the keys, the
 * drag types and what the source allows, and the enter, over, drop and leave calls hand that
 * choice back while firing the OnEnter, OnDragOver, OnDrop and OnLeave handlers that record()
 * hooks into an EventLog. FakeControl stands for the window the target registers with and turns
 * screen points into client points, while FakeDragImages keeps the drag-image calls as text. Other
 * tests cover registration and revocation, reference counting and the starting property values.
 */
#include "clips/DropTarget.h"

#include "base/AppError.h"
#include "fakes/FakeDataObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Ole::DROPEFFECT_COPY;
using Ole::DROPEFFECT_LINK;
using Ole::DROPEFFECT_MOVE;
using Ole::DROPEFFECT_NONE;
using Ole::DWORD;
// Every effect a source can allow; passing it as the allowed set leaves the choice to the keys and
// the drag types.
constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
// All three drag types, so the target itself rules out no effect.
const TDragTypes kAllTypes{dtCopy, dtMove, dtLink};

// A control whose client area starts at (100, 200) on the screen.
class FakeControl : public Drop::Control
{
public:
    // The default name is the one the expected messages carry, such as "Failed to Register
    // DCOutBar1".
    explicit FakeControl(std::string name = "DCOutBar1") : name(std::move(name)) {}
    std::string name;
    // Setting this false makes RevokeControl forget the control without calling RevokeDragDrop.
    bool windowExists = true;
    // The answers the two calls return; registered changes only on S_OK, so a refused call leaves
    // the previous pointer in place.
    Ole::HRESULT registerResult = Ole::S_OK;
    Ole::HRESULT revokeResult = Ole::S_OK;
    Ole::IDropTarget *registered = nullptr;
    // Both counters include refused calls.
    int registerCalls = 0;
    int revokeCalls = 0;

    std::string Name() const override { return name; }
    bool WindowExists() const override { return windowExists; }
    // Subtracts the client origin: screen (110, 220) becomes client (10, 20).
    Drop::Point ScreenToClient(Drop::Point p) const override { return {p.x - 100, p.y - 200}; }
    // Adds one on each axis, which is why client (10, 20) reaches the drag image as "enter 11,21".
    Drop::Point ClientToWindow(Drop::Point p) const override { return {p.x + 1, p.y + 1}; }
    Ole::HRESULT RegisterDragDrop(Ole::IDropTarget *target) override
    {
        ++registerCalls;
        if (registerResult == Ole::S_OK)
            registered = target;
        return registerResult;
    }
    Ole::HRESULT RevokeDragDrop() override
    {
        ++revokeCalls;
        if (revokeResult == Ole::S_OK)
            registered = nullptr;
        return revokeResult;
    }
};

// Stands in for the drag-image helper, keeping each call as a line of text so a test can compare
// the whole sequence.
class FakeDragImages : public Drop::DragImages
{
public:
    // Returned as the drag's image; the tests use 0 for a drag without an image and any other
    // value for one with it.
    std::uintptr_t list = 0;
    std::vector<std::string> calls;
    std::optional<Drop::CursorImageList> cursor;

    // Always reports hot spot (3, 4), which shows up as "cursor 0 at 3,4".
    std::uintptr_t GetDragImage(Drop::Point &hotSpot) override
    {
        hotSpot = {3, 4};
        return list;
    }
    void SetDragCursorImage(const Drop::CursorImageList &c, int index, Drop::Point hotSpot) override
    {
        // Kept so a test can check the size and transparency the target asks for.
        cursor = c;
        calls.push_back("cursor " + std::to_string(index) + " at " + std::to_string(hotSpot.x) + "," +
                        std::to_string(hotSpot.y));
    }
    void DragEnter(Drop::Point p) override { calls.push_back("enter " + pointText(p)); }
    void DragMove(Drop::Point p) override { calls.push_back("move " + pointText(p)); }
    void DragLeave() override { calls.push_back("leave"); }
    void DragShowNolock(bool show) override { calls.push_back(show ? "show" : "hide"); }

private:
    static std::string pointText(Drop::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

// The events as they fire, with the text visible to each.
struct EventLog {
    // events also gets "leave", but texts and points grow only for enter, over and drop, so the
    // three vectors line up by index only while no leave is logged.
    std::vector<std::string> events;
    std::vector<std::string> texts;
    std::vector<Drop::Point> points;
};

// Hooks all four events of target into log; each entry is taken when its handler runs, so texts
// shows what DroppedText held at that moment. target and log are captured by reference and must
// outlive any event the handlers receive.
void record(TDropTextTarget &target, EventLog &log)
{
    // Builds one handler per event name; name points to a string literal, so it stays valid after
    // record returns.
    auto recorder = [&target, &log](const char *name) {
        return [&target, &log, name](TDropTarget *sender, Drop::ShiftState, Drop::Point point, DWORD &) {
            // Each handler also checks that it receives the target itself as sender.
            EXPECT_EQ(sender, &target);
            log.events.push_back(name);
            log.texts.push_back(target.DroppedText());
            log.points.push_back(point);
        };
    };
    target.OnEnter = recorder("enter");
    target.OnDragOver = recorder("over");
    target.OnDrop = recorder("drop");
    // OnLeave gets no point or effect, so it adds only to events.
    target.OnLeave = [&log](TDropTarget *) { log.events.push_back("leave"); };
}

TEST(DropTarget, ChooseEffectFollowsTheKeysAndTheAllowedEffects)
{
    using namespace Drop;
    // One row: the drag types set on the target, the keys held, the effects the source allows and
    // the effect ChooseEffect must return.
    struct Case {
        const char *name;
        TDragTypes types;
        ShiftState shift;
        DWORD allowed;
        DWORD expected;
    };
    // Shift asks for move, Ctrl+Shift for link and anything else for copy, with a fallback when
    // the source or the drag types forbid the pick; Ctrl+Shift with only copy and move allowed
    // gives copy, while the move type alone against a source allowing only copy leaves nothing, so
    // none.
    const Case cases[] = {
        {"plain drag copies", kAllTypes, 0, kAll, DROPEFFECT_COPY},
        {"ctrl alone copies", kAllTypes, ssCtrl, kAll, DROPEFFECT_COPY},
        {"shift moves", kAllTypes, ssShift, kAll, DROPEFFECT_MOVE},
        {"ctrl+shift links", kAllTypes, ssShift | ssCtrl, kAll, DROPEFFECT_LINK},
        {"alt is ignored", kAllTypes, ssAlt, kAll, DROPEFFECT_COPY},
        {"shift+alt still moves", kAllTypes, ssShift | ssAlt, kAll, DROPEFFECT_MOVE},
        {"mouse buttons are ignored", kAllTypes, ssLeft | ssRight | ssMiddle, kAll, DROPEFFECT_COPY},
        {"ctrl+shift without link copies", kAllTypes, ssShift | ssCtrl, DROPEFFECT_COPY | DROPEFFECT_MOVE,
         DROPEFFECT_COPY},
        {"shift without move copies", kAllTypes, ssShift, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {"shift without move or copy links", kAllTypes, ssShift, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {"only move allowed", kAllTypes, 0, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"only link allowed", kAllTypes, ssCtrl, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {"nothing allowed", kAllTypes, 0, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {"no drag types", TDragTypes{}, 0, kAll, DROPEFFECT_NONE},
        {"move type only", TDragTypes{dtMove}, 0, kAll, DROPEFFECT_MOVE},
        {"link type only, shift", TDragTypes{dtLink}, ssShift, kAll, DROPEFFECT_LINK},
        {"copy type only, ctrl+shift", TDragTypes{dtCopy}, ssShift | ssCtrl, kAll, DROPEFFECT_COPY},
        {"copy and move, ctrl+shift", TDragTypes{dtCopy, dtMove}, ssShift | ssCtrl, kAll, DROPEFFECT_COPY},
        {"move type, source allows copy", TDragTypes{dtMove}, 0, DROPEFFECT_COPY, DROPEFFECT_NONE},
    };
    for (const Case &c : cases) {
        // A fresh target per row, so no drag types carry over.
        TDropTextTarget target;
        target.setDragtypes(c.types);
        // The row's name is streamed so a failing row names itself.
        EXPECT_EQ(target.ChooseEffect(c.shift, {5, 6}, c.allowed), c.expected) << c.name;
    }
}

// A handler on OnGetDropEffect receives the allowed effects already narrowed by the drag types,
// and its answer is returned as is: kAll narrowed by copy and link gives COPY|LINK, yet the
// handler answers MOVE and MOVE comes back.
TEST(DropTarget, OnGetDropEffectDecidesFromTheEffectsLeftByTheDragTypes)
{
    TDropTextTarget target;
    target.setDragtypes({dtCopy, dtLink});
    // Starts at a value the handler overwrites, so an unchanged value would show it never ran.
    DWORD seen = 0xFF;
    Drop::Point seenPoint;
    target.OnGetDropEffect = [&](TDropTarget *, Drop::ShiftState shift, Drop::Point point, DWORD &effect) {
        seen = effect;
        seenPoint = point;
        EXPECT_EQ(shift, Drop::ssShift);
        effect = DROPEFFECT_MOVE; // the handler may answer anything
    };
    EXPECT_EQ(target.ChooseEffect(Drop::ssShift, {7, 8}, kAll), DROPEFFECT_MOVE);
    EXPECT_EQ(seen, DROPEFFECT_COPY | DROPEFFECT_LINK);
    EXPECT_EQ(seenPoint, (Drop::Point{7, 8}));
}

// MK_ key bits map one to one onto ShiftState bits; no keys gives an empty state.
TEST(DropTarget, KeyStateBecomesShiftState)
{
    using namespace Ole;
    EXPECT_EQ(Drop::shiftStateOf(0), 0u);
    EXPECT_EQ(Drop::shiftStateOf(MK_SHIFT | MK_CONTROL | MK_ALT),
              unsigned(Drop::ssShift | Drop::ssCtrl | Drop::ssAlt));
    EXPECT_EQ(Drop::shiftStateOf(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON),
              unsigned(Drop::ssLeft | Drop::ssRight | Drop::ssMiddle));
}

// One drag over the target, entered, moved and dropped, for each kind of source.
TEST(DropTarget, DropSequencesAnswerTheSourceAndFireTheEvents)
{
    // One scripted drag: what the fake source offers (text format, GetData result, medium, bytes),
    // whether the target fetches at enter and the keys held; then the effect expected from enter
    // and over, the GetData calls made by enter, the events fired, the text seen at the drop and
    // the final effect.
    struct Case {
        const char *name;
        bool offersText;
        Ole::HRESULT getData;
        DWORD tymed;
        std::string bytes;
        bool getDataOnEnter;
        DWORD keyState;
        // expected
        DWORD enterEffect;
        int fetchesAtEnter;
        std::vector<std::string> events;
        std::string textAtDrop;
        DWORD dropEffect;
    };
    // Ten MiB of 'x', to check that a large text arrives whole.
    const std::string big(10 * 1024 * 1024, 'x');
    // A failure's moment matters: a fetch failing at the drop suppresses OnDrop and answers none,
    // while one failing at entry still lets OnDrop fire with empty text and answers copy. Text
    // stops at the first zero byte, so "ab\0cd" arrives as "ab", and a medium other than global
    // memory ends like a fetch failing at the drop.
    const Case cases[] = {
        {"refused format: no events, effect none",
         false,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         "text",
         true,
         0,
         DROPEFFECT_NONE,
         0,
         {},
         "",
         DROPEFFECT_NONE},
        {"fetch at entry",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         "Hello",
         true,
         0,
         DROPEFFECT_COPY,
         1,
         {"enter", "over", "drop"},
         "Hello",
         DROPEFFECT_COPY},
        {"fetch at the drop",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         "Hello",
         false,
         0,
         DROPEFFECT_COPY,
         0,
         {"enter", "over", "drop"},
         "Hello",
         DROPEFFECT_COPY},
        {"fetch failure at the drop: no drop event",
         true,
         Ole::E_FAIL,
         Ole::TYMED_HGLOBAL,
         "x",
         false,
         0,
         DROPEFFECT_COPY,
         0,
         {"enter", "over"},
         "",
         DROPEFFECT_NONE},
        {"fetch failure at entry: drop fires with no text",
         true,
         Ole::E_FAIL,
         Ole::TYMED_HGLOBAL,
         "x",
         true,
         0,
         DROPEFFECT_COPY,
         1,
         {"enter", "over", "drop"},
         "",
         DROPEFFECT_COPY},
        {"medium other than global memory",
         true,
         Ole::S_OK,
         Ole::TYMED_FILE,
         "x",
         false,
         0,
         DROPEFFECT_COPY,
         0,
         {"enter", "over"},
         "",
         DROPEFFECT_NONE},
        {"text up to its first zero byte",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         std::string("ab\0cd", 5),
         true,
         0,
         DROPEFFECT_COPY,
         1,
         {"enter", "over", "drop"},
         "ab",
         DROPEFFECT_COPY},
        {"blanks are delivered",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         " \t ",
         true,
         0,
         DROPEFFECT_COPY,
         1,
         {"enter", "over", "drop"},
         " \t ",
         DROPEFFECT_COPY},
        {"10 MB text",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         big,
         true,
         0,
         DROPEFFECT_COPY,
         1,
         {"enter", "over", "drop"},
         big,
         DROPEFFECT_COPY},
        {"shift moves",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         "t",
         true,
         Ole::MK_SHIFT,
         DROPEFFECT_MOVE,
         1,
         {"enter", "over", "drop"},
         "t",
         DROPEFFECT_MOVE},
        {"ctrl+shift links",
         true,
         Ole::S_OK,
         Ole::TYMED_HGLOBAL,
         "t",
         true,
         Ole::MK_SHIFT | Ole::MK_CONTROL,
         DROPEFFECT_LINK,
         1,
         {"enter", "over", "drop"},
         "t",
         DROPEFFECT_LINK},
    };
    // Each case gets its own data object and target, so counts and use counts start fresh.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = std::make_shared<FakeDataObject>();
        data->offersText = c.offersText;
        data->getDataResult = c.getData;
        data->tymed = c.tymed;
        data->bytes = c.bytes;
        TDropTextTarget target;
        target.setDragtypes(kAllTypes);
        target.setGetDataOnEnter(c.getDataOnEnter);
        EventLog log;
        record(target, log);

        // Reset before each call, since each call writes its answer into effect.
        DWORD effect = kAll;
        EXPECT_EQ(target.DragEnter(data, c.keyState, {110, 220}, effect), Ole::S_OK);
        EXPECT_EQ(effect, c.enterEffect);
        EXPECT_EQ(data->getDataCalls, c.fetchesAtEnter);
        // The target keeps the data object only when it accepted the text format.
        EXPECT_EQ(target.HoldsDataObject(), c.offersText);

        effect = kAll;
        EXPECT_EQ(target.DragOver(c.keyState, {111, 221}, effect), Ole::S_OK);
        EXPECT_EQ(effect, c.enterEffect);

        effect = kAll;
        EXPECT_EQ(target.Drop(data, c.keyState, {112, 222}, effect), Ole::S_OK);
        EXPECT_EQ(effect, c.dropEffect);
        EXPECT_EQ(log.events, c.events);
        // Checked only when a drop fired; otherwise texts.back() would come from the over event.
        if (!log.events.empty() && log.events.back() == "drop") {
            EXPECT_TRUE(log.texts.back() == c.textAtDrop) << "text at the drop";
        }
        // These hold after every case: at most one fetch, the text cleared and the target's
        // reference dropped, so a use_count of 1 is the test's own.
        EXPECT_LE(data->getDataCalls, 1) << "the text is fetched once per drag";
        EXPECT_TRUE(target.DroppedText().empty()) << "cleared after the drop";
        EXPECT_FALSE(target.HoldsDataObject());
        EXPECT_EQ(data.use_count(), 1) << "the data object's reference is given back";
    }
}

// With a registered FakeControl, screen points become client points: (110, 220) gives (10, 20),
// (130, 250) gives (30, 50) and (140, 260) gives (40, 60). The text fetched at enter is visible to
// all three events.
TEST(DropTarget, EventsGetClientPointsAndTheTextFetchedAtEntry)
{
    auto data = std::make_shared<FakeDataObject>();
    data->bytes = "abc";
    TDropTextTarget target;
    target.setDragtypes(kAllTypes);
    target.setGetDataOnEnter(true);
    target.RegisterControl(std::make_shared<FakeControl>());
    EventLog log;
    record(target, log);

    DWORD effect = kAll;
    target.DragEnter(data, 0, {110, 220}, effect);
    EXPECT_EQ(target.LastPoint(), (Drop::Point{10, 20}));
    target.DragOver(0, {130, 250}, effect);
    EXPECT_EQ(target.LastPoint(), (Drop::Point{30, 50}));
    target.Drop(data, 0, {140, 260}, effect);
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"abc", "abc", "abc"}));
    EXPECT_EQ(log.points, (std::vector<Drop::Point>{{10, 20}, {30, 50}, {40, 60}}));
}

// Leave clears the text and releases the data object whether the enter accepted the drag or
// refused it.
TEST(DropTarget, DragLeaveForgetsTheDragAndFiresOnLeave)
{
    struct Case {
        const char *name;
        bool offersText;
    };
    for (const Case &c : {Case{"accepted drag", true}, Case{"refused drag", false}}) {
        auto data = std::make_shared<FakeDataObject>();
        data->offersText = c.offersText;
        data->bytes = "abc";
        TDropTextTarget target;
        target.setDragtypes(kAllTypes);
        target.setGetDataOnEnter(true);
        EventLog log;
        record(target, log);
        DWORD effect = kAll;
        target.DragEnter(data, 0, {0, 0}, effect);
        EXPECT_EQ(target.DragLeave(), Ole::S_OK);
        EXPECT_EQ(log.events.back(), "leave") << c.name;
        EXPECT_TRUE(target.DroppedText().empty()) << c.name;
        EXPECT_FALSE(target.HoldsDataObject()) << c.name;
        EXPECT_EQ(data.use_count(), 1) << c.name;
        // Over after the leave: no data object, so no drop is possible.
        effect = kAll;
        target.DragOver(0, {1, 1}, effect);
        EXPECT_EQ(effect, DROPEFFECT_NONE) << c.name;
    }
}

// An exception from OnDrop reaches the caller of Drop, yet the drag's text and data object are
// already cleared.
TEST(DropTarget, AnErrorInTheDropHandlerStillEndsTheDrag)
{
    auto data = std::make_shared<FakeDataObject>();
    data->bytes = "abc";
    TDropTextTarget target;
    target.setDragtypes(kAllTypes);
    target.setGetDataOnEnter(true);
    target.OnDrop = [](TDropTarget *, Drop::ShiftState, Drop::Point, DWORD &) { throw AppError("boom"); };
    DWORD effect = kAll;
    target.DragEnter(data, 0, {0, 0}, effect);
    EXPECT_THROW(target.Drop(data, 0, {0, 0}, effect), AppError);
    EXPECT_TRUE(target.DroppedText().empty());
    EXPECT_FALSE(target.HoldsDataObject());
}

// Drop returns whatever effect OnDrop leaves in its argument, here none though copy was chosen.
TEST(DropTarget, DropHandlerMayChangeTheEffect)
{
    auto data = std::make_shared<FakeDataObject>();
    data->bytes = "abc";
    TDropTextTarget target;
    target.setDragtypes(kAllTypes);
    target.OnDrop = [](TDropTarget *, Drop::ShiftState, Drop::Point, DWORD &effect) {
        effect = DROPEFFECT_NONE;
    };
    DWORD effect = kAll;
    target.DragEnter(data, 0, {0, 0}, effect);
    effect = kAll;
    target.Drop(data, 0, {0, 0}, effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
}

// A second enter without a leave replaces the held drag: the text is fetched again and the first
// object's reference dropped.
TEST(DropTarget, ANewDragStartsWithoutTheTextOfTheLastOne)
{
    auto first = std::make_shared<FakeDataObject>();
    first->bytes = "first";
    auto second = std::make_shared<FakeDataObject>();
    second->bytes = "second";
    TDropTextTarget target;
    target.setDragtypes(kAllTypes);
    target.setGetDataOnEnter(true);
    DWORD effect = kAll;
    target.DragEnter(first, 0, {0, 0}, effect);
    target.DragEnter(second, 0, {0, 0}, effect); // a leave that never came
    EXPECT_EQ(target.DroppedText(), "second");
    EXPECT_EQ(first.use_count(), 1);
}

// A refused registration raises AppError naming the control, yet the control stays recorded;
// RevokeControl then forgets it and calls RevokeDragDrop only when the registration succeeded.
TEST(DropTarget, RegistrationFollowsTheSystemsAnswers)
{
    struct Case {
        const char *name;
        Ole::HRESULT registerResult;
        bool expectRegistered;
        const char *error;
    };
    const Case cases[] = {
        {"accepted", Ole::S_OK, true, nullptr},
        {"already registered elsewhere", Ole::DRAGDROP_E_ALREADYREGISTERED, false,
         "Failed to Register DCOutBar1"},
        {"invalid window", Ole::DRAGDROP_E_INVALIDHWND, false, "Failed to Register DCOutBar1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto control = std::make_shared<FakeControl>();
        control->registerResult = c.registerResult;
        TDropTextTarget target;
        // A null error marks a row expected to register without raising.
        if (c.error) {
            try {
                target.RegisterControl(control);
                ADD_FAILURE() << "no error raised";
            } catch (const AppError &e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            target.RegisterControl(control);
        }
        EXPECT_EQ(target.Registered(), c.expectRegistered);
        EXPECT_EQ(target.TargetControl(), control.get()) << "the control stays recorded";
        EXPECT_EQ(control->registered,
                  c.expectRegistered ? static_cast<Ole::IDropTarget *>(&target) : nullptr);
        target.RevokeControl();
        EXPECT_FALSE(target.Registered());
        EXPECT_EQ(target.TargetControl(), nullptr);
        EXPECT_EQ(control->revokeCalls, c.expectRegistered ? 1 : 0) << "only a registration that exists";
    }
}

// Registering the same control twice calls RegisterDragDrop once, a different control revokes the
// first before registering, and nullptr revokes and leaves no control.
TEST(DropTarget, RegisteringAnotherControlRevokesTheFirst)
{
    auto first = std::make_shared<FakeControl>("First");
    auto second = std::make_shared<FakeControl>("Second");
    TDropTextTarget target;
    target.RegisterControl(first);
    target.RegisterControl(first);
    EXPECT_EQ(first->registerCalls, 1) << "the same control again changes nothing";
    target.RegisterControl(second);
    EXPECT_EQ(first->revokeCalls, 1);
    EXPECT_EQ(first->registered, nullptr);
    EXPECT_EQ(second->registered, static_cast<Ole::IDropTarget *>(&target));
    target.RegisterControl(nullptr);
    EXPECT_EQ(second->revokeCalls, 1);
    EXPECT_FALSE(target.Registered());
    EXPECT_EQ(target.TargetControl(), nullptr);
}

// A refused revocation raises and keeps the control, so a later RevokeControl tries again; the
// second, accepted try brings revokeCalls to 2 and clears the control.
TEST(DropTarget, RefusedRevocationRaisesAndKeepsTheControl)
{
    auto control = std::make_shared<FakeControl>();
    TDropTextTarget target;
    target.RegisterControl(control);
    control->revokeResult = Ole::E_FAIL;
    try {
        target.RevokeControl();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError &e) {
        EXPECT_STREQ(e.what(), "Failed to Unregister DCOutBar1");
    }
    EXPECT_EQ(target.TargetControl(), control.get());
    control->revokeResult = Ole::S_OK;
    target.RevokeControl();
    EXPECT_EQ(control->revokeCalls, 2) << "a refused revocation is tried again";
    EXPECT_EQ(target.TargetControl(), nullptr);
}

// When the control's window is gone, RevokeDragDrop is not called and the control is just dropped.
TEST(DropTarget, AControlWithoutWindowIsForgottenWithoutRevoking)
{
    auto control = std::make_shared<FakeControl>();
    TDropTextTarget target;
    target.RegisterControl(control);
    control->windowExists = false;
    target.RevokeControl();
    EXPECT_EQ(control->revokeCalls, 0);
    EXPECT_EQ(target.TargetControl(), nullptr);
}

// The destructor revokes the registration, and a refused revocation during destruction does not
// raise.
TEST(DropTarget, DestructionRevokesAndNeverRaises)
{
    auto control = std::make_shared<FakeControl>();
    {
        TDropTextTarget target;
        target.RegisterControl(control);
    }
    EXPECT_EQ(control->revokeCalls, 1);
    EXPECT_EQ(control->registered, nullptr);
    auto stubborn = std::make_shared<FakeControl>();
    stubborn->revokeResult = Ole::E_FAIL;
    EXPECT_NO_THROW({
        TDropTextTarget target;
        target.RegisterControl(stubborn);
    });
}

// The count starts at 1 for the component's own hold, and each successful QueryInterface adds one,
// so after IDropTarget and IUnknown it is 3 and three releases bring it to 0, where a fourth
// leaves it. An unknown interface answers E_NOINTERFACE and nulls the pointer.
TEST(DropTarget, InterfacesAndReferenceCount)
{
    TDropTextTarget target;
    EXPECT_EQ(target.RefCount(), 1) << "the component holds itself";
    void *object = nullptr;
    EXPECT_EQ(target.QueryInterface(Ole::IID::IDropTarget, &object), Ole::S_OK);
    EXPECT_EQ(object, static_cast<Ole::IDropTarget *>(&target));
    EXPECT_EQ(target.RefCount(), 2);
    EXPECT_EQ(target.QueryInterface(Ole::IID::IUnknown, &object), Ole::S_OK);
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(target.QueryInterface(Ole::IID::IDataObject, &object), Ole::E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(target.Release(), 2u);
    EXPECT_EQ(target.Release(), 1u);
    EXPECT_EQ(target.Release(), 0u);
    EXPECT_EQ(target.Release(), 0u) << "a surplus release never frees what the owner holds";
}

// By default there are no drag types, the text is fetched at the drop, the image is shown, and
// nothing is registered, held or dropped.
TEST(DropTarget, PropertiesStartAsDocumented)
{
    TDropTextTarget target;
    EXPECT_TRUE(target.Dragtypes().empty());
    EXPECT_FALSE(target.GetDataOnEnter());
    EXPECT_TRUE(target.ShowImage());
    EXPECT_FALSE(target.Registered());
    EXPECT_EQ(target.TargetControl(), nullptr);
    EXPECT_FALSE(target.HoldsDataObject());
    EXPECT_TRUE(target.DroppedText().empty());
}

// Our own drag with an image: enter sets a 32 by 32 transparent cursor and shows it at window
// point (11, 21); over at an unchanged point sends nothing and at a new one sends a move; turning
// ShowImage off and on hides and shows it; the drop ends with leave.
TEST(DropTarget, DragImageOfOurOwnDragFollowsTheCursor)
{
    auto data = std::make_shared<FakeDataObject>();
    FakeDragImages images;
    // Any nonzero value marks a drag that has an image.
    images.list = 42;
    TDropTextTarget target;
    target.setDragtypes(kAllTypes);
    target.setDragImages(&images);
    target.RegisterControl(std::make_shared<FakeControl>());
    DWORD effect = kAll;
    target.DragEnter(data, 0, {110, 220}, effect);
    EXPECT_TRUE(target.DragImageShown());
    ASSERT_TRUE(images.cursor.has_value());
    EXPECT_EQ(images.cursor->width, 32);
    EXPECT_EQ(images.cursor->height, 32);
    EXPECT_TRUE(images.cursor->transparent);
    target.DragOver(0, {110, 220}, effect); // same point: no move
    // Client (20, 30) becomes window (21, 31) in the move call.
    target.DragOver(0, {120, 230}, effect);
    target.setShowImage(false);
    target.setShowImage(true);
    target.Drop(data, 0, {120, 230}, effect);
    EXPECT_FALSE(target.DragImageShown());
    EXPECT_EQ(images.calls, (std::vector<std::string>{"cursor 0 at 3,4", "enter 11,21", "move 21,31", "hide",
                                                      "show", "leave"}));
}

// ShowImage off with an image, or on without one: either way no image call is made during the
// whole drag.
TEST(DropTarget, NoDragImageWhenShowImageIsOffOrTheDragHasNone)
{
    for (const bool showImage : {false, true}) {
        auto data = std::make_shared<FakeDataObject>();
        FakeDragImages images;
        images.list = showImage ? 0 : 42;
        TDropTextTarget target;
        target.setShowImage(showImage);
        target.setDragImages(&images);
        DWORD effect = kAll;
        target.DragEnter(data, 0, {0, 0}, effect);
        target.DragOver(0, {5, 5}, effect);
        target.DragLeave();
        EXPECT_TRUE(images.calls.empty()) << showImage;
    }
}

// The drop of a drag refused at enter answers none and still ends with leave to the drag image.
TEST(DropTarget, ImageOfARefusedDragGoesAtTheDropToo)
{
    auto data = std::make_shared<FakeDataObject>();
    data->offersText = false;
    FakeDragImages images;
    images.list = 7;
    TDropTextTarget target;
    target.setDragImages(&images);
    DWORD effect = kAll;
    target.DragEnter(data, 0, {0, 0}, effect);
    target.Drop(data, 0, {0, 0}, effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(images.calls.back(), "leave");
}

} // namespace
