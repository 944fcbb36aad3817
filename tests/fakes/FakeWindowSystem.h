#pragma once

#include "platform/WindowSystem.h"

#include <QWidget>

#include <map>
#include <set>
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
    // Where the window system has a window, when the test says so; otherwise where Qt has it.
    std::map<Platform::WindowId, Platform::ScreenPoint> realPositions;
    // Windows not on screen yet.
    std::set<Platform::WindowId> offScreen;

    Platform::ScreenPoint cursorPos() override { return cursor; }
    Platform::WindowId programWindowAt(Platform::ScreenPoint point) override
    {
        return point == cursor ? windowUnderCursor : 0;
    }
    std::optional<Platform::ScreenPoint> windowPosition(Platform::WindowId window) override
    {
        if (offScreen.count(window))
            return std::nullopt;
        if (const auto real = realPositions.find(window); real != realPositions.end())
            return real->second;
        const QWidget *widget = QWidget::find(static_cast<WId>(window));
        return widget ? std::optional(Platform::ScreenPoint{widget->x(), widget->y()}) : std::nullopt;
    }
    void setTopmost(Platform::WindowId window) override { topmostRequests.push_back(window); }
    void setDockWindow(Platform::WindowId window) override { dockWindows.push_back(window); }
};
