#include "platform/linux/LinuxWindowSystem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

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

} // namespace Platform
