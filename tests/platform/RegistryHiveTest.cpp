// The REGEDIT4 text of a hive: values of every kind come back as they went in, order and spelling are kept,
// and a text that is not understood does not parse.
#include "base/AnsiText.h"
#include "platform/linux/RegistryHive.h"

#include <gtest/gtest.h>

using Platform::RegistryValue;
using Platform::RegistryValueType;

namespace {

// The root that every key line of the text starts with; parse is given the same root, and a text
// that names another root does not parse.
constexpr std::string_view kUser = "HKEY_CURRENT_USER";

// Writes the hive out and parses it back under the same root. Failures are recorded with EXPECT,
// not ASSERT, so the helper can still return: on failure an empty hive comes back, the caller's
// own checks fail on it, and a failed parse prints the text it was given.
RegistryHive roundTrip(const RegistryHive &hive)
{
    const auto text = hive.toText(kUser);
    EXPECT_TRUE(text.has_value());
    const auto back = RegistryHive::parse(text.value_or(""), kUser);
    EXPECT_TRUE(back.has_value()) << text.value_or("");
    return back.value_or(RegistryHive{});
}

// Every kind of value must survive toText followed by parse unchanged, keeping the same single
// name and an equal value.
TEST(RegistryHive, ValuesComeBackAsWritten)
{
    struct Case {
        const char *what;
        std::string name;
        RegistryValue value;
    };
    // The std::string(ptr, 3) form keeps the NUL inside "a\0b", which a plain literal would cut
    // off after "a". The bytes case holds 4 + 60 = 64 bytes, and 0xFFFFFFFF is the widest number
    // that fits the eight hex digits a dword line allows.
    const Case cases[] = {
        {"plain text", "Window Title", RegistryValue::text("My browser")},
        {"quotes and backslashes", "Path", RegistryValue::text("\"C:\\Program Files\\a b\\\" -x \\\\")},
        {"text ending in a backslash", "Dir", RegistryValue::text("C:\\")},
        {"Chinese text and name", Ansi::fromUtf8("标题"),
         RegistryValue::text(Ansi::fromUtf8("我的浏览器 — 中文"))},
        {"the unnamed value", "", RegistryValue::text("default")},
        {"empty text", "Empty", RegistryValue::text("")},
        {"text with a line break", "Lines", RegistryValue::text("one\r\ntwo\tthree")},
        {"text with a NUL", "Nul", RegistryValue::text(std::string("a\0b", 3))},
        {"GBK bytes that are no character", "Broken", RegistryValue::text("\x81\xFF\x80")},
        {"expandable text kept unexpanded", "Temp", RegistryValue::expandableText("%USERPROFILE%\\临时")},
        {"number", "DisableRegistryTools", RegistryValue::numberValue(1)},
        {"largest number", "Max", RegistryValue::numberValue(0xFFFFFFFFu)},
        {"zero", "Zero", RegistryValue::numberValue(0)},
        {"bytes",
         "Blob",
         {RegistryValueType::Other, std::string("\x00\x01\xFE\xFF", 4) + std::string(60, 'x'), 0}},
        {"a name with quotes", "say \"hi\" \\", RegistryValue::numberValue(7)},
    };
    // Each case gets a fresh hive with one key and one value, so a failing case shows its own
    // `what` and cannot disturb the others.
    for (const Case &c : cases) {
        RegistryHive hive;
        ASSERT_TRUE(hive.addKey("Software\\Lumatrel"));
        ASSERT_TRUE(hive.setValue("Software\\Lumatrel", c.name, c.value)) << c.what;
        const RegistryHive back = roundTrip(hive);
        // The name list must be exactly this one name, so a lost value or an extra one fails the
        // case.
        EXPECT_EQ(back.valueNames("Software\\Lumatrel"), std::vector<std::string>{c.name}) << c.what;
        EXPECT_EQ(back.value("Software\\Lumatrel", c.name), c.value) << c.what;
    }
}

// The expected text has a header and a blank line, then one section for the key that holds values;
// its parents get none. The name is quoted, with \" for inner quotes, the unnamed value is written
// as @, and 26 becomes dword:0000001a, eight lowercase hex digits. The title stored through
// Ansi::fromUtf8 appears as UTF-8.
TEST(RegistryHive, WritesReadableText)
{
    RegistryHive hive;
    hive.addKey("Software\\Microsoft\\Internet Explorer\\Main");
    hive.setValue("Software\\Microsoft\\Internet Explorer\\Main", "Window Title",
                  RegistryValue::text(Ansi::fromUtf8("我的 \"IE\"")));
    hive.setValue("Software\\Microsoft\\Internet Explorer\\Main", "", RegistryValue::numberValue(26));
    EXPECT_EQ(hive.toText(kUser).value(),
              "REGEDIT4\n\n"
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\n"
              "\"Window Title\"=\"我的 \\\"IE\\\"\"\n"
              "@=dword:0000001a\n");
}

TEST(RegistryHive, KeysAndValuesKeepOrderAndSpelling)
{
    RegistryHive hive;
    hive.addKey("Software\\Zeta");
    hive.addKey("Software\\Alpha");
    // Key names compare without ASCII case, so this names the key added above, and the call is
    // refused.
    EXPECT_FALSE(hive.addKey("SOFTWARE\\ZETA"));
    EXPECT_TRUE(hive.hasKey("software")); // a parent is implied by its child
    // The lowercase path finds the key spelled Software\Zeta.
    EXPECT_TRUE(hive.setValue("software\\zeta", "B", RegistryValue::numberValue(1)));
    hive.setValue("Software\\Zeta", "a", RegistryValue::numberValue(2));
    // "b" is the same name as "B" when case is ignored. The value becomes 3 but keeps the first
    // spelling and its first place, so the names read {"B", "a"}: the order of first setting, not
    // sorted order.
    hive.setValue("Software\\Zeta", "b", RegistryValue::numberValue(3)); // replaces "B" in its place
    EXPECT_EQ(hive.valueNames("SOFTWARE\\zeta"), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(hive.value("Software\\Zeta", "B")->number, 3u);
    // A child of an existing key takes the parent's spelling.
    hive.addKey("SOFTWARE\\ALPHA\\Beta");
    hive.addKey("software\\Gamma"); // a sibling: the shared parent keeps its spelling
    // The Zeta section's lines keep the stored order: "B" with 3, then "a" with 2.
    const std::string text = hive.toText(kUser).value();
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Zeta]\n\"B\"=dword:00000003\n\"a\"=dword:00000002\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Alpha\\Beta]"), std::string::npos) << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Gamma]"), std::string::npos) << text;
    const RegistryHive back = roundTrip(hive);
    EXPECT_EQ(back.valueNames("Software\\Zeta"), (std::vector<std::string>{"B", "a"}));
    // deleteValue also ignores case; the second call finds nothing left and returns false.
    EXPECT_TRUE(hive.deleteValue("SOFTWARE\\ZETA", "A"));
    EXPECT_FALSE(hive.deleteValue("Software\\Zeta", "a"));
}

