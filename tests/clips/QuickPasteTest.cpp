#include "clips/QuickPaste.h"
#include "fakes/FakeKeyboard.h"

#include <gtest/gtest.h>

namespace {

const std::string kZhong = "\xD6\xD0";         // 中
const std::string kWen = "\xCE\xC4";           // 文
const std::string kEmoji = "\x94\x39\xFC\x36"; // U+1F600, four bytes

TEST(QuickPaste, IdentifiersAreNineConsecutiveIntegersBelowTheAtomWithSlotOneHighest)
{
    struct Case {
        std::uint16_t atom;
        int slot;
        int id;
    };
    const Case cases[] = {
        {0xC000, 1, 0}, {0xC000, 2, -1}, {0xC000, 9, -8},
        {0xC005, 1, 5}, {0xC005, 9, -3}, {0xFFFF, 1, 0x3FFF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickPaste::hotKeyId(c.atom, c.slot), c.id) << std::hex << c.atom << " slot " << c.slot;
}

TEST(QuickPaste, SlotKeysAreTheMainKeyboardDigits)
{
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(QuickPaste::slotVirtualKey(n), 0x30u + n);
    EXPECT_EQ(QuickPaste::hotKeyLParam(2, 0x31), 0x00310002u);
}

TEST(QuickPaste, DispatchMatchesExactlyControlWithAMainDigit)
{
    struct Case {
        const char *name;
        std::uint32_t lParam;
        int slot;
    };
    const Case cases[] = {
        {"ctrl+1", 0x00310002, 1},
        {"ctrl+5", 0x00350002, 5},
        {"ctrl+9", 0x00390002, 9},
        {"ctrl+0", 0x00300002, 0},
        {"ctrl+shift+1", 0x00310006, 0},
        {"ctrl+alt+1", 0x00310003, 0},
        {"ctrl+win+1", 0x0031000A, 0},
        {"1 alone", 0x00310000, 0},
        {"ctrl+numpad 1", 0x00610002, 0},
        {"ctrl+colon", 0x003A0002, 0},
        {"ctrl+1 with a stray high modifier bit", 0x00314002, 0},
        {"nothing", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuickPaste::slotOfHotKey(c.lParam), c.slot) << c.name;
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
    const std::string captions[] = {"CTRL+1 hello", "CTRL+2 " + kZhong + kWen, "", "", "", "", "", "", ""};
    const int slot = QuickPaste::slotOfHotKey(QuickPaste::hotKeyLParam(2, 0x32));
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(QuickPaste::typedCharacters(QuickPaste::slotText(slot, captions[slot - 1])), U"中文");
    EXPECT_EQ(QuickPaste::typedCharacters(QuickPaste::slotText(1, captions[0])), U"hello");
}

// The main window's part, as it wires these rules to the keyboard service: registration at creation, a press
// dispatched by WMHotKey to TypeTextToFocus, release at close.
TEST(QuickPaste, MainWindowWiringRegistersNineHotKeysTypesTheSlotAndReleasesThem)
{
    FakeKeyboard keyboard;
    keyboard.heldElsewhere.insert({QuickPaste::kModControl, 0x33}); // another program holds Ctrl+3
    const std::string captions[9] = {"CTRL+1 hello", "CTRL+2 " + kZhong + kWen};
    const Platform::WindowId window = 7;
    keyboard.setHotKeyHandler([&](const Platform::HotKeyMessage &message) {
        if (const int n = QuickPaste::slotOfHotKey(message.lParam))
            keyboard.typeToFocus(QuickPaste::typedCharacters(QuickPaste::slotText(n, captions[n - 1])));
    });
    std::vector<int> ids;
    for (int n = 1; n <= 9; ++n) {
        const int id = QuickPaste::hotKeyId(keyboard.globalAddAtom(QuickPaste::kAtomName), n);
        keyboard.registerHotKey(window, id, QuickPaste::kModControl, QuickPaste::slotVirtualKey(n));
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, -1, -2, -3, -4, -5, -6, -7, -8}));
    EXPECT_EQ(keyboard.atoms.referenceCount(0xC000), 9);
    EXPECT_EQ(keyboard.hotKeys.size(), 8u) << "Ctrl+3 is skipped silently";

    EXPECT_TRUE(keyboard.press(QuickPaste::kModControl, 0x32));
    EXPECT_TRUE(keyboard.press(QuickPaste::kModControl, 0x31));
    EXPECT_TRUE(keyboard.press(QuickPaste::kModControl, 0x34)) << "an empty slot fires and types nothing";
    EXPECT_FALSE(keyboard.press(QuickPaste::kModControl, 0x33));
    EXPECT_FALSE(keyboard.press(QuickPaste::kModControl | Platform::ModShift, 0x31));
    EXPECT_EQ(keyboard.typed, (std::vector<std::u32string>{U"中文", U"hello", U""}));

    for (const int id : ids)
        keyboard.unregisterHotKey(window, id);
    EXPECT_TRUE(keyboard.hotKeys.empty());
    EXPECT_EQ(keyboard.unregistered.size(), 8u);
}

} // namespace
