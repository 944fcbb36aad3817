#include "platform/linux/X11Typist.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

// Xlib after Qt: its macros (None, Bool, Status) must not reach Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>
#include <thread>
#include <vector>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kModifierPoll = std::chrono::milliseconds(10);

// The keysym of a character: Latin-1 keysyms are the code point, the rest of Unicode is 0x1000000 + the
// code point. Tab and line break are keys; other control characters have no keysym worth typing.
KeySym keysymOf(char32_t c)
{
    if (c == U'\t')
        return XK_Tab;
    if (c == U'\n')
        return XK_Return;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return NoSymbol;
    if (c < 0x100)
        return c;
    return 0x1000000 + c;
}

struct Key {
    KeyCode keycode = 0;
    bool shift = false;
};

// A spare keycode we may bind, with what it carries now (NoSymbol: nothing) and when it was last used.
struct Slot {
    KeyCode keycode = 0;
    KeySym keysym = NoSymbol;
    std::uint64_t lastUse = 0;
    bool changed = false;
};

bool keyDown(const char keys[32], KeyCode keycode)
{
    return keys[keycode / 8] & (1 << (keycode % 8));
}

// The keys that are down in the server's view, as XQueryKeymap reports them (one bit per keycode).
struct KeysDown {
    char bits[32] = {};

    bool operator()(KeyCode keycode) const { return keyDown(bits, keycode); }
    bool any() const
    {
        return std::any_of(std::begin(bits), std::end(bits), [](char b) { return b != 0; });
    }
};

} // namespace

struct X11Typist::Impl {
    std::string displayName;
    Pacing pacing;
    Display *display = nullptr;

    // Spare keycodes sorted by keycode; those with a keysym are borrowed until restored.
    std::vector<Slot> spareKeys;
    std::uint64_t useClock = 0;
    Clock::time_point lastKey;
    int keysSinceRemap = 0;
    int lastRemapRequests = 0;
    double loadFactor = 1.0;
    // The process of the focused client when it runs on this machine: keys are handled once it has worked
    // and gone idle again. Without one, the timed pauses alone decide.
    pid_t receiver = 0;
    std::uint64_t receiverTimeBeforeRound = 0;
    QObject context;
    QTimer *restoreTimer = nullptr;
    Stats stats;

    bool open();
    bool hasFocus();
    bool releaseModifiers();
    KeysDown keysDown();
    void waitForKeysUp(KeysDown &down);
    void readKeymap(std::map<KeySym, Key> &keys, KeyCode &shiftKeycode, const KeysDown &down);
    bool bindRound(const std::vector<KeySym> &needed);
    int applyChangedSlots();
    void tap(Key key, KeyCode shiftKeycode);
    void drainEvents();
    Clock::time_point settled() const;
    pid_t focusedClientProcess();
    void waitForReceiver();
    void remap();
    bool borrowed() const
    {
        return std::any_of(spareKeys.begin(), spareKeys.end(),
                           [](const Slot &s) { return s.keysym != NoSymbol; });
    }
    void restore();
    ~Impl();
};

bool X11Typist::Impl::open()
{
    if (display)
        return true;
    std::string name = displayName;
    if (name.empty()) {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->display())
            name = DisplayString(x11->display());
    }
    display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    int eventBase, errorBase, major, minor, opcode;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) ||
        !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &xkbMajor, &xkbMinor)) {
        if (display)
            XCloseDisplay(display);
        display = nullptr;
        return false;
    }
    // Our keys must get through even while another client grabs the server.
    XTestGrabControl(display, True);
    return true;
}

bool X11Typist::Impl::hasFocus()
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == None)
        return false;
    if (focus == PointerRoot) {
        // Keys go to the window under the pointer, if there is one.
        Window root, child = None;
        int rootX, rootY, x, y;
        unsigned mask;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return child != None;
    }
    return true;
}

