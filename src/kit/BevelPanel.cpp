/*
 * Paints a panel: fill colour, then an outer and an inner 1-pixel bevel, then a centred caption.
 * Each setter stores its value and schedules a repaint. paintPanel draws in that order, each bevel
 * shrinking the rectangle so the next, and the caption, sit inside it. innerRect computes the same
 * inset without painting.
 */
#include "kit/BevelPanel.h"

#include "kit/KitStyle.h"

#include <QPainter>

namespace {

// Raised is light top-left and shadowed bottom-right, Lowered the reverse; None draws nothing and
// leaves r unchanged.
void drawBevel(QPainter &painter, QRect &r, BevelPanel::Bevel bevel)
{
    if (bevel == BevelPanel::Bevel::None)
        return;
    const QColor light(255, 255, 255);
    const QColor shadow(172, 168, 153);
    const QColor &topLeft = bevel == BevelPanel::Bevel::Raised ? light : shadow;
    const QColor &bottomRight = bevel == BevelPanel::Bevel::Raised ? shadow : light;
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.setPen(bottomRight);
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent), m_color(KitStyle::faceColor()) {}

void BevelPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BevelPanel::setBevelOuter(Bevel bevel)
{
    m_outer = bevel;
    update();
}

void BevelPanel::setBevelInner(Bevel bevel)
{
    m_inner = bevel;
    update();
}

void BevelPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

QRect BevelPanel::innerRect() const
{
    // One pixel per bevel present: 100×40 with both bevels gives 96×36 at (2,2).
    const int inset = (m_outer != Bevel::None ? 1 : 0) + (m_inner != Bevel::None ? 1 : 0);
    return rect().adjusted(inset, inset, -inset, -inset);
}

void BevelPanel::paintPanel(QPainter &painter)
{
    QRect r = rect();
    painter.fillRect(r, m_color);
    drawBevel(painter, r, m_outer);
    drawBevel(painter, r, m_inner);
    if (!m_caption.isEmpty()) {
        // The caption is drawn in the palette's WindowText colour inside whatever the bevels left.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, m_caption);
    }
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter);
}
