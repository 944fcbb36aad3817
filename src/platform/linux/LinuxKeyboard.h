#pragma once

#include "platform/AtomTable.h"
#include "platform/Keyboard.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11Typist.h"

namespace Platform {

// The keyboard service on X11: the program's atom table, root-window key grabs for the hotkeys, XTest
// typing on a connection of its own (and straight delivery when the focus is in one of our own windows).
class LinuxKeyboard : public Keyboard
{
public:
    std::uint16_t globalAddAtom(std::string_view name) override { return m_atoms.add(name); }
    std::uint16_t globalDeleteAtom(std::uint16_t atom) override { return m_atoms.remove(atom); }
    std::uint16_t globalFindAtom(std::string_view name) override { return m_atoms.find(name); }

    bool registerHotKey(WindowId window, int id, unsigned modifiers, unsigned virtualKey) override
    {
        return m_hotKeys.registerHotKey(window, id, modifiers, virtualKey);
    }
    bool unregisterHotKey(WindowId window, int id) override { return m_hotKeys.unregisterHotKey(window, id); }
    void setHotKeyHandler(HotKeyHandler handler) override { m_hotKeys.setHandler(std::move(handler)); }

    bool typeToFocus(std::u32string_view characters) override;

private:
    AtomTable m_atoms;
    X11HotKeys m_hotKeys;
    X11Typist m_typist;
};

} // namespace Platform
