#pragma once

// Quick paste: nine slots typed by the global hotkeys Ctrl+1 ... Ctrl+9. The rules here are plain functions;
// the main window wires them to the keyboard service and to its quick-paste list.

#include "base/AnsiText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QuickPaste {

inline constexpr int kSlotCount = 9;

// The hotkey message and its modifier bit, as the system numbers them.
inline constexpr unsigned kWmHotKey = 0x0312;
inline constexpr unsigned kModControl = 2;

// The global atom whose value the nine identifiers are derived from; string atoms start at kAtomBase.
inline constexpr std::string_view kAtomName = "MyHotKey";
inline constexpr std::uint16_t kAtomBase = 0xC000;

// Slot 1 types at most this many bytes counted from the 7th byte of its caption.
inline constexpr std::size_t kSlot1MaxBytes = 100;

// Texts of the quick-paste group, in UTF-8.
inline constexpr std::string_view kEditorTitle = "快捷复制粘贴";
inline constexpr std::string_view kInstructions =
    "※随时按下相应的组合键，可以快捷的呼出对应的文本内容。\r\r※点击相应项目键，可以随时修改呼出内容。";
// "请设置快捷键【CTRL+n】呼出内容" (UTF-8).
std::string editorPrompt(int slot);

// The identifier slot n (1 ... 9) registers its hotkey under: atom - 0xC000 - (n - 1), so slot 1 has the
// highest of nine consecutive integers.
int hotKeyId(std::uint16_t atom, int slot);

// The main keyboard's digit of slot n: 0x31 ("1") ... 0x39 ("9").
unsigned slotVirtualKey(int slot);

// The hotkey message's lParam: modifiers in the low 16 bits, virtual key in the high 16 bits.
std::uint32_t hotKeyLParam(unsigned modifiers, unsigned virtualKey);

// WMHotKey's dispatch: the slot (1 ... 9) whose hotkey lParam names, 0 for any other combination.
// Exactly MOD_CONTROL with a main-keyboard digit matches.
int slotOfHotKey(std::uint32_t lParam);

// The text a hotkey types for slot n: the caption from its 7th byte on (slot 1: at most kSlot1MaxBytes
// bytes, never half a character), trimmed. The first six bytes are never typed, whatever they are.
AnsiString slotText(int slot, std::string_view caption);

// The editor's current text: the caption from its 7th byte to its end, trimmed.
AnsiString editText(std::string_view caption);

// The caption after editing slot n: "CTRL+" n " " answer (also after a cancel, with the current text).
AnsiString slotCaption(int slot, std::string_view answer);

// The text walk: the bytes of each character in order; a multi-byte character (2 or 4 bytes) is one
// character, a lead byte cut off by the end stands alone.
std::vector<std::string_view> characters(std::string_view text);

// The characters to deliver, in Unicode, one per character of the walk. A character that is not valid
// in the code page (a stray byte, a cut-off lead byte) is left out rather than typed as garbage; a CR LF
// pair is one line break.
std::u32string typedCharacters(std::string_view text);

} // namespace QuickPaste
