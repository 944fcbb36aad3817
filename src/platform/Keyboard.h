#pragma once

#include <functional>
#include <string_view>

// The keyboard side of the window system: key combinations that work anywhere on the desktop, and typing
// into the focused control of whichever program has the keyboard focus.
namespace Platform {

// Modifier keys of a key combination (flags).
enum KeyModifier : unsigned {
    NoModifier = 0,
    ControlModifier = 1,
    ShiftModifier = 2,
    AltModifier = 4,
    MetaModifier = 8
};

// A key combination: exactly these modifiers and one key of the main keyboard, named by what it types
// without modifiers: '0'-'9' or 'a'-'z'. The digits of the keypad are other keys.
struct KeyCombination {
    unsigned modifiers = NoModifier;
    char key = 0;
    friend bool operator==(const KeyCombination &, const KeyCombination &) = default;
};

// Receives the id a pressed combination was registered under.
using HotKeyHandler = std::function<void(int id)>;

class Keyboard
{
public:
    virtual ~Keyboard() = default;

    // Makes `keys` a hotkey of this program under `id`: pressed anywhere, it reaches the handler instead of
    // the focused program. False when another program holds the combination, when this program already has
    // it or the id, or when the key is not on the keyboard.
    virtual bool registerHotKey(int id, KeyCombination keys) = 0;
    // Gives the combination back; false for an id that holds none.
    virtual bool unregisterHotKey(int id) = 0;
    // Receives every press of a registered hotkey, on the GUI thread, after the event that caused it.
    virtual void setHotKeyHandler(HotKeyHandler handler) = 0;

    // Types `characters` into the focused control of the foreground application, in order, each one
    // delivered before the next, as plain characters whatever keys the user still holds; tab and line break
    // arrive as the Tab and Return keys, other control characters are left out. False when nothing has the
    // focus (nothing is typed then).
    virtual bool typeToFocus(std::u32string_view characters) = 0;
};

} // namespace Platform
