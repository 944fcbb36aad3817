#include "platform/linux/X11HotKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct Connection {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
};

Connection qtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return {};
    Connection result;
    result.c = x11->connection();
    int screen = x11->display() ? DefaultScreen(x11->display()) : 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(result.c)); it.rem;
         --screen, xcb_screen_next(&it)) {
        if (screen == 0) {
            result.root = it.data->root;
            break;
        }
    }
    return result.root ? result : Connection{};
}

// The keysym of a main-keyboard key named by what it types: the digits and letters (their keysyms are the
// characters themselves).
xcb_keysym_t keysymOfKey(char key)
{
    if ((key >= '0' && key <= '9') || (key >= 'a' && key <= 'z'))
        return xcb_keysym_t(key);
    return 0;
}

std::uint16_t xModifiersOf(unsigned modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

struct KeyboardMap {
    xcb_keycode_t first = 0;
    int perKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;

    int count() const { return perKeycode ? int(keysyms.size()) / perKeycode : 0; }
    xcb_keysym_t at(int index, int column) const { return keysyms[std::size_t(index * perKeycode + column)]; }
};

KeyboardMap keyboardMap(xcb_connection_t *c)
{
    KeyboardMap map;
    const xcb_setup_t *setup = xcb_get_setup(c);
    map.first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, map.first, count), nullptr));
    if (!reply)
        return map;
    map.perKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    map.keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return map;
}

// The keycodes that carry `keysym` without or with Shift in the first group: the keys a combination names.
std::vector<std::uint8_t> keycodesOf(const KeyboardMap &map, xcb_keysym_t keysym)
{
    std::vector<std::uint8_t> keycodes;
    for (int i = 0; i < map.count(); ++i) {
        for (int column = 0; column < std::min(2, map.perKeycode); ++column) {
            if (map.at(i, column) == keysym) {
                keycodes.push_back(std::uint8_t(map.first + i));
                break;
            }
        }
    }
    return keycodes;
}

// NumLock's modifier bit, looked up in the modifier map (it is Mod2 on most servers, but not on all).
std::uint16_t numLockMask(xcb_connection_t *c, const KeyboardMap &map)
{
    const std::vector<std::uint8_t> numLockKeys = keycodesOf(map, XK_Num_Lock);
    Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!reply || numLockKeys.empty())
        return 0;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + k];
            if (keycode && std::find(numLockKeys.begin(), numLockKeys.end(), keycode) != numLockKeys.end())
                return std::uint16_t(1u << modifier);
        }
    }
    return 0;
}

} // namespace

X11HotKeys::X11HotKeys() = default;

X11HotKeys::~X11HotKeys()
{
    for (const HotKey &hotKey : m_hotKeys)
        ungrab(hotKey);
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11HotKeys::registerHotKey(int id, KeyCombination keys)
{
    const Connection x = qtConnection();
    const xcb_keysym_t keysym = keysymOfKey(keys.key);
    if (!x.c || !keysym)
        return false;
    for (const HotKey &other : m_hotKeys) {
        if (other.id == id || other.keys == keys)
            return false;
    }
    if (!m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }

    const KeyboardMap map = keyboardMap(x.c);
    const std::uint16_t numLock = numLockMask(x.c, map);
    m_lockMask = XCB_MOD_MASK_LOCK | numLock;

    HotKey hotKey;
    hotKey.id = id;
    hotKey.keys = keys;
    hotKey.xModifiers = xModifiersOf(keys.modifiers);
    hotKey.keycodes = keycodesOf(map, keysym);
    // NumLock and CapsLock must not matter: the key is grabbed with every combination of the two.
    hotKey.lockCombinations = {0, XCB_MOD_MASK_LOCK};
    if (numLock)
        hotKey.lockCombinations.insert(hotKey.lockCombinations.end(),
                                       {numLock, std::uint16_t(numLock | XCB_MOD_MASK_LOCK)});
    if (hotKey.keycodes.empty())
        return false;

    // Only a checked request tells that another client holds a combination (BadAccess): Qt's own error
    // handler would swallow the error. The caller learns of a refusal from the result alone.
    struct Attempt {
        std::uint8_t keycode;
        std::uint16_t modifiers;
        xcb_void_cookie_t cookie;
    };
    std::vector<Attempt> attempts;
    for (const std::uint8_t keycode : hotKey.keycodes) {
        for (const std::uint16_t locks : hotKey.lockCombinations) {
            const std::uint16_t mods = hotKey.xModifiers | locks;
            attempts.push_back({keycode, mods,
                                xcb_grab_key_checked(x.c, 0, x.root, mods, keycode, XCB_GRAB_MODE_ASYNC,
                                                     XCB_GRAB_MODE_ASYNC)});
        }
    }
    bool refused = false;
    std::vector<Attempt> granted;
    for (const Attempt &attempt : attempts) {
        Reply<xcb_generic_error_t> error(xcb_request_check(x.c, attempt.cookie));
        if (error)
            refused = true; // BadAccess when another client holds it
        else
            granted.push_back(attempt);
    }
    if (refused) {
        // Half a hotkey would work with NumLock off and not on: give the key up altogether.
        for (const Attempt &attempt : granted)
            xcb_ungrab_key(x.c, attempt.keycode, x.root, attempt.modifiers);
        xcb_flush(x.c);
        return false;
    }
    m_hotKeys.push_back(std::move(hotKey));
    return true;
}

bool X11HotKeys::unregisterHotKey(int id)
{
    const auto it =
        std::find_if(m_hotKeys.begin(), m_hotKeys.end(), [&](const HotKey &h) { return h.id == id; });
    if (it == m_hotKeys.end())
        return false;
    ungrab(*it);
    m_hotKeys.erase(it);
    return true;
}

void X11HotKeys::ungrab(const HotKey &hotKey)
{
    const Connection x = qtConnection();
    if (!x.c)
        return;
    for (const std::uint8_t keycode : hotKey.keycodes) {
        for (const std::uint16_t locks : hotKey.lockCombinations)
            xcb_ungrab_key(x.c, keycode, x.root, std::uint16_t(hotKey.xModifiers | locks));
    }
    xcb_flush(x.c);
}

void X11HotKeys::setHandler(HotKeyHandler handler)
{
    m_handler = std::move(handler);
}

bool X11HotKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_hotKeys.empty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    const Connection x = qtConnection();
    if (!x.c || press->event != x.root)
        return false;
    const std::uint16_t modifiers = press->state & 0xFF & ~m_lockMask;
    const auto it = std::find_if(m_hotKeys.begin(), m_hotKeys.end(), [&](const HotKey &h) {
        return h.xModifiers == modifiers &&
               std::find(h.keycodes.begin(), h.keycodes.end(), press->detail) != h.keycodes.end();
    });
    if (it == m_hotKeys.end())
        return false;

    // The passive grab has become an active keyboard grab while the key is held: keys typed now would come
    // back to us. Let go of it, and make sure the server has done so before anyone types.
    xcb_ungrab_keyboard(x.c, press->time);
    Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr));

    // The handler runs later, outside the event filter: it may type, and typing waits for other clients.
    deliver(it->id);
    return true;
}

void X11HotKeys::deliver(int id)
{
    QMetaObject::invokeMethod(
        &m_context,
        [this, id] {
            if (m_handler)
                m_handler(id);
        },
        Qt::QueuedConnection);
}

} // namespace Platform