bool X11Typist::Impl::releaseModifiers()
{
    XModifierKeymap *modifiers = XGetModifierMapping(display);
    if (!modifiers)
        return true;
    const int count = 8 * modifiers->max_keypermod;
    const auto heldModifierKeys = [&] {
        char keys[32];
        XQueryKeymap(display, keys);
        std::vector<KeyCode> held;
        for (int i = 0; i < count; ++i) {
            const KeyCode keycode = modifiers->modifiermap[i];
            if (keycode && keyDown(keys, keycode) &&
                std::find(held.begin(), held.end(), keycode) == held.end())
                held.push_back(keycode);
        }
        return held;
    };
    // The user still holds Ctrl when the hotkey fires. XTest lets go of what XTest pressed; a key held on a
    // physical keyboard stays down until the user releases it, so wait for that rather than type shortcuts.
    for (const KeyCode keycode : heldModifierKeys())
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
    const Clock::time_point deadline = Clock::now() + pacing.modifierWait;
    bool released = true;
    while (!heldModifierKeys().empty()) {
        if (Clock::now() >= deadline) {
            released = false;
            break;
        }
        std::this_thread::sleep_for(kModifierPoll);
    }
    XFreeModifiermap(modifiers);
    return released;
}

KeysDown X11Typist::Impl::keysDown()
{
    KeysDown down;
    XQueryKeymap(display, down.bits);
    return down;
}

void X11Typist::Impl::waitForKeysUp(KeysDown &down)
{
    // As for the modifiers: XTest lets go of what XTest pressed (and the held key stops repeating); a key
    // held on a physical keyboard stays down until the user releases it.
    for (int keycode = 0; keycode < 256; ++keycode) {
        if (down(KeyCode(keycode)))
            XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    }
    XSync(display, False);
    down = keysDown();
    const Clock::time_point deadline = Clock::now() + pacing.modifierWait;
    while (down.any() && Clock::now() < deadline) {
        std::this_thread::sleep_for(kModifierPoll);
        down = keysDown();
    }
}

// `keys` gets the keys that type each keysym; a key that is `down` is left out.
void X11Typist::Impl::readKeymap(std::map<KeySym, Key> &keys, KeyCode &shiftKeycode, const KeysDown &down)
{
    XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    XModifierKeymap *modifiers = XGetModifierMapping(display);
    const auto isModifier = [&](KeyCode keycode) {
        for (int i = 0; modifiers && i < 8 * modifiers->max_keypermod; ++i) {
            if (modifiers->modifiermap[i] == keycode)
                return true;
        }
        return false;
    };
    shiftKeycode = modifiers ? modifiers->modifiermap[ShiftMapIndex * modifiers->max_keypermod] : 0;

    std::vector<Slot> spare;
    if (xkb) {
        for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
            const auto kc = KeyCode(keycode);
            const auto ours = std::find_if(spareKeys.begin(), spareKeys.end(),
                                           [&](const Slot &s) { return s.keycode == kc; });
            const int symbols = XkbKeyNumSyms(xkb, kc);
            if (ours != spareKeys.end() && ours->keysym != NoSymbol) {
                // Still bound by an earlier call, unless someone else rebound it meanwhile.
                if (symbols > 0 && XkbKeySymsPtr(xkb, kc)[0] == ours->keysym)
                    spare.push_back(*ours);
                continue;
            }
            if (symbols == 0 && !isModifier(kc) && !down(kc))
                spare.push_back({kc, NoSymbol, ours != spareKeys.end() ? ours->lastUse : 0, false});
        }
        // Plain keys first, so that a character is typed without Shift wherever the keymap allows it.
        for (const unsigned mods : {0u, unsigned(ShiftMask)}) {
            if (mods && !shiftKeycode)
                break;
            for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
                const auto kc = KeyCode(keycode);
                if (XkbKeyNumSyms(xkb, kc) == 0 || down(kc) ||
                    std::any_of(spare.begin(), spare.end(), [&](const Slot &s) { return s.keycode == kc; }))
                    continue;
                unsigned consumed = 0;
                KeySym keysym = NoSymbol;
                if (XkbTranslateKeyCode(xkb, kc, XkbBuildCoreState(mods, state.group), &consumed, &keysym) &&
                    keysym != NoSymbol)
                    keys.emplace(keysym, Key{kc, mods != 0});
            }
        }
        XkbFreeKeyboard(xkb, 0, True);
    }
    if (modifiers)
        XFreeModifiermap(modifiers);
    spareKeys = std::move(spare);
}

