#pragma once

#include "platform/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The keyboard side of the window system, in its own terms: the global atom table hotkey identifiers come
// from, system-wide hotkeys delivered as hotkey messages, and typing into the focused control of the
// foreground application.
namespace Platform {

// Modifier bits of a hotkey, as the system numbers them.
enum HotKeyModifier : unsigned { ModAlt = 1, ModControl = 2, ModShift = 4, ModWin = 8 };

// What a hotkey press delivers: the hotkey message (0x0312) for a window.
struct HotKeyMessage {
    WindowId window = 0;
    int id = 0;               // wParam: the identifier the hotkey was registered under
    std::uint32_t lParam = 0; // modifiers in bits 0-15, virtual key in bits 16-31
};

using HotKeyHandler = std::function<void(const HotKeyMessage &)>;

class Keyboard
{
public:
    virtual ~Keyboard() = default;

    // Global atoms: string atoms have values from 0xC000 on; adding a name again raises its reference count
    // and returns the same value; names compare without regard to ASCII case. 0 means failure (an empty
    // name, one longer than 255 bytes, a full table).
    virtual std::uint16_t globalAddAtom(std::string_view name) = 0;
    // Lowers the count, removing the atom at zero; 0 on success, else the atom itself.
    virtual std::uint16_t globalDeleteAtom(std::uint16_t atom) = 0;
    virtual std::uint16_t globalFindAtom(std::string_view name) = 0;

    // Registers the system-wide combination `modifiers` + `virtualKey` (0x30-0x39 digits, 0x41-0x5A letters
    // of the main keyboard) for `window` under `id`. False when another program holds the combination,
    // when this program already has it or the id, or when the key is not on the keyboard.
    virtual bool registerHotKey(WindowId window, int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual bool unregisterHotKey(WindowId window, int id) = 0;
    // Receives every press of a registered hotkey, on the GUI thread, after the event that caused it.
    virtual void setHotKeyHandler(HotKeyHandler handler) = 0;

    // Types `characters` into the focused control of the foreground application, in order, each one
    // delivered before the next, as plain characters whatever modifiers the user still holds; tab and
    // line break arrive as the Tab and Return keys, other control characters are left out. False when
    // nothing has the focus (nothing is typed then).
    virtual bool typeToFocus(std::u32string_view characters) = 0;
};

} // namespace Platform
