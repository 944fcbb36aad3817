/*
 * Keeps one process-wide map from names to cursors, filled lazily with three cursors drawn into
 * 32x32 pixmaps. Move and copy show a dotted page under an arrow, copy adds a boxed plus, and
 * no-drop is a barred ring. Every public call runs ensureInitialized first, so the drawn cursors
 * exist before the first lookup, registration or removal. registerDefaults clears the flag so that
 * the next fill overwrites the three names again.
 */
#include "widgets/DragCursors.h"

#include "base/AppError.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace DragCursors {
namespace {

struct Registry {
    bool initialized = false;
    std::map<std::string, QCursor> cursors;
};

Registry &registry()
{
    // A function-local static, built on the first call and shared by every later one.
    static Registry instance;
    return instance;
}

// The arrow of the system pointer, white with a black outline, tip at (0, 0).
void drawArrow(QPainter &painter)
{
    QPainterPath arrow;
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 16.5);
    arrow.lineTo(4.5, 12.5);
    arrow.lineTo(7.5, 18.5);
    arrow.lineTo(9.5, 17.5);
    arrow.lineTo(6.5, 11.5);
    arrow.lineTo(11.5, 11.5);
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
}

// The dragged item: a small dotted page below the arrow.
void drawPage(QPainter &painter)
{
    painter.setBrush(Qt::white);
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(QRectF(8.5, 19.5, 12, 9));
}

QCursor dragCursor(bool copy)
{
    // The pixmap starts transparent, so only the painted shapes show. The arrow is painted last so
    // it lies over the page and the plus, and the hotspot (0, 0) is its tip.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawPage(painter);
    if (copy) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // The 9x9 box shrinks to 8x8, and the half-pixel coordinates centre the one-pixel pen on
        // whole pixels. The plus spans x 18.5 to 22.5 and y 25.5 to 29.5 inside the box.
        painter.drawRect(QRectF(16.5, 23.5, 9, 9).adjusted(0, 0, -1, -1));
        painter.drawLine(QPointF(18.5, 27.5), QPointF(22.5, 27.5));
        painter.drawLine(QPointF(20.5, 25.5), QPointF(20.5, 29.5));
    }
    drawArrow(painter);
    painter.end();
    return QCursor(pixmap, 0, 0);
}

QCursor noDropCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(3.5, 3.5, 25, 25);
    // A 6-pixel black stroke and then a 3-pixel white stroke along the same ring and bar leave
    // white shapes with a 1.5-pixel black outline. The hotspot (16, 16) is the ring's centre: 3.5
    // + 25 / 2.
    painter.setPen(QPen(Qt::black, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.drawLine(QPointF(8, 8), QPointF(24, 24));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(ring);
    painter.drawLine(QPointF(8, 8), QPointF(24, 24));
    painter.end();
    return QCursor(pixmap, 16, 16);
}

void ensureInitialized()
{
    Registry &r = registry();
    if (r.initialized)
        return;
    r.initialized = true;
    // Assigning by name replaces whatever was registered under these three names and leaves other
    // names untouched.
    r.cursors[kMove] = dragCursor(false);
    r.cursors[kCopy] = dragCursor(true);
    r.cursors[kNoDrop] = noDropCursor();
}

} // namespace

QCursor load(const std::string &name)
{
    ensureInitialized();
    const auto found = registry().cursors.find(name);
    // Any unknown name throws. This includes a removed default, which stays absent until
    // registerDefaults, because the initialized flag is still set.
    if (found == registry().cursors.end())
        throw AppError(kErrorLoadingCursor);
    return found->second;
}

void registerCursor(const std::string &name, const QCursor &cursor)
{
    ensureInitialized();
    registry().cursors[name] = cursor;
}

void removeCursor(const std::string &name)
{
    ensureInitialized();
    registry().cursors.erase(name);
}

void registerDefaults()
{
    registry().initialized = false;
    ensureInitialized();
}

} // namespace DragCursors
