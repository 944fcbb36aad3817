#pragma once

// The classic 3-D edges that the group bar, its lists and the scroll buttons are drawn with.

class QColor;
class QPainter;
class QRect;

namespace Bevel {

// A one-pixel ring: top and left lines in one colour, bottom and right lines in the other.
void drawFrame(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);

// The two rings of a sunken edge (a pushed button, the border of a list).
void drawSunken(QPainter &painter, const QRect &rect);
// The two rings of a raised push button.
void drawRaised(QPainter &painter, const QRect &rect);

} // namespace Bevel
