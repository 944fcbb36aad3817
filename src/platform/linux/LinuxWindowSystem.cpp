#include "platform/linux/LinuxWindowSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace Platform {
namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

ScreenPoint LinuxWindowSystem::cursorPos()
{
    const QPoint pos = QCursor::pos();
    return {pos.x(), pos.y()};
}

WindowId LinuxWindowSystem::programWindowAt(ScreenPoint point)
{
    // Asking the X server costs round trips; a point outside all of our windows needs none.
    const QPoint pos(point.x, point.y);
    const auto windows = QGuiApplication::topLevelWindows();
    if (std::none_of(windows.begin(), windows.end(),
                     [&](const QWindow *w) { return w->isVisible() && w->frameGeometry().contains(pos); }))
        return 0;
    // Qt walks the X server's real window tree from the root, so another program's window (or a window
    // manager's frame) in front of ours is seen as such.
    QWindow *window = QGuiApplication::topLevelAt(pos);
    return window ? static_cast<WindowId>(window->winId()) : 0;
}

std::optional<ScreenPoint> LinuxWindowSystem::windowPosition(WindowId window)
{
    // Qt's own idea of the position can be stale: a window that a window manager is taking in reads as
    // standing at the origin of the manager's frame for a moment. The server knows.
    xcb_connection_t *c = connection();
    if (!c || window == 0)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(c, id);
    const xcb_translate_coordinates_cookie_t positionCookie =
        xcb_translate_coordinates(c, id, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0, 0);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr);
    xcb_translate_coordinates_reply_t *position = xcb_translate_coordinates_reply(c, positionCookie, nullptr);
    std::optional<ScreenPoint> result;
    if (attributes && position && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
        result = ScreenPoint{position->dst_x, position->dst_y};
    free(attributes);
    free(position);
    return result;
}

void LinuxWindowSystem::setTopmost(WindowId window)
{
    // The windows carry the window manager's "above" state from their creation; raising restacks them in
    // front, which also keeps them on top where no window manager runs.
    xcb_connection_t *c = connection();
    if (!c || window == 0)
        return;
    const uint32_t values[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(c, static_cast<xcb_window_t>(window), XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(c);
}

void LinuxWindowSystem::setDockWindow(WindowId window)
{
    // A normal window is kept at least partly on screen by window managers (openbox: a tenth of its width),
    // which would leave more than the 4-pixel strip of a hidden sidebar in view; a dock is placed as asked.
    xcb_connection_t *c = connection();
    if (!c || window == 0)
        return;
    auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        xcb_atom_t value = XCB_ATOM_NONE;
        if (reply)
            value = reply->atom;
        free(reply);
        return value;
    };
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    if (type == XCB_ATOM_NONE || dock == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), type, XCB_ATOM_ATOM, 32,
                        1, &dock);
    xcb_flush(c);
}

} // namespace Platform
