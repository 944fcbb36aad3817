/*
 * Paints a solid or transparent rectangle with an optional one-pixel border. It passes mouse
 * presses to an optional callback.
 */
#include "kit/FlatPanel.h"

#include "kit/KitStyle.h"

#include <QMouseEvent>
#include <QPainter>

FlatPanel::FlatPanel(QWidget *parent)
    : QWidget(parent), m_color(KitStyle::faceColor()), m_border(KitStyle::flatBorder())
{}

void FlatPanel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void FlatPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void FlatPanel::setBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void FlatPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), m_color);
    // A default-constructed, invalid colour turns the border off.
    if (m_border.isValid()) {
        painter.setPen(m_border);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void FlatPanel::mousePressEvent(QMouseEvent *event)
{
    // When the callback is set, it takes the press, and the base handler never sees it.
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
    else
        QWidget::mousePressEvent(event);
}