// After a lead byte such as 0xAF or 0x81, that byte and the next one form one character, which
// sameName never case-folds and normalizedPath never splits at a backslash.
TEST(RegistryHive, ChineseNamesAreNeverFoldedInsideACharacter)
{
    // Two characters whose second bytes are 'A' (0x41) and 'a' (0x61): different characters.
    const std::string upper = "\xAF\x41";
    const std::string lower = "\xAF\x61";
    EXPECT_FALSE(RegistryHive::sameName(upper, lower));
    // ASCII letters still fold, so "Run" equals "RUN", and the identical double-byte tail matches
    // byte for byte.
    EXPECT_TRUE(RegistryHive::sameName("Run\xAF\x41", "RUN\xAF\x41"));
    // Leading and trailing backslashes are dropped and a doubled one becomes single: "\a\\b\"
    // gives "a\b".
    EXPECT_EQ(RegistryHive::normalizedPath("\\a\\\\b\\"), "a\\b");
    // The bytes are 0x81, 0x5C, 0x5C, 'x'. The first 0x5C is the second byte of the 0x81
    // character, so only one separator is left and nothing collapses.
    EXPECT_EQ(RegistryHive::normalizedPath("\x81\\\\x"), "\x81\\\\x"); // 0x5C as a trail byte
}

