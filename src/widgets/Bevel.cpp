/*
 * Paints 3-D edges as one-pixel rings built from four filled rectangles. drawSunken and drawRaised
 * each lay two rings: the outer one on the rectangle itself and the inner one a pixel in. The two
 * functions swap the shadow and highlight colours between them.
 */
#include "widgets/Bevel.h"

#include "widgets/SystemColors.h"

#include <QPainter>

namespace Bevel {

void drawFrame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // An empty or inverted rectangle draws nothing. The bottom and right lines are filled last, so
    // they take the top-right and bottom-left corner pixels from the top-left colour.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.top() + r.height() - 1, r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.left() + r.width() - 1, r.top(), 1, r.height()), bottomRight);
}

void drawSunken(QPainter &painter, const QRect &rect)
{
    drawFrame(painter, rect, SystemColors::kBtnShadow, SystemColors::kBtnHighlight);
    drawFrame(painter, rect.adjusted(1, 1, -1, -1), SystemColors::kDkShadow3D, SystemColors::kLight3D);
}

void drawRaised(QPainter &painter, const QRect &rect)
{
    drawFrame(painter, rect, SystemColors::kBtnHighlight, SystemColors::kDkShadow3D);
    drawFrame(painter, rect.adjusted(1, 1, -1, -1), SystemColors::kLight3D, SystemColors::kBtnShadow);
}

} // namespace Bevel
