#pragma once

// Finding the program's window on an X display, for the benchmarks that run the real program.

#include <X11/Xlib.h>

#include <string>

namespace Bench {

// The first viewable window titled `title` at or below `window`, depth first; 0 when there is none.
inline Window findMappedWindow(Display *display, Window window, const char *title)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = std::string(name) == title;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = findMappedWindow(display, children[i], title);
        XFree(children);
    }
    return found;
}

} // namespace Bench
