#pragma once

#include <optional>

// The edge docking's decisions. The main window stands at left 0 while the cursor is over it and jumps to
// the hidden position, 4 pixels on screen, when the cursor is elsewhere; no animation.
namespace Docking {

inline constexpr int kShownLeft = 0;
inline constexpr int kStripWidth = 4;
// Beyond this the window counts as moved away on purpose: no longer hidden again, no longer kept on top.
inline constexpr int kThreshold = -20;

constexpr int hiddenLeft(int width)
{
    return kStripWidth - width;
}

// The cursor watch re-applies topmost only while the window's left is at the threshold or right of it.
constexpr bool reappliesTopmost(int left)
{
    return left >= kThreshold;
}

// The hide step: the hidden position while the right edge is no more than 20 pixels beyond the left screen
// edge, otherwise the window is left where it is.
constexpr std::optional<int> hideStep(int left, int width)
{
    if (width + left >= kThreshold)
        return hiddenLeft(width);
    return std::nullopt;
}

} // namespace Docking
