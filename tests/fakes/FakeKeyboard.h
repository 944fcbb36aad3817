#pragma once

#include "platform/AtomTable.h"
#include "platform/Keyboard.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A keyboard under the test's control: the real atom table, registered hotkeys kept in a map, combinations
// "held by another program" refused, presses made by the test, and every typed text recorded.
class FakeKeyboard : public Platform::Keyboard
{
public:
    struct Registration {
        Platform::WindowId window = 0;
        unsigned modifiers = 0;
        unsigned virtualKey = 0;
        friend bool operator==(const Registration &, const Registration &) = default;
    };

    Platform::AtomTable atoms;
    std::map<int, Registration> hotKeys;                   // by id
    std::set<std::pair<unsigned, unsigned>> heldElsewhere; // (modifiers, virtual key) another program holds
    std::vector<int> unregistered;                         // ids, in the order released
    bool hasFocus = true;
    std::vector<std::u32string> typed; // one entry per typeToFocus call that found a focus
    Platform::HotKeyHandler handler;

    std::uint16_t globalAddAtom(std::string_view name) override { return atoms.add(name); }
    std::uint16_t globalDeleteAtom(std::uint16_t atom) override { return atoms.remove(atom); }
    std::uint16_t globalFindAtom(std::string_view name) override { return atoms.find(name); }

    bool registerHotKey(Platform::WindowId window, int id, unsigned modifiers, unsigned virtualKey) override
    {
        if (hotKeys.count(id) || heldElsewhere.count({modifiers, virtualKey}))
            return false;
        for (const auto &[otherId, other] : hotKeys) {
            if (other.modifiers == modifiers && other.virtualKey == virtualKey)
                return false;
        }
        hotKeys[id] = {window, modifiers, virtualKey};
        return true;
    }
    bool unregisterHotKey(Platform::WindowId window, int id) override
    {
        const auto it = hotKeys.find(id);
        if (it == hotKeys.end() || it->second.window != window)
            return false;
        hotKeys.erase(it);
        unregistered.push_back(id);
        return true;
    }
    void setHotKeyHandler(Platform::HotKeyHandler h) override { handler = std::move(h); }

    bool typeToFocus(std::u32string_view characters) override
    {
        if (!hasFocus)
            return false;
        typed.emplace_back(characters);
        return true;
    }

    // The user presses modifiers + key: the handler gets the message when a registered hotkey matches
    // exactly, as the system delivers it. True when a hotkey fired.
    bool press(unsigned modifiers, unsigned virtualKey)
    {
        for (const auto &[id, r] : hotKeys) {
            if (r.modifiers == modifiers && r.virtualKey == virtualKey) {
                if (handler)
                    handler({r.window, id, (modifiers & 0xFFFFu) | ((virtualKey & 0xFFFFu) << 16)});
                return true;
            }
        }
        return false;
    }

    // Everything typed so far, in order.
    std::u32string allTyped() const
    {
        std::u32string all;
        for (const auto &t : typed)
            all += t;
        return all;
    }
};
