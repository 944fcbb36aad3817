// Scrolling an item list a whole item at a time: the arrow buttons, the mouse wheel, making an item visible.

#include "widgets/ItemList.h"

#include "widgets/LayoutRect.h"
#include "widgets/ScrollButton.h"

#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

int ItemList::scrollButtonSize() const
{
    // The classic scroll bar width, or the style's when it is wider.
    return std::max(16, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void ItemList::updateScrollButtons()
{
    const int size = scrollButtonSize();
    const ItemListLayout::ScrollButtons shown = ItemListLayout::scrollButtons(column(), clientHeight(), size);
    const QPoint origin = clientRect().topLeft();
    m_upButton->setGeometry(qtRect(ItemListLayout::upButtonRect(clientWidth(), size)).translated(origin));
    m_downButton->setGeometry(
        qtRect(ItemListLayout::downButtonRect(clientWidth(), clientHeight(), size)).translated(origin));
    m_upButton->setVisible(shown.up);
    m_downButton->setVisible(shown.down);
}

void ItemList::scrollUp()
{
    const int step = ItemListLayout::scrollUpStep(column());
    if (step > 0)
        scrollBy(-step);
}

void ItemList::scrollDown()
{
    const int step = ItemListLayout::scrollDownStep(column());
    if (step > 0)
        scrollBy(step);
}

void ItemList::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const ItemListLayout::WheelNotches turned =
        ItemListLayout::wheelNotches(m_wheelPending, event->angleDelta().y());
    m_wheelPending = turned.pending;
    // One step per notch, as the arrow buttons step; a notch with nothing to scroll does nothing.
    for (int n = std::abs(turned.notches); n > 0; --n) {
        const int step = ItemListLayout::wheelStep(column(), clientHeight(), turned.notches < 0);
        if (step == 0)
            break;
        scrollBy(step);
    }
}

void ItemList::scrollBy(int step)
{
    step = std::max(step, -m_scrollY);
    if (step == 0)
        return;
    if (onBeforeScroll)
        onBeforeScroll(this);
    endEditing(true);
    m_scrollY += step;
    for (const auto &item : m_items)
        item->moveBy(-step);
    if (!isDragging() && !m_pressed)
        updateHotAt(toClient(mapFromGlobal(QCursor::pos())));
    updateScrollButtons();
    update();
    if (onAfterScroll)
        onAfterScroll(this);
}

void ItemList::makeVisible(ItemListItem *item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    const int delta = ItemListLayout::scrollIntoView(column(), index, clientHeight());
    if (delta != 0)
        scrollBy(delta);
}
