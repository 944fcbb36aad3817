/*
 * Paints the sidebar's icons and info picture with QPainter at run time. Each 16 x 16 icon starts
 * from a transparent pixmap and is drawn antialiased. icons() returns them in the fixed order
 * item, mail, download, about, which callers index by position. infoPicture() paints a single 89 x
 * 111 card with a text label.
 */
#include "app/SidebarArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SidebarArt {
namespace {

QPixmap blankIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Half-pixel coordinates put the one-pixel pen on pixel centres, so the 13-pixel square spans
// pixels 1 to 14 with crisp edges. darker(140) dims the dark colour further for the outline.
void roundedTile(QPainter &p, const QColor &light, const QColor &dark)
{
    QLinearGradient gradient(0, 1, 0, 15);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(140), 1));
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
}

QPixmap itemIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    roundedTile(p, QColor(120, 180, 255), QColor(20, 80, 200));
    // A white right-pointing triangle runs from (6, 4.5) to its tip at (11.5, 8), level with the
    // tile's centre.
    QPainterPath arrow;
    arrow.moveTo(6, 4.5);
    arrow.lineTo(11.5, 8);
    arrow.lineTo(6, 11.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return pixmap;
}

QPixmap mailIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1.5, 3.5, 13, 9);
    QLinearGradient gradient(0, 3, 0, 13);
    gradient.setColorAt(0, QColor(255, 252, 230));
    gradient.setColorAt(1, QColor(235, 220, 170));
    p.setPen(QPen(QColor(150, 110, 40), 1));
    p.setBrush(gradient);
    p.drawRect(body);
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
    p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
    return pixmap;
}

QPixmap downloadIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(1.5, 11.5, 13, 3));
    // The shaft spans x 6 to 10 down to y 6.5, where the head widens to x 3 to 13 and points down
    // to (8, 11.5), touching the tray.
    QPainterPath arrow;
    arrow.moveTo(6, 1.5);
    arrow.lineTo(10, 1.5);
    arrow.lineTo(10, 6.5);
    arrow.lineTo(13, 6.5);
    arrow.lineTo(8, 11.5);
    arrow.lineTo(3, 6.5);
    arrow.lineTo(6, 6.5);
    arrow.closeSubpath();
    QLinearGradient gradient(0, 1, 0, 12);
    gradient.setColorAt(0, QColor(130, 220, 110));
    gradient.setColorAt(1, QColor(30, 140, 40));
    p.setPen(QPen(QColor(20, 100, 30), 1));
    p.setBrush(gradient);
    p.drawPath(arrow);
    return pixmap;
}

QPixmap aboutIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (6, 5) sits up and left of the disc's centre (8, 8), so the disc looks
    // lit from there.
    QRadialGradient gradient(QPointF(6, 5), 10);
    gradient.setColorAt(0, QColor(140, 190, 255));
    gradient.setColorAt(1, QColor(20, 70, 190));
    p.setPen(QPen(QColor(10, 50, 140), 1));
    p.setBrush(gradient);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.5, 2, 2));
    p.drawRect(QRectF(7, 6.5, 2, 6));
    return pixmap;
}

} // namespace

// The order is the index contract: 0 item, 1 mail, 2 download, 3 about.
QList<QPixmap> icons()
{
    return {itemIcon(), mailIcon(), downloadIcon(), aboutIcon()};
}

QPixmap infoPicture()
{
    QPixmap pixmap(89, 111);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A card with a docked sidebar at its left edge and a clip being dropped onto it.
    QLinearGradient sky(0, 0, 0, 111);
    sky.setColorAt(0, QColor(214, 232, 255));
    sky.setColorAt(1, QColor(255, 255, 255));
    p.setPen(QPen(QColor(90, 130, 200), 1));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0.5, 0.5, 88, 110), 8, 8);

    QLinearGradient bar(6, 0, 26, 0);
    bar.setColorAt(0, QColor(0, 78, 222));
    bar.setColorAt(1, QColor(61, 149, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(6, 10, 20, 82), 4, 4);
    p.setBrush(QColor(255, 255, 255, 200));
    // Five rows sit at y 18, 32, 46, 60 and 74; the last ends at 80, inside the bar, which ends at
    // 92.
    for (int row = 0; row < 5; ++row)
        p.drawRoundedRect(QRectF(9, 18 + row * 14, 14, 6), 2, 2);

    // The clip: a page with a folded corner and lines of text.
    QPainterPath page;
    page.moveTo(42, 22);
    page.lineTo(70, 22);
    page.lineTo(78, 30);
    page.lineTo(78, 62);
    page.lineTo(42, 62);
    page.closeSubpath();
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(QPointF(70, 22), QPointF(70, 30));
    p.drawLine(QPointF(70, 30), QPointF(78, 30));
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    // Four text lines sit at y 34, 41, 48 and 55, long and short in turn: rows 0 and 2 end at x
    // 73, rows 1 and 3 at x 66.
    for (int row = 0; row < 4; ++row)
        p.drawLine(QPointF(47, 34 + row * 7), QPointF(row % 2 ? 66 : 73, 34 + row * 7));

    // The arrow of the drop, from the page to the bar.
    p.setPen(QPen(QColor(220, 60, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(50, 74), QPointF(32, 74));
    p.drawLine(QPointF(32, 74), QPointF(38, 68));
    p.drawLine(QPointF(32, 74), QPointF(38, 80));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 60, 170));
    // The name is centred in the 16-pixel strip below the bar, from y 92 to 108.
    p.drawText(QRectF(0, 92, 89, 16), Qt::AlignCenter, QStringLiteral("Lumatrel"));
    return pixmap;
}

} // namespace SidebarArt
