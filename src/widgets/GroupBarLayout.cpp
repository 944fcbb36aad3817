/*
 * Implements the group bar's geometry without any toolkit. Caption buttons up to and including the
 * open group stack down from the inner rectangle's top, and the rest stack up from its bottom, so
 * the open group's page fills the space between. pageRect, buttonRect, gapRect and hitTest all
 * work from one Bar value: the inner rectangle, one height per button that includes the
 * ButtonSpace gap after it, and the active index, where -1 means no group is open. The other
 * functions are small rules: checks that throw AppError, the activation decision, the slide
 * animation's frame plan, index fixes after a removal or move, and a free default caption.
 */
#include "widgets/GroupBarLayout.h"

#include "base/AppError.h"

#include <algorithm>
#include <cstdlib>

namespace GroupBarLayout {

int captionButtonHeight(bool captionAutoSize, int fontHeight, int captionHeight, int buttonSpace)
{
    // The abs() turns the negative font height into rows. Example: auto-size with fontHeight -13
    // and buttonSpace 1 gives 2 * 13 + 1 = 27.
    return (captionAutoSize ? 2 * std::abs(fontHeight) : captionHeight) + buttonSpace;
}

Rect innerRect(const Rect &client, bool singleBorder)
{
    if (!singleBorder)
        return client;
    // Each side shrinks by the single border's one-pixel edge.
    return {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

namespace {

int sumHeights(const Bar &bar, int first, int last)
{
    int sum = 0;
    // The range is limited to existing buttons, so a negative first, a last past the end, or first
    // > last just give a smaller sum or 0.
    for (int i = std::max(first, 0); i <= last && i < bar.count(); ++i)
        sum += bar.heights[static_cast<std::size_t>(i)];
    return sum;
}

bool hasOpenGroup(const Bar &bar)
{
    // Any index outside 0 ... count - 1, such as -1, means no group is open.
    return bar.active >= 0 && bar.active < bar.count();
}

} // namespace

Rect pageRect(const Bar &bar)
{
    Rect page = bar.inner;
    if (bar.count() == 0 || !hasOpenGroup(bar))
        return page;
    // Example: heights {21, 21, 21}, active 1, inner rows 0..300, buttonSpace 1. The top is 42 - 1
    // = 41, which is the open button's bottom edge. The bottom is 300 - 21 + 1 = 280, which is
    // where button 2 starts.
    page.top += sumHeights(bar, 0, bar.active);
    page.bottom -= sumHeights(bar, bar.active + 1, bar.count() - 1);
    // The lower buttons keep their gap below them, so the page reaches down one gap further to
    // meet the next button. The last group has no button below it, so its page ends at the inner
    // bottom.
    if (bar.active != bar.count() - 1)
        page.bottom += bar.buttonSpace;
    page.top -= bar.buttonSpace;
    return page;
}

Rect buttonRect(const Bar &bar, int index)
{
    if (index < 0 || index >= bar.count())
        throw AppError(formatMessage(kListIndexOutOfBounds, index));
    Rect button = bar.inner;
    const int height = bar.heights[static_cast<std::size_t>(index)];
    // A button's rectangle leaves out its own gap. Example, same bar with active 1: button 2
    // stacks from the bottom, so its bottom is 300 and its top is 300 + 1 - 21 = 280.
    if (!hasOpenGroup(bar) || index <= bar.active) {
        button.top += sumHeights(bar, 0, index - 1);
        button.bottom = button.top + height - bar.buttonSpace;
    } else {
        button.bottom -= sumHeights(bar, index + 1, bar.count() - 1);
        button.top = button.bottom + bar.buttonSpace - height;
    }
    return button;
}

Rect gapRect(const Bar &bar, int index)
{
    const Rect button = buttonRect(bar, index);
    // The open group's gap lies inside its page, and the last button has nothing below it, so both
    // get a zero-height strip at the button's bottom.
    if (index == bar.active || index == bar.count() - 1)
        return {button.left, button.bottom, button.right, button.bottom};
    return {button.left, button.bottom, button.right, button.bottom + bar.buttonSpace};
}

int hitTest(const Bar &bar, int x, int y)
{
    // A single group's caption is never reported, whatever the point.
    if (bar.count() == 1)
        return -1;
    if (x < bar.inner.left || x > bar.inner.right)
        return -1;
    const Rect page = pageRect(bar);
    int result = -1;
    // Above the page, heights of the upper buttons are taken off the offset until it is used up.
    // Example: heights of 21 and y = inner.top + 30 gives 30 - 21 = 9, then 9 - 21 < 0, so button
    // 1.
    if (bar.inner.top < y && y < page.top) {
        int rest = y - bar.inner.top;
        for (int i = 0; i <= bar.active && i < bar.count(); ++i) {
            rest -= bar.heights[static_cast<std::size_t>(i)];
            if (rest <= 0) {
                result = i;
                break;
            }
        }
    } else if (page.bottom < y && y < bar.inner.bottom - 1) {
        int rest = y - page.bottom;
        for (int i = bar.active + 1; i < bar.count(); ++i) {
            rest -= bar.heights[static_cast<std::size_t>(i)];
            if (rest <= 0) {
                result = i;
                break;
            }
        }
    }
    if (result >= bar.count())
        throw AppError(kAssertFailed);
    return result;
}

void checkButtonSpace(int buttonSpace)
{
    if (buttonSpace < 0)
        throw AppError(kInvalidPropertyValue);
}

Activation activationStep(int v, int current, bool groupEnabled, bool loading, bool editorShown)
{
    // The order decides which case wins: an ignored activation beats loading, and loading beats an
    // open caption editor.
    if (v == current || v < 0 || !groupEnabled)
        return Activation::Ignore;
    if (loading)
        return Activation::Remember;
    if (editorShown)
        return Activation::EndEditing;
    return Activation::Ask;
}

void checkActiveIndex(int v, int count)
{
    if (v < 0 || v > count - 1) {
        // The two %d are filled in turn: 0 first, then count - 1. Example: count 3 reads "between
        // 0 and 2".
        std::string text = formatMessage(kInvalidActiveIndex, 0);
        throw AppError(formatMessage(text, count - 1));
    }
}

std::vector<int> frameOffsets(int pageHeight, int frequency)
{
    std::vector<int> offsets;
    // One frame or none means no animation, so the list stays empty.
    if (frequency < 2)
        return offsets;
    offsets.reserve(static_cast<std::size_t>(frequency));
    for (int k = 0; k < frequency; ++k)
        offsets.push_back(static_cast<int>(static_cast<double>(k) * pageHeight / frequency));
    return offsets;
}

Slide planSlide(const Rect &oldPage, const Rect &newPage, int frequency)
{
    Slide slide;
    const int pageHeight = newPage.height();
    // The area spans both pages and the buttons between them. The new page's picture is placed
    // right after it, at newPageY.
    slide.later = newPage.top > oldPage.top;
    if (slide.later) {
        slide.areaTop = oldPage.top;
        slide.areaBottom = newPage.bottom;
    } else {
        slide.areaTop = newPage.top;
        slide.areaBottom = oldPage.bottom;
    }
    const int areaHeight = slide.areaBottom - slide.areaTop;
    slide.newPageY = areaHeight;
    for (int d : frameOffsets(pageHeight, frequency)) {
        std::vector<FrameCopy> copies;
        if (slide.later) {
            // The travelling buttons and the new page's top d rows, starting d rows above the old page's
            // bottom; the old page above stays where it is. (The last group's page is ButtonSpace rows
            // shorter than the others, so the buttons start at the old page's own height.)
            const int travel = areaHeight - oldPage.height();
            copies.push_back({oldPage.height(), travel + d, oldPage.bottom - d});
        } else {
            // The new page's top d rows at the top, the buttons and the old page shifted down by d.
            copies.push_back({slide.newPageY, d, slide.areaTop});
            copies.push_back({0, areaHeight - d, slide.areaTop + d});
        }
        slide.frames.push_back(std::move(copies));
    }
    return slide;
}

Removal removal(int count, int active, int index, bool destroying)
{
    // With fewer than two groups there is nothing to switch to, and a bar being destroyed needs no
    // fix.
    if (count < 2 || destroying)
        return {-1, -1};
    if (index == active) {
        // Removing the open group opens the next one, or the previous one if the removed group is
        // last. The next one's index then drops by one. Example: count 3, active 1, removing 1
        // activates 2, and the active index afterwards is 1.
        const int neighbour = index == count - 1 ? index - 1 : index + 1;
        return {neighbour, neighbour > index ? neighbour - 1 : neighbour};
    }
    // Another group goes: the open one stays open, its index corrected.
    return {-1, index < active ? active - 1 : active};
}

int activeAfterMove(int active, int from, int to)
{
    // Example: active 2, group moved from 0 to 3. The groups after 0 shift down, so the open group
    // becomes 1.
    if (active == from)
        return to;
    if (from < active && to >= active)
        return active - 1;
    if (from > active && to <= active)
        return active + 1;
    return active;
}

int clampGroupIndex(int requested, int count)
{
    // The max keeps the upper bound at least 0. With no groups the result is 0, and std::clamp
    // never gets a range with hi below lo.
    return std::clamp(requested, 0, std::max(count - 1, 0));
}

std::string newGroupCaption(const std::vector<std::string> &captions)
{
    const auto taken = [&](const std::string &caption) {
        return std::find(captions.begin(), captions.end(), caption) != captions.end();
    };
    std::string caption = kNewGroupCaption;
    // Numbers are tried from 1 upward until one gives a caption not in the list.
    for (int n = 1; taken(caption); ++n)
        caption = std::string(kNewGroupCaption) + std::to_string(n);
    return caption;
}

} // namespace GroupBarLayout
