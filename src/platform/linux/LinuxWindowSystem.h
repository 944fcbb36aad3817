#pragma once

#include "platform/WindowSystem.h"

namespace Platform {

// The window system on X11 through Qt's own connection.
class LinuxWindowSystem : public WindowSystem
{
public:
    ScreenPoint cursorPos() override;
    WindowId programWindowAt(ScreenPoint point) override;
    std::optional<ScreenPoint> windowPosition(WindowId window) override;
    void setTopmost(WindowId window) override;
    void setDockWindow(WindowId window) override;
};

} // namespace Platform