bool X11Typist::Impl::bindRound(const std::vector<KeySym> &needed)
{
    bool changed = false;
    const auto isNeeded = [&](const Slot &s) {
        return s.keysym != NoSymbol && std::find(needed.begin(), needed.end(), s.keysym) != needed.end();
    };
    for (const KeySym keysym : needed) {
        auto slot = std::find_if(spareKeys.begin(), spareKeys.end(),
                                 [&](const Slot &s) { return s.keysym == keysym; });
        if (slot == spareKeys.end()) {
            // The least recently used keycode whose character this round does not need.
            Slot *victim = nullptr;
            for (Slot &s : spareKeys) {
                if (!isNeeded(s) && (!victim || s.lastUse < victim->lastUse))
                    victim = &s;
            }
            victim->keysym = keysym;
            victim->changed = true;
            changed = true;
            ++stats.remappedKeycodes;
            slot = spareKeys.begin() + (victim - spareKeys.data());
        }
        slot->lastUse = ++useClock;
    }
    return changed;
}

int X11Typist::Impl::applyChangedSlots()
{
    int requests = 0;
    // One request per run of neighbouring spare keycodes between the first and last changed one: fewer
    // mapping notifications for every client, and never a keycode that is not ours.
    std::size_t i = 0;
    while (i < spareKeys.size()) {
        if (!spareKeys[i].changed) {
            ++i;
            continue;
        }
        std::size_t last = i;
        for (std::size_t k = i + 1;
             k < spareKeys.size() && spareKeys[k].keycode == spareKeys[k - 1].keycode + 1; ++k) {
            if (spareKeys[k].changed)
                last = k;
        }
        std::vector<KeySym> keysyms;
        for (std::size_t k = i; k <= last; ++k) {
            // Both levels carry the character, so neither Shift nor CapsLock changes it.
            keysyms.push_back(spareKeys[k].keysym);
            keysyms.push_back(spareKeys[k].keysym);
            spareKeys[k].changed = false;
        }
        XChangeKeyboardMapping(display, spareKeys[i].keycode, 2, keysyms.data(), int(last - i + 1));
        ++stats.mappingRequests;
        ++requests;
        i = last + 1;
    }
    return requests;
}

void X11Typist::Impl::tap(Key key, KeyCode shiftKeycode)
{
    if (key.shift)
        XTestFakeKeyEvent(display, shiftKeycode, True, CurrentTime);
    XTestFakeKeyEvent(display, key.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, key.keycode, False, CurrentTime);
    if (key.shift)
        XTestFakeKeyEvent(display, shiftKeycode, False, CurrentTime);
}

void X11Typist::Impl::drainEvents()
{
    // Mapping notifications reach every client whether it asked or not; nothing here needs them.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

namespace {

// CPU time of every thread of a process, in nanoseconds, and whether one of them runs or waits for the disk.
struct ProcessActivity {
    std::uint64_t cpuTime = 0;
    bool running = false;
    bool exists = false;
};

ProcessActivity activityOf(pid_t pid)
{
    ProcessActivity activity;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        activity.exists = true;
        std::ifstream schedstat(task.path() / "schedstat");
        std::uint64_t time = 0;
        if (schedstat >> time)
            activity.cpuTime += time;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size())
            activity.running = activity.running || line[close + 2] == 'R' || line[close + 2] == 'D';
    }
    return activity;
}

} // namespace

pid_t X11Typist::Impl::focusedClientProcess()
{
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", True);
    if (wmPid == None)
        return 0;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    const Window root = DefaultRootWindow(display);
    for (Window window = focus; window != None && window != PointerRoot && window != root;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            const pid_t pid =
                (format == 32 && count == 1) ? pid_t(*reinterpret_cast<unsigned long *>(data)) : 0;
            XFree(data);
            // A process id means something only on the client's own machine.
            XTextProperty machine{};
            bool local = true;
            if (XGetWMClientMachine(display, window, &machine) && machine.value) {
                local = std::string(reinterpret_cast<char *>(machine.value)) == host;
                XFree(machine.value);
            }
            return local ? pid : 0;
        }
        Window rootReturn, parent = None, *children = nullptr;
        unsigned childCount = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &childCount))
            break;
        if (children)
            XFree(children);
        window = parent;
    }
    return 0;
}

