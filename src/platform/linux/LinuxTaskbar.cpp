/*
 * Sets the skip-taskbar state on the program's X11 top-level windows. hideProgramTaskbarEntries
 * marks the windows that already have a native handle. It also installs an application-wide event
 * filter that marks each top-level window at its Show event. skipTaskbar covers both cases: it
 * adds the atom to the window's own _NET_WM_STATE list, read when the window is mapped, and sends
 * an add request to the root window for windows already mapped. Without an X11 connection from Qt
 * nothing is done.
 */
#include "platform/linux/LinuxTaskbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

// Interns the atom, creating it when absent (only_if_exists is 0). A failed request yields
// XCB_ATOM_NONE, and the reply is freed either way.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_connection_t *x11Connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Null when the application is not a QGuiApplication or its platform is not X11.
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void skipTaskbar(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;

    // The hint itself, kept beside the other states; a window not yet shown takes it along when it is mapped.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> states;
    // Only a format-32 reply is read, and a missing property leaves the list empty. The byte
    // length divided by 4 gives the number of atoms.
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    // The property is rewritten only when the atom is absent, so repeated Show events add no
    // duplicates.
    if (std::find(states.begin(), states.end(), skip) == states.end()) {
        states.push_back(skip);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
    }

    // A window on screen asks the window manager, which owns the state while the window is mapped.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = 1; // add
    message.data.data32[1] = skip;
    message.data.data32[3] = 1; // from an application
    // Sent to the root of the first screen with the substructure masks, where window managers
    // receive such requests.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// Marks every top-level window of the program as it is shown (before it is mapped).
class TaskbarHider : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            auto *window = static_cast<QWindow *>(watched);
            if (window->isTopLevel() && window->handle())
                if (xcb_connection_t *connection = x11Connection())
                    skipTaskbar(connection, static_cast<xcb_window_t>(window->winId()));
        }
        // Returning false passes every event on to its receiver unchanged.
        return false;
    }
};

} // namespace

void hideProgramTaskbarEntries()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle())
            skipTaskbar(connection, static_cast<xcb_window_t>(window->winId()));
    }
    // The filter is parented to the application object. It is installed once, and again only after
    // that object, and the filter with it, has been destroyed.
    static QPointer<TaskbarHider> hider;
    if (!hider) {
        hider = new TaskbarHider(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(hider);
    }
}

} // namespace Platform
