/*
 * An arrow button that paints its own bevel and repeats its click while held. A press sets m_held
 * and m_down, fires onClicked at once and starts a 200 ms timer. Each tick fires only while both
 * flags hold, so dragging off pauses the repeat and dragging back resumes it. Release and hide
 * clear both flags and stop the timer.
 */
#include "widgets/ScrollButton.h"

#include "widgets/Bevel.h"
#include "widgets/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

ScrollButton::ScrollButton(Direction direction, QWidget *parent)
    : QWidget(parent), m_direction(direction), m_repeat(new QTimer(this))
{
    m_repeat->setInterval(kRepeatInterval);
    connect(m_repeat, &QTimer::timeout, this, &ScrollButton::repeatTick);
    setMouseTracking(true);
    // With no focus policy, clicking the button does not take focus from the list.
    setFocusPolicy(Qt::NoFocus);
}

void ScrollButton::repeatTick()
{
    if (m_held && m_down && onClicked)
        onClicked();
}

void ScrollButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColors::btnFace());
    if (m_down) {
        Bevel::drawFrame(painter, rect(), SystemColors::kBtnShadow, SystemColors::kBtnShadow);
    } else {
        Bevel::drawFrame(painter, rect(), SystemColors::kLight3D, SystemColors::kDkShadow3D);
        Bevel::drawFrame(painter, rect().adjusted(1, 1, -1, -1), SystemColors::kBtnHighlight,
                         SystemColors::kBtnShadow);
    }
    // While down, the arrow shifts 1 pixel right and down. For example, an up arrow on an
    // unpressed 16×16 button has half = 4 and points (4,10), (12,10) and (8,5).
    const int shift = m_down ? 1 : 0;
    const int cx = width() / 2 + shift;
    const int cy = height() / 2 + shift;
    const int half = std::max(2, width() / 4);
    QPolygon arrow;
    if (m_direction == Up)
        arrow << QPoint(cx - half, cy + half / 2) << QPoint(cx + half, cy + half / 2)
              << QPoint(cx, cy - half / 2 - 1);
    else
        arrow << QPoint(cx - half, cy - half / 2) << QPoint(cx + half, cy - half / 2)
              << QPoint(cx, cy + half / 2 + 1);
    painter.setPen(SystemColors::kBtnText);
    painter.setBrush(SystemColors::kBtnText);
    painter.drawPolygon(arrow);
}

void ScrollButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_held = true;
    m_down = true;
    update();
    m_repeat->start();
    if (onClicked)
        onClicked();
}

void ScrollButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_held)
        return;
    // Only whether the pointer is inside changes the pushed look; m_held stays set until release.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_down) {
        m_down = inside;
        update();
    }
}

void ScrollButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    release();
    // release does not repaint, so the update restores the raised look.
    update();
}

void ScrollButton::enterEvent(QEnterEvent *)
{
    if (onEntered)
        onEntered();
}

void ScrollButton::hideEvent(QHideEvent *)
{
    // Without this, a button hidden while held would keep its timer running and stay down.
    release();
}

void ScrollButton::release()
{
    m_held = false;
    m_down = false;
    m_repeat->stop();
}
