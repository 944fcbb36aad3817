/*
 * Setters of the look all pass through assign, which stores a value only when it differs from the
 * current one and then calls lookChanged with that property, so setting an unchanged value raises
 * nothing. copyLook maps each Property to its own setter, so copying from another look goes
 * through the same comparison, notification and wrap-line check as a direct set.
 */
#include "widgets/ItemListLook.h"

template <typename T> void ItemListLook::assign(T &member, const T &value, Property property)
{
    // Needs operator== on T; for the image lists this compares the pointers the QPointers hold.
    if (member == value)
        return;
    member = value;
    lookChanged(property);
}

// A bitmap is the same when it shares its pixels.
template <> void ItemListLook::assign(QPixmap &member, const QPixmap &value, Property property)
{
    // Compared by cache key, so a copy sharing the same pixel data is skipped while an
    // equal-looking but separately made bitmap counts as a change.
    if (member.cacheKey() == value.cacheKey())
        return;
    member = value;
    lookChanged(property);
}

void ItemListLook::setBackground(const QPixmap &bitmap)
{
    assign(m_background, bitmap, Property::Background);
}

void ItemListLook::setBackgroundMode(BackgroundMode mode)
{
    assign(m_backgroundMode, mode, Property::BackgroundMode);
}

void ItemListLook::setDragEnabled(bool on)
{
    assign(m_dragEnabled, on, Property::DragEnabled);
}

void ItemListLook::setDragPlaceColor(const QColor &color)
{
    assign(m_dragPlaceColor, color, Property::DragPlaceColor);
}

void ItemListLook::setGradientBeginColor(const QColor &color)
{
    assign(m_gradientBegin, color, Property::GradientBeginColor);
}

void ItemListLook::setGradientEndColor(const QColor &color)
{
    assign(m_gradientEnd, color, Property::GradientEndColor);
}

void ItemListLook::setHighlightColor(const QColor &color)
{
    assign(m_highlightColor, color, Property::HighlightColor);
}

void ItemListLook::setHighlightFontColor(const QColor &color)
{
    assign(m_highlightFontColor, color, Property::HighlightFontColor);
}

void ItemListLook::setHighlightSelection(bool on)
{
    assign(m_highlightSelection, on, Property::HighlightSelection);
}

void ItemListLook::setSelectionType(SelectionType type)
{
    assign(m_selectionType, type, Property::SelectionType);
}

void ItemListLook::setSunkSelected(bool on)
{
    assign(m_sunkSelected, on, Property::SunkSelected);
}

void ItemListLook::setUseDoubleClick(bool on)
{
    assign(m_useDoubleClick, on, Property::UseDoubleClick);
}

void ItemListLook::setWrapLineCount(int count)
{
    // The check comes first, so a refused count throws before anything is stored or announced.
    ItemListLayout::checkWrapLineCount(count);
    assign(m_wrapLineCount, count, Property::WrapLineCount);
}

void ItemListLook::setLargeImages(ImageList *images)
{
    // Wrapped because assign deduces T from both arguments, which must then match the member type
    // exactly.
    assign(m_largeImages, QPointer<ImageList>(images), Property::LargeImages);
}

void ItemListLook::setSmallImages(ImageList *images)
{
    assign(m_smallImages, QPointer<ImageList>(images), Property::SmallImages);
}

void ItemListLook::copyLook(const ItemListLook &from, Property property)
{
    // The value is read straight from the other look's field; the fifteen cases cover every
    // enumerator, and a value outside them changes nothing.
    switch (property) {
    case Property::Background:
        return setBackground(from.m_background);
    case Property::BackgroundMode:
        return setBackgroundMode(from.m_backgroundMode);
    case Property::DragEnabled:
        return setDragEnabled(from.m_dragEnabled);
    case Property::DragPlaceColor:
        return setDragPlaceColor(from.m_dragPlaceColor);
    case Property::GradientBeginColor:
        return setGradientBeginColor(from.m_gradientBegin);
    case Property::GradientEndColor:
        return setGradientEndColor(from.m_gradientEnd);
    case Property::HighlightColor:
        return setHighlightColor(from.m_highlightColor);
    case Property::HighlightFontColor:
        return setHighlightFontColor(from.m_highlightFontColor);
    case Property::HighlightSelection:
        return setHighlightSelection(from.m_highlightSelection);
    case Property::SelectionType:
        return setSelectionType(from.m_selectionType);
    case Property::SunkSelected:
        return setSunkSelected(from.m_sunkSelected);
    case Property::UseDoubleClick:
        return setUseDoubleClick(from.m_useDoubleClick);
    case Property::WrapLineCount:
        return setWrapLineCount(from.m_wrapLineCount);
    case Property::LargeImages:
        return setLargeImages(from.m_largeImages);
    case Property::SmallImages:
        return setSmallImages(from.m_smallImages);
    }
}
