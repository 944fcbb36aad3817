#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// Types text into the X input focus with XTest, on a connection of its own. Characters the keymap has are
// typed with their keys; the others through spare keycodes (keycodes without any symbol) bound for the
// moment to the characters' keysyms, in rounds, and bound back to nothing once the receivers are done.
class X11Typist
{
public:
    struct Pacing {
        // Receivers translate a key with the keymap they hold when they get to it, and every remap makes
        // every client reload its keymap, asynchronously and unacknowledged. So a spare keycode is rebound
        // only when the receiver has had time for the keys typed before: this long after the last key ...
        std::chrono::milliseconds settlePause{50};
        // ... and this much longer for every key typed since the previous remap (both stretched on a busy
        // machine, up to four times).
        std::chrono::microseconds settlePerKey{1000};
        // ... and this much for every mapping request of the previous remap: each makes every client reload
        // its whole keymap once more.
        std::chrono::microseconds settlePerRequest{3000};
        // A receiver whose process is known counts as done with its keys when it has stayed this long without
        // using the processor (stretched on a busy machine like the pauses).
        std::chrono::milliseconds receiverIdle{15};
        // The spare keycodes are bound back to nothing no sooner than this after the last key.
        std::chrono::milliseconds restoreDelay{250};
        // How long to wait for the user to let go of modifiers held on a physical keyboard.
        std::chrono::milliseconds modifierWait{3000};
    };

    // `displayName` empty: the display Qt is connected to, else $DISPLAY.
    explicit X11Typist(std::string displayName = {});
    X11Typist(std::string displayName, Pacing pacing);
    ~X11Typist();
    X11Typist(const X11Typist &) = delete;
    X11Typist &operator=(const X11Typist &) = delete;

    // Types the characters, in order; false when nothing has the input focus or the display cannot be had
    // (nothing typed then) or when the user kept holding a modifier.
    bool type(std::u32string_view characters);

    // Binds the spare keycodes back to nothing now (waiting first for what is left of the restore delay).
    void restoreKeymap();
    // True while spare keycodes are still bound (the restore is pending).
    bool keymapBorrowed() const;

    // Figures of the last type() call, for the benchmark.
    struct Stats {
        int rounds = 0;
        int remappedKeycodes = 0;
        int mappingRequests = 0;
    };
    Stats lastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Platform
