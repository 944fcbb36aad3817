/*
 * Checks the quick-paste rules. Slots 1 to 9 map to Ctrl plus a main-keyboard digit, and to
 * hot-key ids of the same number. A slot's caption yields its text by skipping six bytes and
 * trimming blanks, with slot 1 capped at 100 bytes and never ending inside a character. Multi-byte
 * ANSI text is walked as whole characters and turned into Unicode code points for typing. The last
 * test wires registration, dispatch and release through FakeKeyboard the way the main window does.
 */
#include "clips/QuickPaste.h"
#include "fakes/FakeKeyboard.h"

#include <gtest/gtest.h>

namespace {

const std::string kZhong = "\xD6\xD0";         // 中
const std::string kWen = "\xCE\xC4";           // 文
const std::string kEmoji = "\x94\x39\xFC\x36"; // U+1F600, four bytes

TEST(QuickPaste, SlotKeysAreTheMainKeyboardDigits)
{
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(QuickPaste::slotDigit(n), char('0' + n));
    // Only slots 1 to 9 have a digit; outside that range the answer is the zero character.
    EXPECT_EQ(QuickPaste::slotDigit(0), '\0');
    EXPECT_EQ(QuickPaste::slotDigit(10), '\0');
}

TEST(QuickPaste, AHotKeyIdNamesTheSlotOfThatNumber)
{
    struct Case {
        const char *name;
        int id;
        int slot;
    };
    // An id names a slot only from 1 to 9, and every other id answers 0, so callers can test the
    // result as a boolean, as the hot-key handler below does.
    const Case cases[] = {
        {"first", 1, 1}, {"middle", 5, 5},         {"last", 9, 9},
        {"zero", 0, 0},  {"past the last", 10, 0}, {"negative", -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickPaste::slotOfHotKey(c.id), c.slot) << c.name;
}

TEST(QuickPaste, SlotTextStartsAtTheSeventhByteAndIsTrimmed)
{
    const std::string a150(150, 'a');
    struct Case {
        const char *name;
        int slot;
        std::string caption;
        std::string text;
    };
    // Worked example of slot 1's cap: "CTRL+1 " plus 150 a's leaves a blank and 150 a's after six
    // bytes. The first 100 bytes are the blank and 99 a's, and trimming leaves 99 a's. With 98 a's
    // and a two-byte character, the cut would fall inside the character, so its lead byte is
    // dropped too, giving 98 a's.
    const Case cases[] = {
        {"plain", 1, "CTRL+1 hello", "hello"},
        {"blanks at both ends", 3, "CTRL+3   x y \t ", "x y"},
        {"no prefix: six bytes skipped", 2, "helloworld", "orld"},
        {"never set", 4, "", ""},
        {"prefix only", 4, "CTRL+4 ", ""},
        {"shorter than the prefix", 5, "CTRL", ""},
        {"slot 1 types 99 bytes of its text", 1, "CTRL+1 " + a150, std::string(99, 'a')},
        {"slots 2 to 9 type all of it", 2, "CTRL+2 " + a150, a150},
        {"slot 9 too", 9, "CTRL+9 " + a150, a150},
        {"slot 1 limit counts the blank", 1, "CTRL+1" + std::string(100, 'b') + "c", std::string(100, 'b')},
        {"slot 1 ends on a whole character", 1, "CTRL+1 " + std::string(97, 'a') + kZhong + "z",
         std::string(97, 'a') + kZhong},
        {"slot 1 never types half a character", 1, "CTRL+1 " + std::string(98, 'a') + kZhong,
         std::string(98, 'a')},
        {"chinese", 6, "CTRL+6 " + kZhong + kWen, kZhong + kWen},
        {"no slot 0", 0, "CTRL+0 x", ""},
        {"no slot 10", 10, "CTRL+10 x", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickPaste::slotText(c.slot, c.caption), c.text) << c.name;
}

TEST(QuickPaste, EditorShowsTheTrimmedTextAndRebuildsTheCaption)
{
    struct Case {
        const char *name;
        int slot;
        std::string caption;
        std::string current;
        std::string afterCancel; // the dialog answers the current text
    };
    // editText applies the same skip and trim but not slot 1's cap, and slotCaption rebuilds
    // "CTRL+n " plus the text. Cancelling the dialog therefore gives back a set caption unchanged
    // and turns an empty one into the bare prefix.
    const Case cases[] = {
        {"empty slot", 4, "", "", "CTRL+4 "},
        {"set slot unchanged", 4, "CTRL+4 abc", "abc", "CTRL+4 abc"},
        {"no prefix", 1, "helloworld", "orld", "CTRL+1 orld"},
        {"blanks dropped", 2, "CTRL+2  a b  ", "a b", "CTRL+2 a b"},
        {"slot 1 edits its whole text", 1, "CTRL+1 " + std::string(150, 'a'), std::string(150, 'a'),
         "CTRL+1 " + std::string(150, 'a')},
    };
    for (const auto &c : cases) {
        const AnsiString current = QuickPaste::editText(c.caption);
        EXPECT_EQ(current, c.current) << c.name;
        EXPECT_EQ(QuickPaste::slotCaption(c.slot, current), c.afterCancel) << c.name;
    }
    EXPECT_EQ(QuickPaste::slotCaption(7, "new " + kZhong), "CTRL+7 new " + kZhong);
    EXPECT_EQ(QuickPaste::editorPrompt(3), "请设置快捷键【CTRL+3】呼出内容");
}

TEST(QuickPaste, WalkTakesAMultiByteCharacterAsOne)
{
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> characters;
    };
    // A lead byte with nothing after it still comes out as a character of its own, and empty text
    // walks to nothing.
    const Case cases[] = {
        {"ascii", "hello", {"h", "e", "l", "l", "o"}},     {"chinese", kZhong + kWen, {kZhong, kWen}},
        {"mixed", "a" + kZhong + "b", {"a", kZhong, "b"}}, {"four-byte", kEmoji + "x", {kEmoji, "x"}},
        {"lead byte last", "a\xD6", {"a", "\xD6"}},        {"empty", "", {}},
    };
    for (const auto &c : cases) {
        const auto walk = QuickPaste::characters(c.text);
        EXPECT_EQ(std::vector<std::string>(walk.begin(), walk.end()), c.characters) << c.name;
    }
}

TEST(QuickPaste, TypedCharactersAreOnePerCharacterInUnicode)
{
    struct Case {
        const char *name;
        std::string text;
        std::u32string typed;
    };
    // CR LF, a lone CR and a lone LF each type as one LF. Bytes that form no character are
    // dropped, an invalid pair as a whole, while a sequence that really decodes to the replacement
    // character is kept.
    const Case cases[] = {
        {"hello", "hello", {0x68, 0x65, 0x6C, 0x6C, 0x6F}},
        {"chinese", kZhong + kWen, U"中文"},
        {"mixed", "a " + kZhong + "1", U"a 中1"},
        {"four-byte", kEmoji, U"\U0001F600"},
        {"latin-1 and symbols", Ansi::fromUtf8("é€，"), U"é€，"},
        {"cut-off lead byte left out", "a\xD6", U"a"},
        {"stray bytes left out", "\x80x\xFFy", U"xy"},
        {"invalid pair left out whole", "\x81\x20z", U"z"},
        {"a real replacement character stays", "\x84\x31\xA4\x37", U"\uFFFD"},
        {"line breaks", "a\r\nb\rc\nd", U"a\nb\nc\nd"},
        {"tab", "a\tb", U"a\tb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickPaste::typedCharacters(c.text), c.typed) << c.name;
}

TEST(QuickPaste, HotKeyTypesTheSlotTextOfItsDigit)
{
    // Captions are indexed by slot minus one, so hot-key id 2 reads captions[1].
    const std::string captions[] = {"CTRL+1 hello", "CTRL+2 " + kZhong + kWen, "", "", "", "", "", "", ""};
    const int slot = QuickPaste::slotOfHotKey(2);
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(QuickPaste::typedCharacters(QuickPaste::slotText(slot, captions[slot - 1])), U"中文");
    EXPECT_EQ(QuickPaste::typedCharacters(QuickPaste::slotText(1, captions[0])), U"hello");
}

// The main window's part, as it wires these rules to the keyboard service: registration at creation, a press
// dispatched to the typing, release at close.
TEST(QuickPaste, MainWindowWiringRegistersNineHotKeysTypesTheSlotAndReleasesThem)
{
    using Platform::ControlModifier;
    using Platform::ShiftModifier;
    FakeKeyboard keyboard;
    // Registering this combination fails in FakeKeyboard; the loop below carries on without
    // reporting it.
    keyboard.heldElsewhere.push_back({ControlModifier, '3'}); // another program holds Ctrl+3
    const std::string captions[9] = {"CTRL+1 hello", "CTRL+2 " + kZhong + kWen};
    // Ids outside 1 to 9 map to slot 0 and type nothing; others type their slot's text into the
    // focused window.
    keyboard.setHotKeyHandler([&](int id) {
        if (const int n = QuickPaste::slotOfHotKey(id))
            keyboard.typeToFocus(QuickPaste::typedCharacters(QuickPaste::slotText(n, captions[n - 1])));
    });
    std::vector<int> ids;
    for (int n = 1; n <= 9; ++n) {
        keyboard.registerHotKey(n, {ControlModifier, QuickPaste::slotDigit(n)});
        ids.push_back(n);
    }
    EXPECT_EQ(keyboard.hotKeys.size(), 8u) << "Ctrl+3 is skipped silently";
    EXPECT_EQ(keyboard.hotKeys.count(3), 0u);
    EXPECT_EQ(keyboard.hotKeys[9], (Platform::KeyCombination{ControlModifier, '9'}));

    EXPECT_TRUE(keyboard.press({ControlModifier, '2'}));
    EXPECT_TRUE(keyboard.press({ControlModifier, '1'}));
    EXPECT_TRUE(keyboard.press({ControlModifier, '4'})) << "an empty slot fires and types nothing";
    EXPECT_FALSE(keyboard.press({ControlModifier, '3'}));
    // Only the exact modifier set matches a registration, so Ctrl+Shift+1 is not Ctrl+1.
    EXPECT_FALSE(keyboard.press({ControlModifier | ShiftModifier, '1'}));
    EXPECT_FALSE(keyboard.press({ControlModifier, '0'}));
    EXPECT_EQ(keyboard.typed, (std::vector<std::u32string>{U"中文", U"hello", U""}));

    // Unregistration runs for all nine ids, including the one never registered; the count of 8
    // below shows that id leaves no record.
    for (const int id : ids)
        keyboard.unregisterHotKey(id);
    EXPECT_TRUE(keyboard.hotKeys.empty());
    EXPECT_EQ(keyboard.unregistered.size(), 8u);
}

} // namespace
