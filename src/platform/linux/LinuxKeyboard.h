#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11Typist.h"

namespace Platform {

// The keyboard service on X11: root-window key grabs for the hotkeys, XTest typing on a connection of its own
// (and straight delivery when the focus is in one of our own windows).
class LinuxKeyboard : public Keyboard
{
public:
    bool registerHotKey(int id, KeyCombination keys) override { return m_hotKeys.registerHotKey(id, keys); }
    bool unregisterHotKey(int id) override { return m_hotKeys.unregisterHotKey(id); }
    void setHotKeyHandler(HotKeyHandler handler) override { m_hotKeys.setHandler(std::move(handler)); }

    bool typeToFocus(std::u32string_view characters) override;

private:
    X11HotKeys m_hotKeys;
    X11Typist m_typist;
};

} // namespace Platform
