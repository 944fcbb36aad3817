// Quick-paste hotkeys on a real X server of the test's own: this process registers Ctrl+1 ... Ctrl+9 through
// the keyboard service with slots set, xdotool presses keys as a user would, and a receiver program (or an
// xterm) shows what arrived.
#include "TypingReceiverClient.h"
#include "TypingTexts.h"
#include "clips/QuickPaste.h"
#include "platform/linux/LinuxServices.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/X11TestMain.h"
#include "support/XvfbServer.h"

#include <QApplication>

#include <array>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

// Xlib last: its macros must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

std::string onDisplay(const std::string &command)
{
    return runCommand("DISPLAY=" + x11TestDisplay() + " " + command + " 2>/dev/null");
}

void xdotool(const std::string &arguments)
{
    onDisplay("xdotool " + arguments);
}

// For key sequences with pauses: the test's event loop must run meanwhile.
void xdotoolInBackground(const std::string &arguments)
{
    runCommand("(DISPLAY=" + x11TestDisplay() + " xdotool " + arguments + ") >/dev/null 2>&1 &");
}

// The complete keyboard description of the server, as xkbcomp writes it.
std::string keymapDump()
{
    return onDisplay("xkbcomp -xkb $DISPLAY -");
}

// Where two texts part, for failure messages.
std::string firstDifference(const std::string &expected, const std::string &actual)
{
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    const std::size_t from = i > 12 ? i - 12 : 0;
    return "at byte " + std::to_string(i) + " of " + std::to_string(expected.size()) + ": expected \"" +
           expected.substr(from, 30) + "\", got \"" + actual.substr(from, 30) + "\"";
}

class HotKeyTyping : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(x11TestDisplay().empty());
        m_services = std::make_unique<Platform::LinuxServices>();
        keyboard = m_services->services().keyboard;
        ASSERT_NE(keyboard, nullptr);
    }
    void TearDown() override
    {
        for (const int id : m_ids)
            keyboard->unregisterHotKey(id);
        m_services.reset();
    }

    void setSlot(int n, const std::u32string &text)
    {
        captions[n - 1] = QuickPaste::slotCaption(n, Ansi::fromUtf8(TypingTexts::toUtf8(text)));
    }

    // What the main window does at creation: the nine hotkeys under their slot numbers; a press types the
    // slot's text.
    std::array<bool, 9> registerSlots()
    {
        keyboard->setHotKeyHandler([this](int id) {
            const int n = QuickPaste::slotOfHotKey(id);
            if (n)
                keyboard->typeToFocus(QuickPaste::typedCharacters(QuickPaste::slotText(n, captions[n - 1])));
            fired.push_back(n);
        });
        std::array<bool, 9> registered{};
        for (int n = 1; n <= 9; ++n) {
            registered[n - 1] =
                keyboard->registerHotKey(n, {Platform::ControlModifier, QuickPaste::slotDigit(n)});
            if (registered[n - 1])
                m_ids.push_back(n);
        }
        return registered;
    }

    // Presses keys and waits until this process has handled one more hotkey.
    bool pressHotKey(const std::string &keys)
    {
        const std::size_t before = fired.size();
        xdotool("key " + keys);
        return spinUntil([&] { return fired.size() > before; });
    }

    // Presses each combination, then Ctrl+2 as a marker: only the marker may have fired.
    void expectNothingFiresFor(const std::vector<std::string> &combinations)
    {
        for (const std::string &keys : combinations) {
            fired.clear();
            xdotool("key " + keys);
            ASSERT_TRUE(pressHotKey("ctrl+2")) << "after " << keys;
            EXPECT_EQ(fired, std::vector<int>{2}) << keys << " fired a hotkey";
        }
    }

    Platform::Keyboard *keyboard = nullptr;
    std::array<AnsiString, 9> captions;
    std::vector<int> fired;

private:
    std::unique_ptr<Platform::LinuxServices> m_services;
    std::vector<int> m_ids;
};

const std::u32string kAscii = U"hello world, Quick Paste 123!";
const std::u32string kChinese = U"中文快捷复制粘贴测试";
const std::u32string kMixed = U"Mix 中文 and ASCII，标点：！é ü ß €\U0001F600 end";

