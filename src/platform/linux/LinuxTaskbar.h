#pragma once

namespace Platform {

// Takes the program's windows out of the taskbar (the window manager's skip-taskbar state), those that exist
// and every one shown afterwards. Only on an X11 display; elsewhere nothing happens.
void hideProgramTaskbarEntries();

} // namespace Platform
