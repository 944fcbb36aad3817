// Dragging items: starting and ending the drag of an item, and the list as the target of a drag.

#include "widgets/ItemList.h"

#include "widgets/ItemDrag.h"

#include <QTimer>
#include <algorithm>

// Ignores a null item, a list without dragEnabled(), a drag already running and an item of another
// list. If start() throws, the drag object is deleted, the list repaints and the exception goes
// on, and m_drag stays unset.
void ItemList::beginDrag(ItemListItem *item)
{
    if (!item || !dragEnabled() || isDragging() || indexOf(item) < 0)
        return;
    m_pressed = nullptr;
    auto *drag = new ItemDrag(this, item);
    try {
        drag->start();
    } catch (...) {
        delete drag;
        update();
        throw;
    }
    m_drag = drag;
    update();
}

bool ItemList::isDragging() const
{
    // m_drag is a QPointer, which becomes null when the ItemDrag is destroyed. The list counts as
    // dragging only while the drag reports active().
    return m_drag && m_drag->active();
}

void ItemList::cancelDrag()
{
    if (m_drag)
        m_drag->finish();
    m_drag = nullptr;
}

std::string ItemList::dragCursorName() const
{
    return m_drag ? m_drag->cursorName() : std::string();
}

void ItemList::hideEvent(QHideEvent *)
{
    m_dragScroll->stop();
}

bool ItemList::acceptsDragFrom(const ItemList *source) const
{
    // A list always takes its own items. Items from another list are taken only when this list has
    // dragEnabled().
    return source == this || dragEnabled();
}

void ItemList::dragOver(const QPoint &client)
{
    // Keeps the point for dragScrollTick(), which has no event of its own.
    m_dragPoint = client;
    const int position =
        ItemListLayout::dropPosition(column(), clientWidth(), clientHeight(), client.x(), client.y());
    if (position != m_dropPosition) {
        m_dropPosition = position;
        update();
    }
    if (ItemListLayout::dragScrollDirection(column(), client.y(), clientHeight()) != 0) {
        // QTimer::start() on a running timer restarts its interval, so the check keeps steady 200
        // ms steps while the mouse moves.
        if (!m_dragScroll->isActive())
            m_dragScroll->start();
    } else {
        m_dragScroll->stop();
    }
}

void ItemList::dragLeave()
{
    m_dragScroll->stop();
    setHot(nullptr);
    if (m_dropPosition != -1) {
        m_dropPosition = -1;
        update();
    }
}

void ItemList::dragScrollTick()
{
    const int direction = ItemListLayout::dragScrollDirection(column(), m_dragPoint.y(), clientHeight());
    if (direction < 0)
        scrollUp();
    else if (direction > 0)
        scrollDown();
    else
        m_dragScroll->stop();
    // After a scroll the items have moved under a mouse that stood still, so the drop position is
    // worked out again.
    if (m_dropPosition >= 0 || direction != 0) {
        m_dropPosition = ItemListLayout::dropPosition(column(), clientWidth(), clientHeight(),
                                                      m_dragPoint.x(), m_dragPoint.y());
        update();
    }
}

ItemListItem *ItemList::dropItem(ItemList *source, ItemListItem *item, int position, bool copy)
{
    // Returns null when the dragged item has already left the source.
    if (source->indexOf(item) < 0)
        return nullptr;
    // The new item carries everything of the dragged one before anyone hears of its insertion.
    auto copyOf = std::unique_ptr<ItemListItem>(new ItemListItem(this));
    copyOf->copyContentFrom(*item);
    ItemListItem *added = insertNew(position, std::move(copyOf));
    if (!copy)
        source->removeItem(source->indexOf(item));
    source->arrange();
    arrange();
    makeVisible(added);
    return added;
}