TEST_F(HotKeyTyping, EachSlotTypesItsTextExactlyIntoTheFocusedControl)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    setSlot(1, kAscii);
    setSlot(5, kChinese);
    setSlot(7, kMixed);
    const auto registered = registerSlots();
    EXPECT_EQ(registered, (std::array<bool, 9>{true, true, true, true, true, true, true, true, true}));

    struct Case {
        const char *keys;
        std::u32string text;
    };
    const Case cases[] = {{"ctrl+1", kAscii}, {"ctrl+5", kChinese}, {"ctrl+7", kMixed}};
    for (const auto &c : cases) {
        receiver.command("clear");
        ASSERT_TRUE(pressHotKey(c.keys)) << c.keys;
        EXPECT_TRUE(receiver.textBecomes(TypingTexts::toUtf8(c.text)))
            << c.keys << " typed \"" << receiver.text() << "\"";
    }
    // An empty slot types nothing.
    receiver.command("clear");
    ASSERT_TRUE(pressHotKey("ctrl+9"));
    spinFor(200);
    EXPECT_EQ(receiver.text(), "");
}

TEST_F(HotKeyTyping, KeymapIsTheSameAfterTypingAsBefore)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    const std::string before = keymapDump();
    ASSERT_NE(before.find("xkb_keymap"), std::string::npos);
    setSlot(2, kMixed);
    registerSlots();
    ASSERT_TRUE(pressHotKey("ctrl+2"));
    EXPECT_TRUE(receiver.textBecomes(TypingTexts::toUtf8(kMixed)));
    // The spare keycodes are bound back to nothing a moment after the typing.
    EXPECT_TRUE(spinUntil([&] { return keymapDump() == before; }, 5000));
}

TEST_F(HotKeyTyping, TextArrivesPlainWhileCtrlIsStillHeldAndNoModifierStaysDown)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    // Ctrl+A, Ctrl+Z, Ctrl+X, Ctrl+V would edit the line instead of typing if Ctrl were still down. Ctrl
    // stays down longer than the typing waits for a user to let go, so only releasing it makes the text
    // arrive.
    const std::u32string text = U"azxv AZXV 中文 caxv";
    setSlot(1, text);
    registerSlots();
    const std::size_t before = fired.size();
    xdotoolInBackground("keydown ctrl key 1 sleep 5 keyup ctrl");
    ASSERT_TRUE(spinUntil([&] { return fired.size() > before; }));
    EXPECT_TRUE(receiver.textBecomes(TypingTexts::toUtf8(text))) << receiver.text();

    spinFor(5500); // the late keyup of ctrl has come and gone
    xdotool("key x");
    EXPECT_TRUE(receiver.textBecomes(TypingTexts::toUtf8(text) + "x")) << receiver.text();
}

TEST_F(HotKeyTyping, OtherCombinationsAndKeypadDigitsDoNothing)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    setSlot(1, U"one");
    setSlot(2, U"two");
    registerSlots();
    expectNothingFiresFor({"ctrl+shift+1", "ctrl+alt+1", "ctrl+0", "ctrl+KP_1", "ctrl+KP_End", "KP_1", "1"});
    EXPECT_EQ(receiver.text().find("one"), std::string::npos) << receiver.text();
}

TEST_F(HotKeyTyping, NumLockAndCapsLockDoNotMatterAndCapsLockIsKept)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    setSlot(1, kAscii);
    setSlot(3, U"Hello World 中");
    registerSlots();

    // The server's NumLock state is unknown here (xdotool may have toggled it): try both.
    for (int state = 0; state < 2; ++state) {
        receiver.command("clear");
        ASSERT_TRUE(pressHotKey("ctrl+1")) << "NumLock state " << state;
        EXPECT_TRUE(receiver.textBecomes(TypingTexts::toUtf8(kAscii))) << receiver.text();
        expectNothingFiresFor({"ctrl+KP_1", "ctrl+shift+1"});
        xdotool("key Num_Lock");
    }

    // CapsLock on, found out by what a plain "a" gives.
    receiver.command("clear");
    xdotool("key a");
    ASSERT_TRUE(spinUntil([&] { return !receiver.text().empty(); }));
    const bool wasOn = receiver.text() == "A";
    if (!wasOn)
        xdotool("key Caps_Lock");
    receiver.command("clear");
    ASSERT_TRUE(pressHotKey("ctrl+3"));
    EXPECT_TRUE(receiver.textBecomes("Hello World 中"))
        << "letters typed in the wrong case: " << receiver.text();
    // CapsLock is still on afterwards.
    xdotool("key a");
    EXPECT_TRUE(receiver.textBecomes("Hello World 中A")) << receiver.text();
    if (!wasOn)
        xdotool("key Caps_Lock");
}

