#pragma once

#include "platform/Keyboard.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A keyboard under the test's control: registered hotkeys kept by id, combinations "held by another program"
// refused, presses made by the test, and every typed text recorded.
class FakeKeyboard : public Platform::Keyboard
{
public:
    std::map<int, Platform::KeyCombination> hotKeys;     // by id
    std::vector<Platform::KeyCombination> heldElsewhere; // combinations another program holds
    std::vector<int> unregistered;                       // ids, in the order released
    bool hasFocus = true;
    std::vector<std::u32string> typed; // one entry per typeToFocus call that found a focus
    Platform::HotKeyHandler handler;

    bool registerHotKey(int id, Platform::KeyCombination keys) override
    {
        if (hotKeys.count(id) || std::count(heldElsewhere.begin(), heldElsewhere.end(), keys))
            return false;
        for (const auto &[otherId, other] : hotKeys) {
            if (other == keys)
                return false;
        }
        hotKeys[id] = keys;
        return true;
    }
    bool unregisterHotKey(int id) override
    {
        if (!hotKeys.erase(id))
            return false;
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

    // The user presses a combination: the handler gets the id of the hotkey registered for exactly these
    // keys. True when a hotkey fired.
    bool press(Platform::KeyCombination keys)
    {
        for (const auto &[id, registered] : hotKeys) {
            if (registered == keys) {
                if (handler)
                    handler(id);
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