// The text is laid out as regedit writes it: a UTF-8 byte-order mark, CRLF line ends, a ; comment,
// a hex(2) line continued by a trailing backslash and an indented next line, and spaces around =
// after @.
TEST(RegistryHive, ReadsWhatRegeditWrites)
{
    const std::string text = "\xEF\xBB\xBFREGEDIT4\r\n\r\n; a comment\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Test]\r\n"
                             "\"Expand\"=hex(2):25,54,45,4d,50,25,5c,61,\\\r\n  00\r\n"
                             "\"Text\"=hex(1):61,62,00\r\n"
                             "\"Four\"=hex(4):01,02,00,00\r\n"
                             "\"Multi\"=hex(7):61,00,00\r\n"
                             "\"Upper\"=dword:0000FFFF\r\n"
                             "@  =  \"def\"\r\n";
    const auto hive = RegistryHive::parse(text, kUser);
    ASSERT_TRUE(hive.has_value());
    // hex(2) and hex(1) bytes become expandable and plain text, without their final 00.
    EXPECT_EQ(hive->value("Software\\Test", "Expand"), RegistryValue::expandableText("%TEMP%\\a"));
    EXPECT_EQ(hive->value("Software\\Test", "Text"), RegistryValue::text("ab"));
    // hex(4) is four bytes read low byte first: 01 + 02 × 256 = 0x201.
    EXPECT_EQ(hive->value("Software\\Test", "Four"), RegistryValue::numberValue(0x201));
    // hex(7) has no kind of its own, so it is kept as Other with its bytes; the dword line's
    // uppercase digits are accepted.
    EXPECT_EQ(hive->value("Software\\Test", "Multi")->type, RegistryValueType::Other);
    EXPECT_EQ(hive->value("Software\\Test", "Upper"), RegistryValue::numberValue(0xFFFF));
    EXPECT_EQ(hive->value("Software\\Test", ""), RegistryValue::text("def"));
    // The unusual kind is written back as the kind it was.
    EXPECT_NE(hive->toText(kUser)->find("\"Multi\"=hex(7):61,00,00"), std::string::npos);
}

// Each text is refused whole, not read in part. The header must be exactly REGEDIT4, and a root
// that merely starts with kUser is a different root. An escape such as \n, a dword longer than
// eight hex digits, a one-digit hex byte, deletion forms, text that is not UTF-8 and control
// characters in names all fail.
TEST(RegistryHive, TextsNotUnderstoodDoNotParse)
{
    struct Case {
        const char *what;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"no header", "[HKEY_CURRENT_USER\\a]\n"},
        {"another format", "Windows Registry Editor Version 5.00\n"},
        {"another root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\a]\n"},
        {"root name run on", "REGEDIT4\n[HKEY_CURRENT_USERS\\a]\n"},
        {"value before any key", "REGEDIT4\n\"a\"=\"b\"\n"},
        {"unclosed key", "REGEDIT4\n[HKEY_CURRENT_USER\\a\n"},
        {"unclosed text", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=\"b\n"},
        {"text after the text", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=\"b\" x\n"},
        {"unknown escape", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=\"\\n\"\n"},
        {"number too long", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=dword:123456789\n"},
        {"number not hex", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=dword:xyz\n"},
        {"bad byte", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=hex:1,02\n"},
        {"continuation at the end", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=hex:01,\\\n"},
        {"deletion line", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=-\n"},
        {"deleted key", "REGEDIT4\n[-HKEY_CURRENT_USER\\a]\n"},
        {"no equals", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\" \"b\"\n"},
        {"bytes that are no UTF-8", "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"a\"=\"\xB1\xEA\xCC\xE2\"\n"},
        {"control character in a name", "REGEDIT4\n[HKEY_CURRENT_USER\\a\x01]\n"},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(RegistryHive::parse(c.text, kUser).has_value()) << c.what;
}

// One name that cannot be written makes toText return nothing at all rather than a partial text.
TEST(RegistryHive, NamesThatCannotBeWrittenRefuseTheWholeText)
{
    RegistryHive hive;
    hive.addKey("a");
    hive.setValue("a", "line\nbreak", RegistryValue::numberValue(1));
    EXPECT_FALSE(hive.toText(kUser).has_value());
}

} // namespace