TEST_F(HotKeyTyping, KeyHeldByAnotherProgramIsSkippedSilently)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    ASSERT_EQ(receiver.command("register 3"), "ok");
    setSlot(2, U"two");
    setSlot(3, U"three");
    const auto registered = registerSlots();
    EXPECT_EQ(registered, (std::array<bool, 9>{true, true, false, true, true, true, true, true, true}));

    expectNothingFiresFor({"ctrl+3"});
    EXPECT_EQ(receiver.command("presses"), "1") << "the other program keeps its hotkey";
    EXPECT_EQ(receiver.text(), "two");
}

TEST_F(HotKeyTyping, KeyHeldByAnotherProgramInSomeLockCombinationsIsGivenUpWhole)
{
    auto other = std::make_unique<Receiver>(QStringLiteral(TYPING_RECEIVER));
    Receiver &receiver = *other;
    ASSERT_TRUE(receiver.ready());
    // The other program grabs Ctrl+4 while NumLock is no modifier: it holds Ctrl+4 and Ctrl+CapsLock+4 but
    // not the NumLock combinations.
    TempFolder folder;
    const std::string original = keymapDump();
    const auto isNumLockModifierLine = [](const std::string &line) {
        return line.find("modifier_map") != std::string::npos && line.find("<NMLK>") != std::string::npos;
    };
    const auto numLockIsModifier = [&](const std::string &dump) {
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            if (isNumLockModifierLine(line))
                return true;
        }
        return false;
    };
    std::istringstream lines(original);
    std::string withoutNumLock;
    for (std::string line; std::getline(lines, line);) {
        if (!isNumLockModifierLine(line))
            withoutNumLock += line + "\n";
    }
    ASSERT_TRUE(numLockIsModifier(original));
    folder.write("original.xkb", original);
    folder.write("changed.xkb", withoutNumLock);
    onDisplay("xkbcomp -w 0 " + folder.file("changed.xkb") + " $DISPLAY");
    ASSERT_EQ(receiver.command("register 4"), "ok");
    onDisplay("xkbcomp -w 0 " + folder.file("original.xkb") + " $DISPLAY");
    ASSERT_TRUE(numLockIsModifier(keymapDump()));

    setSlot(4, U"four");
    const auto registered = registerSlots();
    EXPECT_FALSE(registered[3]);

    // Whichever NumLock state the server is in, Ctrl+4 never fires here; the other program gets it only in
    // the state it holds (NumLock off), and with NumLock on the key reaches the focused control.
    expectNothingFiresFor({"ctrl+4"});
    xdotool("key Num_Lock");
    expectNothingFiresFor({"ctrl+4"});
    xdotool("key Num_Lock");
    EXPECT_EQ(receiver.command("presses"), "1");
    EXPECT_EQ(receiver.text().find("four"), std::string::npos);

    // Nothing of the key stays grabbed here: once the other program is gone, a third one gets all of it.
    other.reset();
    Receiver third(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(third.ready());
    EXPECT_EQ(third.command("register 4"), "ok");
}

TEST_F(HotKeyTyping, ThousandMixedCharactersArriveExactlyInAQtLineEditThreeTimesInARow)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    const std::u32string text = TypingTexts::mixedText();
    setSlot(2, text);
    registerSlots();
    const std::string expected = TypingTexts::toUtf8(text);
    for (int run = 1; run <= 3; ++run) {
        receiver.command("clear");
        ASSERT_TRUE(pressHotKey("ctrl+2")) << "run " << run;
        EXPECT_TRUE(receiver.textBecomes(expected, 30000))
            << "run " << run << " " << firstDifference(expected, receiver.text());
    }
}

TEST_F(HotKeyTyping, ThousandMixedCharactersArriveExactlyInXtermThreeTimesInARow)
{
    TempFolder folder;
    XtermReceiver xterm(x11TestDisplay(), folder.path());
    ASSERT_TRUE(xterm.ready());
    const std::u32string text = TypingTexts::mixedText();
    setSlot(2, text);
    registerSlots();
    const std::string once = TypingTexts::toUtf8(text);
    std::string expected;
    for (int run = 1; run <= 3; ++run) {
        expected += once;
        ASSERT_TRUE(pressHotKey("ctrl+2")) << "run " << run;
        EXPECT_TRUE(xterm.textBecomes(expected, 30000))
            << "run " << run << " " << firstDifference(expected, xterm.text());
    }
}

