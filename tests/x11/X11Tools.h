#pragma once

#include "support/XvfbServer.h"

#include <optional>
#include <sstream>
#include <vector>
#include <string>

// Reads the X server's own view of windows, through the command-line tools a person would use.
namespace X11Tools {

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

// The absolute geometry of the window with this exact title (WM_NAME), as xwininfo reports it.
inline std::optional<Geometry> windowGeometry(const std::string &display, const std::string &title)
{
    int status = 0;
    const std::string out =
        runCommand("DISPLAY=" + display + " xwininfo -name '" + title + "' 2>/dev/null", &status);
    if (status != 0)
        return std::nullopt;
    auto field = [&](const std::string &label) {
        const auto pos = out.find(label);
        return pos == std::string::npos ? 0 : std::stoi(out.substr(pos + label.size()));
    };
    return Geometry{field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                    field("Height:"), out.find("IsViewable") != std::string::npos};
}

// The geometry of every visible window of a program (by its WM_CLASS).
inline std::vector<Geometry> visibleWindowsOf(const std::string &display, const std::string &windowClass)
{
    std::vector<Geometry> windows;
    const std::string ids = runCommand("DISPLAY=" + display + " xdotool search --onlyvisible --class '" +
                                       windowClass + "' 2>/dev/null");
    std::istringstream lines(ids);
    std::string id;
    while (lines >> id) {
        const std::string out = runCommand("DISPLAY=" + display + " xwininfo -id " + id + " 2>/dev/null");
        auto field = [&](const std::string &label) {
            const auto pos = out.find(label);
            return pos == std::string::npos ? 0 : std::stoi(out.substr(pos + label.size()));
        };
        windows.push_back(Geometry{field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                                   field("Width:"), field("Height:"),
                                   out.find("IsViewable") != std::string::npos});
    }
    return windows;
}

inline void xdotool(const std::string &display, const std::string &arguments)
{
    runCommand("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
}

} // namespace X11Tools
