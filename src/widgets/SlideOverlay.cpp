/*
 * Draws the bar's area from a composed picture, then pastes the current slide frame's strips of
 * that picture at their destinations.
 */
#include "widgets/SlideOverlay.h"

#include <QPainter>

SlideOverlay::SlideOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SlideOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source rectangles are scaled by the picture's ratio because composed is measured in device
    // pixels.
    const qreal ratio = composed.devicePixelRatio();
    const auto source = [&](int y, int height) {
        return QRectF(0, y * ratio, composed.width(), height * ratio);
    };
    painter.drawPixmap(QRectF(0, 0, width(), areaHeight), composed, source(0, areaHeight));
    for (const GroupBarLayout::FrameCopy &copy : copies) {
        if (copy.height <= 0)
            continue;
        painter.drawPixmap(QRectF(0, copy.destY - areaTop, width(), copy.height), composed,
                           source(copy.sourceY, copy.height));
    }
}
