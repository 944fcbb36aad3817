#include "kit/BalloonForm.h"

#include "kit/KitStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <vector>

BalloonForm::BalloonForm(const QString &name, QSize clientSize, QWidget *parent)
    : KitForm(name, QString(), clientSize, Caption::None, parent), m_fill(KitStyle::balloonFill())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuildShape();
}

void BalloonForm::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void BalloonForm::setOutlineColor(const QColor &color)
{
    m_outline = color;
    update();
}

QRect BalloonForm::bodyRect() const
{
    const int inset = kCornerRadius / 2 + 2;
    return QRect(kBeakWidth, 0, width() - kBeakWidth, height()).adjusted(inset, inset, -inset, -inset);
}

// The shape is decided pixel by pixel (a pixel belongs when its centre lies inside the outline path), and the
// outline is the shape's own edge, so fill, outline and mask always meet exactly.
void BalloonForm::rebuildShape()
{
    const int w = width();
    const int h = height();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(kBeakWidth, 0, w - kBeakWidth, h), kCornerRadius, kCornerRadius);
    QPolygonF beak;
    beak << QPointF(0, kBeakTipY) << QPointF(kBeakWidth + 2, kBeakBaseTop)
         << QPointF(kBeakWidth + 2, kBeakBaseBottom);
    path.addPolygon(beak);
    path.closeSubpath();

    std::vector<std::vector<bool>> inside(h, std::vector<bool>(w, false));
    QRegion shape;
    for (int y = 0; y < h; ++y) {
        int start = -1;
        for (int x = 0; x <= w; ++x) {
            const bool in = x < w && path.contains(QPointF(x + 0.5, y + 0.5));
            if (x < w)
                inside[y][x] = in;
            if (in && start < 0)
                start = x;
            if (!in && start >= 0) {
                shape += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && inside[y][x]; };
    QRegion edge;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                edge += QRect(x, y, 1, 1);
        }
    }
    m_shape = shape;
    m_outlineRegion = edge;
    setMask(m_shape);
}

void BalloonForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Outside the shape is normally cut away by the mask; where masks do not exist (an offscreen grab) it
    // stays plain white rather than whatever the buffer held.
    painter.fillRect(rect(), Qt::white);
    painter.setClipRegion(m_shape);
    painter.fillRect(rect(), m_fill);
    painter.setClipRegion(m_outlineRegion);
    painter.fillRect(rect(), m_outline);
}

void BalloonForm::resizeEvent(QResizeEvent *event)
{
    KitForm::resizeEvent(event);
    rebuildShape();
}

void BalloonForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return KitForm::mousePressEvent(event);
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void BalloonForm::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void BalloonForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