// Slots whose text holds their own digit, typed while the user still holds Ctrl and the digit: the digit's
// key is down then, and a press of a key that is down is not a new character to the server.
struct HeldDigitCase {
    int slot;
    std::u32string text;
};
const HeldDigitCase kHeldDigitCases[] = {
    {1, U"13800138000"},
    {5, U"0123456789"},
    {9, U"nine 9 digits 999"},
    {2, U"@2 2@"}, // '@' is Shift and the same key
};

// Holds Ctrl and the slot's digit for a while, as a user does (the typing happens meanwhile), and returns
// once the keys are up again.
void holdHotKey(int slot)
{
    const std::string keys = "ctrl+" + std::to_string(slot);
    ChildProcess hold("xdotool", {"keydown", keys, "sleep", "1.5", "keyup", keys},
                      {"DISPLAY=" + x11TestDisplay()});
    spinUntil([&] { return !hold.running(); }, 10000);
}

TEST_F(HotKeyTyping, SlotTextWithItsOwnDigitArrivesWholeInAQtLineEditWhileTheDigitIsHeld)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    for (const auto &c : kHeldDigitCases)
        setSlot(c.slot, c.text);
    registerSlots();
    for (const auto &c : kHeldDigitCases) {
        receiver.command("clear");
        const std::string expected = TypingTexts::toUtf8(c.text);
        holdHotKey(c.slot);
        EXPECT_TRUE(receiver.textBecomes(expected, 5000))
            << "slot " << c.slot << " typed \"" << receiver.text() << "\"";
    }
}

TEST_F(HotKeyTyping, SlotTextWithItsOwnDigitArrivesWholeInXtermWhileTheDigitIsHeld)
{
    TempFolder folder;
    XtermReceiver xterm(x11TestDisplay(), folder.path());
    ASSERT_TRUE(xterm.ready());
    for (const auto &c : kHeldDigitCases)
        setSlot(c.slot, c.text);
    registerSlots();
    for (const auto &c : kHeldDigitCases) {
        xterm.clear();
        const std::string expected = TypingTexts::toUtf8(c.text);
        holdHotKey(c.slot);
        EXPECT_TRUE(xterm.textBecomes(expected, 5000))
            << "slot " << c.slot << " typed \"" << xterm.text() << "\"";
    }
}

// Every keycode without a symbol gets one (F20) for the object's life: a keymap without spare keycodes.
class NoSpareKeycodes
{
public:
    NoSpareKeycodes() : m_display(XOpenDisplay(x11TestDisplay().c_str()))
    {
        if (!m_display)
            return;
        int first = 0, last = 0, perKeycode = 0;
        XDisplayKeycodes(m_display, &first, &last);
        KeySym *keysyms = XGetKeyboardMapping(m_display, KeyCode(first), last - first + 1, &perKeycode);
        for (int keycode = first; keycode <= last; ++keycode) {
            const KeySym *row = keysyms + (keycode - first) * perKeycode;
            if (std::all_of(row, row + perKeycode, [](KeySym keysym) { return keysym == 0; }))
                m_keycodes.push_back(keycode);
        }
        XFree(keysyms);
        map(XK_F20);
    }
    ~NoSpareKeycodes()
    {
        if (!m_display)
            return;
        map(0);
        XCloseDisplay(m_display);
    }
    NoSpareKeycodes(const NoSpareKeycodes &) = delete;
    NoSpareKeycodes &operator=(const NoSpareKeycodes &) = delete;

    int filled() const { return int(m_keycodes.size()); }

private:
    void map(KeySym keysym)
    {
        for (const int keycode : m_keycodes)
            XChangeKeyboardMapping(m_display, keycode, 1, &keysym, 1);
        XSync(m_display, 0);
    }

    Display *m_display;
    std::vector<int> m_keycodes;
};

// Without a spare keycode the held key itself must go up before its characters are typed.
TEST_F(HotKeyTyping, WithoutSpareKeycodesTheHeldDigitIsLetGoAndTheTextArrivesWhole)
{
    Receiver receiver(QStringLiteral(TYPING_RECEIVER));
    ASSERT_TRUE(receiver.ready());
    const std::string before = keymapDump();
    std::optional<NoSpareKeycodes> noSpare(std::in_place);
    ASSERT_GT(noSpare->filled(), 0);
    setSlot(1, U"13800138000");
    registerSlots();
    holdHotKey(1);
    EXPECT_TRUE(receiver.textBecomes("13800138000", 5000)) << receiver.text();
    spinFor(300);
    EXPECT_EQ(receiver.text(), "13800138000") << "the held key went on repeating";
    noSpare.reset();
    EXPECT_EQ(keymapDump(), before);
}

} // namespace
