#pragma once

#include "platform/Keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <vector>

namespace Platform {

// System-wide hotkeys on X11: passive key grabs on the root window through Qt's own connection, so that a
// press arrives in Qt's event stream on the GUI thread, where a native event filter picks it out. No
// connection or thread of our own is needed, and the press is ordered with the program's other input.
class X11HotKeys : public QAbstractNativeEventFilter
{
public:
    X11HotKeys();
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys &) = delete;
    X11HotKeys &operator=(const X11HotKeys &) = delete;

    bool registerHotKey(int id, KeyCombination keys);
    bool unregisterHotKey(int id);
    void setHandler(HotKeyHandler handler);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct HotKey {
        int id = 0;
        KeyCombination keys;
        std::uint16_t xModifiers = 0;
        std::vector<std::uint8_t> keycodes;
        std::vector<std::uint16_t> lockCombinations;
    };

    void ungrab(const HotKey &hotKey);
    void deliver(int id);

    std::vector<HotKey> m_hotKeys;
    HotKeyHandler m_handler;
    bool m_filterInstalled = false;
    std::uint16_t m_lockMask = 0; // CapsLock and NumLock bits, ignored when a press arrives
    QObject m_context;            // queued deliveries die with this object
};

} // namespace Platform
