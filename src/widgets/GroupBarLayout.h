#pragma once

// The group bar's geometry and state rules, free of any toolkit: caption button heights, the inner and
// page rectangles, caption hit testing, the activation decisions, the sliding animation's frames, and the
// group list's bookkeeping. The widgets call these; the tests check them with tables.

#include <string>
#include <vector>

namespace GroupBarLayout {

// A rectangle with exclusive right and bottom edges.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect &) const = default;
};

inline constexpr const char *kInvalidActiveIndex =
    "Invalid ActiveGroupIndex value. Value must be between %d and %d";
inline constexpr const char *kInvalidPropertyValue = "无效的属性值";
inline constexpr const char *kListIndexOutOfBounds = "列表索引越界 (%d)";
inline constexpr const char *kAssertFailed = "Assert failed";
inline constexpr const char *kNewGroupCaption = "New Group";

// Height of a caption button including the gap after it: twice the font's character height when the
// caption sizes itself (|Font.Height|), else the fixed caption height.
int captionButtonHeight(bool captionAutoSize, int fontHeight, int captionHeight, int buttonSpace);

// The client rectangle, less the 1-pixel edge of a single border.
Rect innerRect(const Rect &client, bool singleBorder);

// The bar's caption stack: the inner rectangle, each button's height (gap included), the open group.
struct Bar {
    Rect inner;
    std::vector<int> heights;
    int active = -1;
    int buttonSpace = 1;

    int count() const { return static_cast<int>(heights.size()); }
};

// Where the open group lies; the inner rectangle when no group is open.
Rect pageRect(const Bar &bar);

// Caption button i (without the gap after it). Raises "列表索引越界 (%d)" for an index outside the groups.
Rect buttonRect(const Bar &bar, int index);

// The strip of ButtonSpace rows below caption button i, drawn in ButtonSpaceColor; empty for the open
// group and the last one.
Rect gapRect(const Bar &bar, int index);

// The caption under a point, or -1. A bar of one group has no caption to hit.
int hitTest(const Bar &bar, int x, int y);

// ButtonSpace is a width: negative values raise "无效的属性值".
void checkButtonSpace(int buttonSpace);

// What the activation of group v does before asking OnChanging.
enum class Activation {
    Ignore,     // same group, negative index, or a disabled group
    Remember,   // the bar is loading: applied when loading ends
    EndEditing, // the click only ends the caption editing
    Ask,        // go on: ask OnChanging, then check the range
};
Activation activationStep(int v, int current, bool groupEnabled, bool loading, bool editorShown);

// Raises "Invalid ActiveGroupIndex value..." for an index outside 0 ... count - 1.
void checkActiveIndex(int v, int count);

// The animation's frame offsets: d = truncate(k * H / Frequency) for k = 0 ... Frequency - 1; none when
// Frequency is below 2.
std::vector<int> frameOffsets(int pageHeight, int frequency);

// One copy of a frame: rows of the composed picture onto the bar.
struct FrameCopy {
    int sourceY = 0; // first row in the composed picture
    int height = 0;
    int destY = 0; // first row on the bar
    bool operator==(const FrameCopy &) const = default;
};

// The slide from the old page to the new one. The composed picture is the bar's current rows from
// areaTop to areaBottom followed by the new page's picture (starting at newPageY).
struct Slide {
    bool later = true; // moving to a later group: the buttons between travel up
    int areaTop = 0;
    int areaBottom = 0;
    int newPageY = 0;
    std::vector<std::vector<FrameCopy>> frames;
};
Slide planSlide(const Rect &oldPage, const Rect &newPage, int frequency);

// The group list's bookkeeping. Removing group `index`: which group to activate first (-1: none) and the
// open index once the group is gone.
struct Removal {
    int activateFirst = -1;
    int activeAfter = -1;
};
Removal removal(int count, int active, int index, bool destroying);

// The open index after a group moved from one position to another.
int activeAfterMove(int active, int from, int to);

// A requested GroupIndex clamped into the list.
int clampGroupIndex(int requested, int count);

// "New Group", or "New Group" with the first free number 1, 2, ... when that caption is taken.
std::string newGroupCaption(const std::vector<std::string> &captions);

} // namespace GroupBarLayout