void X11Typist::Impl::waitForReceiver()
{
    // The keys are handled when the receiver has used the processor since they were sent and then stayed
    // idle for a while. A receiver that never goes idle gets the timed pause, four times over.
    const Clock::time_point start = Clock::now();
    const auto timedPause = settled() - lastKey;
    const Clock::time_point giveUp = lastKey + 4 * timedPause;
    const Clock::time_point atLeast =
        lastKey + std::chrono::duration_cast<Clock::duration>(pacing.settlePause * loadFactor);
    const auto idleWindow = std::chrono::duration_cast<Clock::duration>(pacing.receiverIdle * loadFactor);
    ProcessActivity last = activityOf(receiver);
    Clock::time_point lastBusy = start;
    while (last.exists && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const ProcessActivity now = activityOf(receiver);
        if (now.running || now.cpuTime != last.cpuTime)
            lastBusy = Clock::now();
        last = now;
        if (now.cpuTime > receiverTimeBeforeRound && Clock::now() - lastBusy >= idleWindow &&
            Clock::now() >= atLeast) {
            // Idle may mean waiting for the server (a keymap being fetched): once the server has answered
            // us, it has answered requests sent before ours, and the receiver must stay idle still.
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            const ProcessActivity after = activityOf(receiver);
            if (!after.running && after.cpuTime == now.cpuTime)
                return;
            lastBusy = Clock::now();
            last = after;
        }
    }
    if (!last.exists)
        std::this_thread::sleep_until(settled());
}

Clock::time_point X11Typist::Impl::settled() const
{
    const auto pause = pacing.settlePause + keysSinceRemap * pacing.settlePerKey +
                       lastRemapRequests * pacing.settlePerRequest;
    return lastKey + std::chrono::duration_cast<Clock::duration>(pause * loadFactor);
}

void X11Typist::Impl::remap()
{
    if (keysSinceRemap > 0) {
        if (receiver)
            waitForReceiver();
        else
            std::this_thread::sleep_until(settled());
    }
    lastRemapRequests = applyChangedSlots();
    XSync(display, False);
    keysSinceRemap = 0;
    drainEvents();
}

void X11Typist::Impl::restore()
{
    if (restoreTimer)
        restoreTimer->stop();
    if (!display || !borrowed())
        return;
    std::this_thread::sleep_until(std::max(lastKey + pacing.restoreDelay, settled()));
    for (Slot &slot : spareKeys) {
        if (slot.keysym != NoSymbol) {
            slot.keysym = NoSymbol;
            slot.changed = true;
        }
    }
    remap();
}

X11Typist::Impl::~Impl()
{
    restore();
    if (display)
        XCloseDisplay(display);
}

X11Typist::X11Typist(std::string displayName) : X11Typist(std::move(displayName), Pacing{}) {}

X11Typist::X11Typist(std::string displayName, Pacing pacing) : m_impl(std::make_unique<Impl>())
{
    m_impl->displayName = std::move(displayName);
    m_impl->pacing = pacing;
}

X11Typist::~X11Typist() = default;

