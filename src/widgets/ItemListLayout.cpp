/*
 * Pure geometry for the vertical item list, with no widget state: each function takes plain
 * numbers or a Column snapshot and returns positions, scroll steps, a marker or rectangles.
 * arrange lays the items down from y = m (itemSpace / 2) by their pitches and subtracts the scroll
 * origin. column bundles those tops with the extents so the scroll buttons, their steps,
 * scrollIntoView, the drop position and marker, and wheel and drag scrolling all read one
 * snapshot. The tops are never recomputed, so a Column must be rebuilt after the scroll origin or
 * an item extent changes. The frame, hit and editor rectangles work from one item's rectangles
 * alone.
 */
#include "widgets/ItemListLayout.h"

#include "base/AppError.h"

#include <algorithm>
#include <cstdlib>

namespace ItemListLayout {

int normalizedItemSpace(int itemSpace)
{
    return std::max(itemSpace, kMinItemSpace);
}

int topMargin(int itemSpace)
{
    // Integer division: an item space of 5 gives a margin of 2, one of 11 gives 5.
    return itemSpace / 2;
}

void checkWrapLineCount(int wrapLineCount)
{
    // Refused rather than clamped; only counts below 1 throw, and the caller's value stays
    // unchanged.
    if (wrapLineCount < 1)
        throw AppError(kInvalidPropertyValue);
}

int pitch(const Extent &item, int itemSpace)
{
    // Height 40, offset 2 and item space 10 give 40 + 4 + 10 = 54.
    return item.height + 2 * item.offset + itemSpace;
}

std::vector<int> arrange(const std::vector<Extent> &items, int itemSpace, int scrollY)
{
    std::vector<int> tops;
    tops.reserve(items.size());
    // Item space 10 and three items of height 40, offset 2 give tops 5, 59, 113; with scrollY 20
    // they become -15, 39, 93.
    int y = topMargin(itemSpace);
    for (const Extent &item : items) {
        tops.push_back(y - scrollY);
        y += pitch(item, itemSpace);
    }
    return tops;
}

bool Column::fullyVisible(int i, int clientHeight) const
{
    // Both edges must lie within 0..clientHeight; i is not range-checked, so callers keep it below
    // count().
    return tops[static_cast<std::size_t>(i)] >= 0 && bottom(i) <= clientHeight;
}

Column column(const std::vector<Extent> &items, int itemSpace, int scrollY)
{
    return {arrange(items, itemSpace, scrollY), items, itemSpace, scrollY};
}

ScrollButtons scrollButtons(const Column &column, int clientHeight, int buttonSize)
{
    // With 16-pixel buttons the client needs at least 42 pixels; an empty or too short list shows
    // neither button.
    if (clientHeight < 2 * buttonSize + 10 || column.count() == 0)
        return {};
    // Up shows while the first item is cut off above, down while the last is cut off below.
    return {!column.fullyVisible(0, clientHeight), !column.fullyVisible(column.count() - 1, clientHeight)};
}

Rect upButtonRect(int clientWidth, int buttonSize)
{
    // Client width 200 and button size 16 give left 179, so the button spans 179..195 across and
    // 5..21 down.
    const int left = clientWidth - buttonSize - kScrollButtonMargin;
    return {left, kScrollButtonMargin, left + buttonSize, kScrollButtonMargin + buttonSize};
}

Rect downButtonRect(int clientWidth, int clientHeight, int buttonSize)
{
    const int left = clientWidth - buttonSize - kScrollButtonMargin;
    const int top = clientHeight - buttonSize - kScrollButtonMargin;
    return {left, top, left + buttonSize, top + buttonSize};
}

namespace {

// The first item whose bounds top lies below the client's top edge; the count when there is none.
int firstBelowTop(const Column &column)
{
    for (int i = 0; i < column.count(); ++i) {
        if (column.tops[static_cast<std::size_t>(i)] > 0)
            return i;
    }
    return column.count();
}

int pitchOf(const Column &column, int i)
{
    return pitch(column.items[static_cast<std::size_t>(i)], column.itemSpace);
}

} // namespace

int scrollDownStep(const Column &column)
{
    // Tops -15, 39, 93 give index 1 and a step of its pitch, 54; a top of exactly 0 does not count
    // as below the edge.
    const int i = firstBelowTop(column);
    return i < column.count() ? pitchOf(column, i) : 0;
}

int scrollUpStep(const Column &column)
{
    const int i = firstBelowTop(column);
    // With the first item already below the edge the whole remaining origin is scrolled back;
    // otherwise tops -15, 39 with scrollY 20 give min(20, 54) = 20. The result is never negative.
    if (i == 0)
        return std::max(column.scrollY, 0);
    return std::max(std::min(column.scrollY, pitchOf(column, i - 1)), 0);
}

int scrollIntoView(const Column &column, int index, int clientHeight)
{
    if (index < 0 || index >= column.count())
        return 0;
    const int m = topMargin(column.itemSpace);
    const int top = column.tops[static_cast<std::size_t>(index)];
    // An item cut off above scrolls up to m above its top: top -15 and m 5 give -20.
    if (top < 0)
        return top - m;
    const int bottom = column.bottom(index);
    const int step = pitchOf(column, index);
    // A non-positive pitch would make the rounding below divide by zero, so it scrolls nothing.
    if (bottom <= clientHeight || step <= 0)
        return 0;
    const int over = bottom + m - clientHeight;
    // Rounds up to whole pitches: bottom 130, m 5, client 100 give an overshoot of 35 and, with
    // pitch 54, a change of 54.
    return (over + step - 1) / step * step;
}

int dropPosition(const Column &column, int clientWidth, int clientHeight, int x, int y)
{
    if (x < 0 || y < 0 || x >= clientWidth || y >= clientHeight)
        return -1;
    if (column.count() == 0)
        return 0;
    // A point on an item's bounds is no drop place; only the gaps between items accept one.
    for (int i = 0; i < column.count(); ++i) {
        if (y >= column.tops[static_cast<std::size_t>(i)] && y < column.bottom(i))
            return -1;
    }
    // In a gap, the first item whose top lies below the point: between item 0 and item 1 this
    // gives 1.
    for (int i = 0; i < column.count(); ++i) {
        if (column.tops[static_cast<std::size_t>(i)] > y)
            return i;
    }
    const int last = column.count() - 1;
    // Below every item, appending is allowed only when the last item is fully visible.
    return column.fullyVisible(last, clientHeight) ? column.count() : -1;
}

DropMarker dropMarker(const Column &column, int position, int clientWidth, int clientHeight,
                      bool thinTriangles)
{
    DropMarker marker;
    // Summing pitches from -scrollY puts y m above the target item's top, inside the gap:
    // itemSpace 10, pitch 54, scrollY 0 and position 1 give 54, and after subtracting the previous
    // item's offset 2, 52.
    int y = -column.scrollY;
    for (int i = 0; i < position && i < column.count(); ++i)
        y += pitchOf(column, i);
    if (position != 0 && y > 0 && position - 1 < column.count())
        y -= column.items[static_cast<std::size_t>(position - 1)].offset;
    // Keeps a marker at the very end inside the client.
    marker.y = std::min(y, clientHeight - 2);
    marker.x1 = 2;
    marker.x2 = clientWidth - 2;
    marker.halfHeight = thinTriangles ? 1 : 4;
    const int h = marker.halfHeight;
    // At position 0 the triangles lose their lower half, at the end of a non-empty list their
    // upper half; elsewhere both halves are drawn.
    const bool upperPart = position != column.count() || position == 0;
    const bool lowerPart = position != 0;
    // Three points in order: the upper base corner, the apex on the line, the lower base corner; a
    // missing half puts its corner on the line.
    const auto triangle = [&](int baseX, int apexX) {
        std::vector<Point> points;
        points.push_back({baseX, upperPart ? marker.y - h : marker.y});
        points.push_back({apexX, marker.y});
        points.push_back({baseX, lowerPart ? marker.y + h : marker.y});
        return points;
    };
    marker.leftTriangle = triangle(marker.x1, marker.x1 + kMarkerTriangleLength);
    marker.rightTriangle = triangle(marker.x2, marker.x2 - kMarkerTriangleLength);
    return marker;
}

int wheelStep(const Column &column, int clientHeight, bool towardsUser)
{
    if (column.count() == 0)
        return 0;
    // Negated so that scrolling up lowers the scroll origin.
    if (!towardsUser)
        return -scrollUpStep(column);
    // Down only while the last item is cut off below, as the down button shows.
    return column.bottom(column.count() - 1) > clientHeight ? scrollDownStep(column) : 0;
}

WheelNotches wheelNotches(int pending, int angleDelta)
{
    // C++ division truncates towards zero, so the remainder keeps the sign: pending 0 and delta
    // 200 give 1 notch and 80 left, delta -200 gives -1 and -80.
    const int total = pending + angleDelta;
    return {total / kWheelNotch, total % kWheelNotch};
}

int dragScrollDirection(const Column &column, int y, int clientHeight)
{
    if (column.count() == 0)
        return 0;
    // Within 10 pixels of the top with the first item cut off above scrolls up; the bottom zone
    // likewise needs the last item cut off below.
    if (y < kDragScrollZone && column.tops.front() < 0)
        return -1;
    if (y >= clientHeight - kDragScrollZone && column.bottom(column.count() - 1) > clientHeight)
        return 1;
    return 0;
}

std::vector<Band> gradientBands(int span, Rgb begin, Rgb end)
{
    std::vector<Band> bands;
    if (span <= 0)
        return bands;
    // 64-bit arithmetic keeps start times difference within range for large spans.
    const long long dR = end.r - begin.r;
    const long long dG = end.g - begin.g;
    const long long dB = end.b - begin.b;
    // The largest channel difference n gives n + 1 bands, one per step of that channel.
    const long long n = std::max({std::llabs(dR), std::llabs(dG), std::llabs(dB)});
    // Band width: span 300 from (0,0,255) to (0,0,0) gives n 255 and width 2; span 300 with n 2
    // gives width 101 and bands starting 0, 101, 202, the last reaching 303, past the span.
    const long long g = span / (n + 1) + 1;
    for (long long k = 0; k <= n; ++k) {
        const long long start = k * g;
        // Stops once a band would start beyond the span, so fewer than n + 1 bands may be
        // produced.
        if (start > span)
            break;
        // Integer division truncating towards zero, as the colours were always computed.
        const Rgb color{static_cast<int>(begin.r + start * dR / span),
                        static_cast<int>(begin.g + start * dG / span),
                        static_cast<int>(begin.b + start * dB / span)};
        bands.push_back({static_cast<int>(start), static_cast<int>(start + g), color});
    }
    return bands;
}

bool dragBegins(int pressX, int pressY, int x, int y)
{
    // Strictly more than 5 pixels: a move of exactly 5 still counts as a click.
    return std::abs(x - pressX) > kDragThreshold || std::abs(y - pressY) > kDragThreshold;
}

Rect frameRect(const FrameInput &input)
{
    const Rect &icon = input.icon;
    // Standard frames only the icon: with small icons the icon grown by 2 left and top and by 1
    // right and bottom; with large icons the image-sized rectangle centred in it, so a 40-wide
    // icon and a 32-wide image start 4 pixels in.
    if (input.selectionType == SelectionType::Standard) {
        if (input.smallIcons)
            return {icon.left - 2, icon.top - 2, icon.right + 1, icon.bottom + 1};
        const int left = icon.left + (icon.width() - input.imageWidth) / 2;
        const int top = icon.top + (icon.height() - input.imageHeight) / 2;
        return {left, top, left + input.imageWidth, top + input.imageHeight};
    }
    // Expanded without dragging spans the full width from m above the bounds to m below bounds
    // plus twice the offset; with dragging it spans 2 pixels beyond the icon.
    if (!input.dragEnabled) {
        const int m = topMargin(input.itemSpace);
        return {0, input.bounds.top - m, input.clientWidth, input.bounds.bottom + 2 * input.offset + m};
    }
    return {0, icon.top - 2, input.clientWidth, icon.bottom + 2};
}

Rect hitRect(const FrameInput &input)
{
    if (input.selectionType == SelectionType::Standard)
        return input.bounds;
    // The union of frame and bounds, so whichever is larger answers the pointer.
    const Rect frame = frameRect(input);
    return {std::min(frame.left, input.bounds.left), std::min(frame.top, input.bounds.top),
            std::max(frame.right, input.bounds.right), std::max(frame.bottom, input.bounds.bottom)};
}

bool contains(const Rect &rect, int x, int y)
{
    // Half-open: the right and bottom edges lie outside.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

Rect captionEditorRect(const EditorInput &input)
{
    // Small icons get a one-line editor from 3 pixels into the label to 10 pixels short of the
    // right edge.
    if (input.smallIcons) {
        const int left = input.label.left + 3;
        return {left, input.label.top, input.clientWidth - 10, input.label.top + input.fontHeight + 4};
    }
    int left = 10;
    int right = input.clientWidth - 10;
    // A client narrower than 20 pixels cannot keep the 10-pixel insets, so the editor takes the
    // whole width.
    if (input.clientWidth < 20) {
        left = 0;
        right = input.clientWidth;
    }
    const int top = input.label.top - 1;
    // Two lines of a 13-pixel font give 30 pixels, cut off at the client's bottom.
    const int bottom = std::min(top + input.lines * input.fontHeight + 4, input.clientHeight);
    return {left, top, right, bottom};
}

Rect captionRect(const Rect &label, bool smallIcons, int clientWidth)
{
    Rect caption = label;
    if (smallIcons) {
        // Both edges move right by 3 before the right edge is capped.
        caption.left += 3;
        caption.right += 3;
    } else {
        caption.left = std::max(caption.left, 10);
    }
    caption.right = std::min(caption.right, clientWidth - 10);
    return caption;
}

} // namespace ItemListLayout
