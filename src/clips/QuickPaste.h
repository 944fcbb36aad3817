#pragma once

// Quick paste: nine slots typed by the global hotkeys Ctrl+1 ... Ctrl+9. The rules here are plain functions;
// the main window wires them to the keyboard service and to its quick-paste list.

#include "base/AnsiText.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuickPaste {

inline constexpr int kSlotCount = 9;

// Slot 1 types at most this many bytes counted from the 7th byte of its caption.
inline constexpr std::size_t kSlot1MaxBytes = 100;

// Texts of the quick-paste group, in UTF-8.
inline constexpr std::string_view kEditorTitle = "快捷复制粘贴";
inline constexpr std::string_view kInstructions =
    "※随时按下相应的组合键，可以快捷的呼出对应的文本内容。\r\r※点击相应项目键，可以随时修改呼出内容。";
// "请设置快捷键【CTRL+n】呼出内容" (UTF-8).
std::string editorPrompt(int slot);

// Slot n (1 ... 9) is typed by Ctrl and the main keyboard's digit n ('1' ... '9'); its hotkey is registered
// under the slot number.
char slotDigit(int slot);

// The slot a hotkey press names by its id: the slot number itself, 0 for an id that is no slot.
int slotOfHotKey(int id);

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
