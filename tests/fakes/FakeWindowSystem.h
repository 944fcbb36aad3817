#pragma once

#include "platform/WindowSystem.h"

#include <vector>

// A window system under the test's control: the cursor is where the test puts it, the window under a point
// is what the test says, and topmost requests are recorded.
class FakeWindowSystem : public Platform::WindowSystem
{
public:
    Platform::ScreenPoint cursor;
    Platform::WindowId windowUnderCursor = 0;
    std::vector<Platform::WindowId> topmostRequests;
    std::vector<Platform::WindowId> dockWindows;

    Platform::ScreenPoint cursorPos() override { return cursor; }
    Platform::WindowId programWindowAt(Platform::ScreenPoint point) override
    {
        return point == cursor ? windowUnderCursor : 0;
    }
    void setTopmost(Platform::WindowId window) override { topmostRequests.push_back(window); }
    void setDockWindow(Platform::WindowId window) override { dockWindows.push_back(window); }
};
