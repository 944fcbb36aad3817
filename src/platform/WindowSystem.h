#pragma once

#include <cstdint>
#include <optional>

// What the program needs of the window system, in its own terms: where the cursor is, which of the
// program's windows is under a point, and keeping a window above the others.
namespace Platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint &, const ScreenPoint &) = default;
};

// A native top-level window of the program (an X11 window id here).
using WindowId = std::uintptr_t;

class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // The cursor's position in screen pixels of the whole desktop.
    virtual ScreenPoint cursorPos() = 0;

    // The program's top-level window under a screen point, honouring the stacking order of every program's
    // windows (another program's window in front hides ours); 0 when the point is over none of ours.
    virtual WindowId programWindowAt(ScreenPoint point) = 0;

    // Where a top-level window of the program really stands (its top-left corner in screen pixels), as the
    // window system has it; nothing while it is not on screen (not yet mapped, or still being taken in by a
    // window manager).
    virtual std::optional<ScreenPoint> windowPosition(WindowId window) = 0;

    // Puts the window in front of all others and keeps it there; position and size are unchanged.
    virtual void setTopmost(WindowId window) = 0;

    // Makes a top-level window, before it is first shown, the desktop's docked panel: window managers then
    // leave it where the program puts it, partly off screen too, on every workspace and above other windows.
    virtual void setDockWindow(WindowId window) = 0;
};

} // namespace Platform
