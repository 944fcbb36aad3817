// The mouse and the keys on an item list: the hot item under the pointer, pressing and releasing an item,
// double clicks, keyboard navigation and the context menu.

#include "widgets/ItemList.h"

#include "widgets/ItemDrag.h"
#include "widgets/ScrollButton.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>

// --- the hot item

void ItemList::setHot(ItemListItem *item)
{
    // Repaints and the notification happen only for a real change.
    if (item == m_hot)
        return;
    ItemListItem *old = m_hot;
    m_hot = item;
    // Both the item losing and the item gaining the hot look are repainted.
    updateItem(old);
    updateItem(item);
    // The poll runs only while some item is hot; hotPollTick clears the hot item once the pointer
    // has left without a capture.
    if (m_hot && !m_hotPoll->isActive())
        m_hotPoll->start();
    if (!m_hot)
        m_hotPoll->stop();
    raiseHotItemChanged(item);
}

bool ItemList::overScrollButton(const QPoint &client) const
{
    // The buttons' geometry is in widget coordinates, so the client point is shifted by the client
    // rectangle's origin first.
    const QPoint widgetPoint = client + clientRect().topLeft();
    return (m_upButton->isVisible() && m_upButton->geometry().contains(widgetPoint)) ||
           (m_downButton->isVisible() && m_downButton->geometry().contains(widgetPoint));
}

void ItemList::updateHotAt(const QPoint &client)
{
    const bool inside = QRect(0, 0, clientWidth(), clientHeight()).contains(client);
    // Over a scroll button or outside the client no item is hot.
    setHot(overScrollButton(client) || !inside ? nullptr : itemAt(client.x(), client.y()));
}

bool ItemList::isHotPollRunning() const
{
    return m_hotPoll->isActive();
}

void ItemList::hotPollTick()
{
    // The tick has no event, so the pointer position is read from the global cursor.
    const QPoint client = toClient(mapFromGlobal(QCursor::pos()));
    if (overScrollButton(client)) {
        setHot(nullptr);
        return;
    }
    // The poll stops itself once nothing is hot.
    if (!m_hot) {
        m_hotPoll->stop();
        return;
    }
    const bool outside = !QRect(0, 0, clientWidth(), clientHeight()).contains(client);
    // A grab, a pressed item, a running drag or any held button keeps the hot item while the
    // pointer is outside.
    const bool captured = QWidget::mouseGrabber() != nullptr || m_pressed != nullptr || isDragging() ||
                          QGuiApplication::mouseButtons() != Qt::NoButton;
    if (outside && !captured)
        setHot(nullptr);
}

void ItemList::leaveEvent(QEvent *)
{
    // Leaving during a press or a drag keeps the hot item, which the poll or the release settles
    // later.
    if (!m_pressed && !isDragging())
        setHot(nullptr);
}

// --- the mouse

void ItemList::mousePressEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        if (onBeforeMousePress)
            onBeforeMousePress(this, client.x(), client.y());
        setFocus(Qt::MouseFocusReason);
        ItemListItem *item = itemAt(client.x(), client.y());
        // A press on empty space clears the pressed item; the press point is kept only for an
        // item, as the drag threshold measures from it.
        m_pressed = item;
        m_dragSuppressed = false;
        if (item)
            m_pressPoint = client;
        setHot(item);
        updateItem(item);
    } else if (event->button() == Qt::RightButton) {
        // Right button: the pressed state ends (a running drag was already cancelled by the drag itself).
        ItemListItem *pressed = m_pressed;
        // The right button ends any left press, so the following release runs no click.
        m_pressed = nullptr;
        m_dragSuppressed = false;
        updateItem(pressed);
    }
    if (onMousePressed)
        onMousePressed(this, event->button(), event->modifiers(), client.x(), client.y());
}

void ItemList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    // A drag starts only from a left-button press on an item, once the pointer has moved past the
    // threshold and no drag is running.
    if (m_pressed && event->buttons().testFlag(Qt::LeftButton) && !m_dragSuppressed && !isDragging() &&
        ItemListLayout::dragBegins(m_pressPoint.x(), m_pressPoint.y(), client.x(), client.y())) {
        ItemListItem *item = m_pressed;
        m_pressed = nullptr;
        // The item is no longer pressed either way; with dragging off, the suppression stops the
        // release from clicking it.
        if (dragEnabled()) {
            beginDrag(item);
            if (m_drag)
                m_drag->moveTo(event->globalPosition().toPoint(),
                               event->modifiers().testFlag(Qt::ControlModifier));
        } else {
            m_dragSuppressed = true;
        }
        updateItem(item);
    }
    // Hot tracking pauses during a drag.
    if (!isDragging())
        updateHotAt(client);
    if (onMouseMoved)
        onMouseMoved(this, event->modifiers(), client.x(), client.y());
}

void ItemList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        ItemListItem *item = m_dragSuppressed ? nullptr : m_pressed;
        m_pressed = nullptr;
        m_dragSuppressed = false;
        if (item) {
            // The click handlers may destroy the list; the guard returns before any member is
            // touched again.
            QPointer<ItemList> self(this);
            clickSelected(item);
            if (!self)
                return;
        }
        update();
    }
    if (onMouseReleased)
        onMouseReleased(this, event->button(), event->modifiers(), client.x(), client.y());
}

void ItemList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click runs the hot item only with useDoubleClick on; otherwise it counts as one
    // more press, so its release still clicks.
    if (event->button() == Qt::LeftButton && useDoubleClick() && m_hot) {
        executeItem(m_hot);
        if (onDoubleClicked)
            onDoubleClicked(this);
        return;
    }
    mousePressEvent(event);
}

void ItemList::contextMenuEvent(QContextMenuEvent *event)
{
    // A null menu shows nothing.
    QMenu *menu = raiseContextMenu(m_hot, m_popupMenu.data());
    if (menu)
        menu->popup(event->globalPos());
}

// --- the keys

void ItemList::keyPressEvent(QKeyEvent *event)
{
    // The callback sees every key, navigation keys included, before the list acts.
    if (onKeyPressed)
        onKeyPressed(this, event->key(), event->modifiers());
    const int key = event->key();
    const bool navigation = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                            key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
                            key == Qt::Key_Up || key == Qt::Key_Down;
    // Navigation keys are always consumed, but move the selection only while sunkSelected is on,
    // no caption is being edited and the list has items.
    if (navigation) {
        event->accept();
        if (sunkSelected() && !isEditing() && count() > 0)
            navigate(key);
        return;
    }
    if (key == Qt::Key_F2 && m_selected) {
        editCaption(m_selected);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ItemList::navigate(int key)
{
    const int current = selectedIndex();
    // Items per client height by the first item's pitch, at least 1: client 200 and pitch 54 give
    // 3.
    const int page = std::max(1, clientHeight() / std::max(pitch(item(0)), 1));
    int next = current;
    switch (key) {
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count() - 1;
        break;
    case Qt::Key_PageUp:
        next = current - page;
        break;
    case Qt::Key_PageDown:
        // With no selection (index -1), PageDown lands on the last item of the first page, and
        // Down on item 0.
        next = current < 0 ? page - 1 : current + page;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        next = current - 1;
        break;
    default:
        next = current + 1;
        break;
    }
    // Clamped so Home on an empty selection, PageUp at the top or Down at the end stays on a real
    // item; the caller guarantees count() > 0.
    next = std::clamp(next, 0, count() - 1);
    // A selection changed by the keyboard runs the click for the new item.
    if (next != current)
        clickSelected(item(next));
}
