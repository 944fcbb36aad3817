#pragma once

// The vertical item list's arrangement and drawing rules, free of any toolkit: margins and pitches, the
// column placement, the scroll buttons and their steps, the drop position and marker, the frame rectangles,
// the gradient bands and the click-versus-drag threshold.

#include "widgets/GroupBarLayout.h"

#include <vector>

namespace ItemListLayout {

using GroupBarLayout::Rect;

inline constexpr const char *kInvalidViewStyle = "Invalid view style";
inline constexpr const char *kInvalidPropertyValue = "Invalid property value";

inline constexpr int kMinItemSpace = 5;
inline constexpr int kSmallIconLeft = 7; // bounds left of an item with small icons
inline constexpr int kScrollButtonMargin = 5;
inline constexpr int kDragThreshold = 5;
inline constexpr int kDragScrollZone = 10;

int normalizedItemSpace(int itemSpace); // below 5 becomes 5
int topMargin(int itemSpace);           // m = ItemSpace div 2
void checkWrapLineCount(int wrapLineCount);

// One item as the arrangement sees it: its bounds height and its inner offset o (from the bounds top to its
// position point).
struct Extent {
    int height = 0;
    int offset = 0;
};

int pitch(const Extent &item, int itemSpace);

// The bounds tops of the items, a column from y = m, moved up by the scroll origin.
std::vector<int> arrange(const std::vector<Extent> &items, int itemSpace, int scrollY);

// The column as it stands: bounds tops and extents.
struct Column {
    std::vector<int> tops;
    std::vector<Extent> items;
    int itemSpace = 10;
    int scrollY = 0;

    int count() const { return static_cast<int>(tops.size()); }
    int bottom(int i) const
    {
        return tops[static_cast<std::size_t>(i)] + items[static_cast<std::size_t>(i)].height;
    }
    bool fullyVisible(int i, int clientHeight) const;
};

Column column(const std::vector<Extent> &items, int itemSpace, int scrollY);

struct ScrollButtons {
    bool up = false;
    bool down = false;
    bool operator==(const ScrollButtons &) const = default;
};
// Both buttons need room: the client height is at least the two button heights + 10.
ScrollButtons scrollButtons(const Column &column, int clientHeight, int buttonSize);

// Where the buttons sit: down at the bottom right, up at the top right, 5 pixels in.
Rect upButtonRect(int clientWidth, int buttonSize);
Rect downButtonRect(int clientWidth, int clientHeight, int buttonSize);

// One step of the down button: the pitch of the first item below the client's top edge (0: none).
int scrollDownStep(const Column &column);
// One step of the up button: the smaller of the scroll origin and the pitch of the item before that one.
int scrollUpStep(const Column &column);
// The change of the scroll origin that brings item i fully into view (negative scrolls up, 0 when visible):
// up to its top minus m, down by whole pitches until its bottom plus m fits.
int scrollIntoView(const Column &column, int index, int clientHeight);

// Drop position of a point, -1 for none: 0 in an empty list, else the first item whose bounds top lies below
// the point; none on an item or outside the client; the item count below a fully visible last item.
int dropPosition(const Column &column, int clientWidth, int clientHeight, int x, int y);

// The marker of a drop position: a line with a triangle at each end pointing inwards.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};
struct DropMarker {
    int y = 0;
    int x1 = 2;
    int x2 = 0;
    int halfHeight = 4;
    std::vector<Point> leftTriangle;
    std::vector<Point> rightTriangle;
};
inline constexpr int kMarkerTriangleLength = 8;
DropMarker dropMarker(const Column &column, int position, int clientWidth, int clientHeight,
                      bool thinTriangles);

// One notch of the mouse wheel: the change of the scroll origin, as one step of the up button (wheel turned
// away from the user) or the down button (towards the user); 0 when the column cannot scroll that way.
int wheelStep(const Column &column, int clientHeight, bool towardsUser);

// Whole wheel notches in the angle travelled so far (120 eighths of a degree each), and what is left over
// for the next event: fine-grained wheels and touchpads send fractions of a notch.
inline constexpr int kWheelNotch = 120;
struct WheelNotches {
    int notches = 0; // positive: turned away from the user
    int pending = 0;
    bool operator==(const WheelNotches &) const = default;
};
WheelNotches wheelNotches(int pending, int angleDelta);

// Scrolling while dragging near an edge: -1 up, 1 down, 0 none.
int dragScrollDirection(const Column &column, int y, int clientHeight);

// The gradient: bands of one colour each, from the begin colour to the end colour over a span.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb &) const = default;
};
struct Band {
    int start = 0;
    int end = 0;
    Rgb color;
};
std::vector<Band> gradientBands(int span, Rgb begin, Rgb end);

// More than 5 pixels away from the press point, horizontally or vertically, a drag begins.
bool dragBegins(int pressX, int pressY, int x, int y);

enum class SelectionType { Standard, Expanded };

// The rectangle of the hot and pushed frames of an item.
struct FrameInput {
    SelectionType selectionType = SelectionType::Standard;
    bool smallIcons = true;
    bool dragEnabled = true;
    Rect bounds;
    Rect icon;
    int offset = 0;     // o
    int itemSpace = 10; // m is derived from it
    int imageWidth = 0; // image list size (large icons)
    int imageHeight = 0;
    int clientWidth = 0;
};
Rect frameRect(const FrameInput &input);

// Where an item answers the pointer: its bounds, and with the expanded selection the whole framed row, so
// that a row is clicked and lit wherever its frame is drawn (an empty caption leaves only the icon).
Rect hitRect(const FrameInput &input);
bool contains(const Rect &rect, int x, int y);

// Where the caption editor goes.
struct EditorInput {
    bool smallIcons = true;
    Rect label;
    int clientWidth = 0;
    int clientHeight = 0;
    int fontHeight = 0;
    int lines = 1;
};
Rect captionEditorRect(const EditorInput &input);

// The caption rectangle of an item: the label, 3 pixels to the right with small icons, at least 10 from the
// left with large ones, at most 10 from the right edge.
Rect captionRect(const Rect &label, bool smallIcons, int clientWidth);

} // namespace ItemListLayout
