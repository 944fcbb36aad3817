// The mouse on the group bar: pressing and releasing caption buttons, the hot caption, and the drag hover
// that opens the group under a drag.

#include "widgets/GroupBar.h"

#include "kit/QtText.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

// --- mouse

void GroupBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int hit = groupAt(p.x(), p.y());
        // Only an enabled group's caption can be pressed. A miss or a disabled caption clears any
        // earlier press, so the release then does nothing.
        if (hit >= 0 && group(hit)->isEnabled()) {
            m_pressed = hit;
            m_pressedShown = true;
            updateButton(hit);
        } else {
            m_pressed = -1;
            m_pressedShown = false;
        }
    } else if (event->button() == Qt::RightButton) {
        // The right button commits any caption editing in progress.
        endEditing(true);
    }
    // The callback runs for every button, after the bar's own handling.
    if (onMousePressed)
        onMousePressed(this, event->button(), event->modifiers(), p.x(), p.y());
}

void GroupBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons().testFlag(Qt::LeftButton)) {
        if (m_pressed >= 0) {
            // While the left button is held, the pressed caption looks pushed only while the
            // pointer is over it. The button is repainted only when that state changes.
            const bool over = groupAt(p.x(), p.y()) == m_pressed;
            if (over != m_pressedShown) {
                m_pressedShown = over;
                updateButton(m_pressed);
            }
        }
    } else if (event->buttons() == Qt::NoButton) {
        // With no button down, the hot caption follows the pointer.
        setHot(groupAt(p.x(), p.y()));
    }
    if (onMouseMoved)
        onMouseMoved(this, event->modifiers(), p.x(), p.y());
}

void GroupBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_pressed >= 0) {
        // The press state is cleared before the repaint, so the button is drawn raised again.
        const int pressed = m_pressed;
        m_pressed = -1;
        m_pressedShown = false;
        if (groupAt(p.x(), p.y()) == pressed) {
            // The hot caption is dropped before activation and worked out again afterwards,
            // because opening another group moves the captions.
            const int hot = m_hot;
            m_hot = -1;
            updateButton(hot);
            updateButton(pressed);
            setActiveGroupIndex(pressed);
            setHot(groupAt(p.x(), p.y()));
        } else {
            updateButton(pressed);
        }
    }
    if (onMouseReleased)
        onMouseReleased(this, event->button(), event->modifiers(), p.x(), p.y());
}

void GroupBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click first acts as a press, so the following release can still activate the
    // caption.
    mousePressEvent(event);
    if (onDoubleClicked)
        onDoubleClicked(this);
}

void GroupBar::setHot(int index)
{
    if (index == m_hot)
        return;
    const int old = m_hot;
    m_hot = index;
    updateButton(old);
    updateButton(index);
    // The old hint is hidden first. The new tooltip is the hot group's hint, or none when no
    // caption is hot.
    QToolTip::hideText();
    setToolTip(index >= 0 ? qtText(group(index)->hint()) : QString());
    // The poll lets hotPollTick clear the hot caption once the cursor is no longer over a caption,
    // even when no move event arrives.
    if (index >= 0 && !m_hotPoll->isActive())
        m_hotPoll->start();
}

bool GroupBar::isHotPollRunning() const
{
    return m_hotPoll->isActive();
}

void GroupBar::hotPollTick()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (rect().contains(p) && groupAt(p.x(), p.y()) >= 0)
        return;
    m_hotPoll->stop();
    setHot(-1);
}

// --- drag hover

bool GroupBar::itemDragHover(const QPoint &globalPos)
{
    const QPoint p = mapFromGlobal(globalPos);
    // The last row and column do not count.
    const bool accepted = p.x() >= 0 && p.y() >= 0 && p.x() < width() - 1 && p.y() < height() - 1;
    const int hit = accepted ? groupAt(p.x(), p.y()) : -1;
    // The point is stored on every call, so dragHoverTick checks the latest position.
    m_dragHoverPoint = p;
    // The timer restarts only when the hovered caption changes, so it measures how long the
    // pointer stays over one caption.
    if (hit != m_dragHover) {
        m_dragHover = hit;
        if (hit >= 0)
            m_dragHoverTimer->start();
        else
            m_dragHoverTimer->stop();
    }
    return accepted;
}

void GroupBar::itemDragLeave()
{
    m_dragHover = -1;
    m_dragHoverTimer->stop();
}

bool GroupBar::isDragHoverTimerRunning() const
{
    return m_dragHoverTimer->isActive();
}

void GroupBar::dragHoverTick()
{
    m_dragHoverTimer->stop();
    const int index = m_dragHover;
    // The group opens only if the stored point still hits the same caption when the timer fires.
    if (index >= 0 && groupAt(m_dragHoverPoint.x(), m_dragHoverPoint.y()) == index)
        setActiveGroupIndex(index);
}

void GroupBar::dragEnterEvent(QDragEnterEvent *event)
{
    // Whoever accepts the drop (the drop target) decides; the bar only opens groups under the pointer.
    itemDragHover(mapToGlobal(event->position().toPoint()));
}

void GroupBar::dragMoveEvent(QDragMoveEvent *event)
{
    itemDragHover(mapToGlobal(event->position().toPoint()));
}

void GroupBar::dragLeaveEvent(QDragLeaveEvent *)
{
    itemDragLeave();
}

void GroupBar::dropEvent(QDropEvent *)
{
    // A drop ends hovering just like a leave does.
    itemDragLeave();
}