bool X11Typist::type(std::u32string_view characters)
{
    Impl &d = *m_impl;
    d.stats = {};
    if (!d.open())
        return false;
    if (d.restoreTimer)
        d.restoreTimer->stop();
    if (!d.hasFocus() || !d.releaseModifiers())
        return false;
    // Receivers get less time on a busy machine: the pauses grow with the load.
    double load = 0;
    const long cpus = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    if (::getloadavg(&load, 1) == 1)
        d.loadFactor = std::clamp(load / double(cpus), 1.0, 4.0);
    d.receiver = d.focusedClientProcess();

    // The user may still hold the hotkey's own key (the 1 of Ctrl+1). The server takes a press of a key that
    // is down for that key still being held, and the receiver never sees a character: so keys that are down
    // are not pressed, and their characters go through spare keycodes like characters the keymap lacks.
    // However long the user holds the key, nothing waits for it.
    KeysDown down = d.keysDown();
    std::map<KeySym, Key> keys;
    KeyCode shiftKeycode = 0;
    d.readKeymap(keys, shiftKeycode, down);
    if (d.spareKeys.empty() && down.any()) {
        // No spare keycode to go round them: when the text needs a key that is down, wait for the user to let
        // go, as for the modifiers; then every key is used in any case.
        std::map<KeySym, Key> allKeys;
        d.readKeymap(allKeys, shiftKeycode, KeysDown{});
        const bool needsKeyDown = std::any_of(characters.begin(), characters.end(), [&](char32_t c) {
            const KeySym keysym = keysymOf(c);
            return !keys.count(keysym) && allKeys.count(keysym);
        });
        if (needsKeyDown)
            d.waitForKeysUp(down);
        keys = std::move(allKeys);
    }

    struct Item {
        KeySym keysym;
        const Key *key; // null: typed through a spare keycode
    };
    std::vector<Item> items;
    items.reserve(characters.size());
    for (const char32_t c : characters) {
        const KeySym keysym = keysymOf(c);
        if (keysym == NoSymbol)
            continue;
        const auto it = keys.find(keysym);
        // Without spare keycodes a character the keymap lacks cannot be typed at all.
        if (it == keys.end() && d.spareKeys.empty())
            continue;
        items.push_back({keysym, it == keys.end() ? nullptr : &it->second});
    }

    // Letters would come out in the wrong case with CapsLock on: unlock it for the duration.
    XkbStateRec state{};
    XkbGetState(d.display, XkbUseCoreKbd, &state);
    const bool capsLocked = state.locked_mods & LockMask;
    if (capsLocked)
        XkbLockModifiers(d.display, XkbUseCoreKbd, LockMask, 0);

    std::size_t i = 0;
    while (i < items.size()) {
        // A round: as far as the text goes with no more distinct missing characters than spare keycodes.
        std::vector<KeySym> needed;
        std::size_t end = i;
        for (; end < items.size(); ++end) {
            if (items[end].key || std::find(needed.begin(), needed.end(), items[end].keysym) != needed.end())
                continue;
            if (needed.size() == d.spareKeys.size())
                break;
            needed.push_back(items[end].keysym);
        }
        ++d.stats.rounds;
        if (d.bindRound(needed))
            d.remap();
        d.keysSinceRemap += int(end - i);
        if (d.receiver)
            d.receiverTimeBeforeRound = activityOf(d.receiver).cpuTime;
        for (; i < end; ++i) {
            const Item &item = items[i];
            if (item.key) {
                d.tap(*item.key, shiftKeycode);
            } else {
                const auto slot = std::find_if(d.spareKeys.begin(), d.spareKeys.end(),
                                               [&](const Slot &s) { return s.keysym == item.keysym; });
                d.tap({slot->keycode, false}, shiftKeycode);
            }
        }
        XSync(d.display, False);
        d.lastKey = Clock::now();
    }

    if (capsLocked)
        XkbLockModifiers(d.display, XkbUseCoreKbd, LockMask, LockMask);
    // Return once the receiver has handled the text, as a synchronous send would.
    if (d.receiver && d.keysSinceRemap > 0) {
        d.waitForReceiver();
        d.keysSinceRemap = 0;
        d.lastKey = Clock::now();
    }
    d.receiver = 0;
    XSync(d.display, False);
    d.drainEvents();

    if (d.borrowed()) {
        if (QCoreApplication::instance()) {
            if (!d.restoreTimer) {
                d.restoreTimer = new QTimer(&d.context);
                d.restoreTimer->setSingleShot(true);
                QObject::connect(d.restoreTimer, &QTimer::timeout, &d.context, [&d] { d.restore(); });
            }
            const auto due = std::max(d.lastKey + d.pacing.restoreDelay, d.settled());
            d.restoreTimer->start(std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()));
        } else {
            d.restore();
        }
    }
    return true;
}

void X11Typist::restoreKeymap()
{
    m_impl->restore();
}

bool X11Typist::keymapBorrowed() const
{
    return m_impl->borrowed();
}

X11Typist::Stats X11Typist::lastStats() const
{
    return m_impl->stats;
}

} // namespace Platform
