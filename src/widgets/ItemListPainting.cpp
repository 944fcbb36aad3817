// Painting an item list: border, background, items, the hot and pushed frames and the drop marker, all
// composed off screen and copied in one step.

#include "widgets/ItemList.h"

#include "kit/QtText.h"
#include "widgets/Bevel.h"
#include "widgets/LayoutRect.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

// Only the single border style draws anything. It runs before paintEvent translates the painter,
// so it uses the whole widget rectangle rather than the client area.
void ItemList::paintBorder(QPainter &painter) const
{
    if (m_borderStyle == BorderStyle::Single)
        Bevel::drawSunken(painter, rect());
}

// The area is in client coordinates, because paintEvent has already moved the origin. Each mode
// that returns early paints the area itself. Stretch and Tile without a bitmap, and None, fall
// through to the plain colour fill at the end.
void ItemList::paintBackground(QPainter &painter, const QRect &area) const
{
    const int width = clientWidth();
    const int height = clientHeight();
    const QPixmap bitmap = background();
    const auto rgb = [](const QColor &c) { return ItemListLayout::Rgb{c.red(), c.green(), c.blue()}; };
    switch (backgroundMode()) {
    case BackgroundMode::HorizontalGradient:
    case BackgroundMode::VerticalGradient: {
        const bool horizontal = backgroundMode() == BackgroundMode::HorizontalGradient;
        // The base fill covers any part of the area that the bands leave out. The bands then span
        // the full client width or height, split by ItemListLayout::gradientBands.
        painter.fillRect(area, m_color);
        for (const ItemListLayout::Band &band : ItemListLayout::gradientBands(
                 horizontal ? width : height, rgb(gradientBeginColor()), rgb(gradientEndColor()))) {
            const QColor color(band.color.r, band.color.g, band.color.b);
            if (horizontal)
                painter.fillRect(QRect(band.start, 0, band.end - band.start, height), color);
            else
                painter.fillRect(QRect(0, band.start, width, band.end - band.start), color);
        }
        return;
    }
    case BackgroundMode::Center:
        painter.fillRect(area, m_color);
        if (!bitmap.isNull())
            painter.drawPixmap((width - bitmap.width()) / 2, (height - bitmap.height()) / 2, bitmap);
        return;
    case BackgroundMode::Stretch:
        if (bitmap.isNull())
            break;
        painter.drawPixmap(QRect(0, 0, width, height), bitmap);
        return;
    case BackgroundMode::Tile:
        if (bitmap.isNull())
            break;
        // Offsetting the tiling origin by the area's position modulo the bitmap size keeps the
        // tiles aligned to the client origin, whichever part is repainted. For example, an area at
        // x 70 with a bitmap 32 wide starts at pixel 6, so a tile edge falls at x 64.
        painter.drawTiledPixmap(area, bitmap, QPoint(area.x() % bitmap.width(), area.y() % bitmap.height()));
        return;
    case BackgroundMode::None:
        break;
    }
    painter.fillRect(area, m_color);
}

void ItemList::paintItem(QPainter &painter, const ItemListItem &item) const
{
    const bool smallIcons = m_viewStyle == ViewStyle::SmallIcon;
    // The hot image wins over the selected image. Each replaces the default index only when it is
    // zero or more.
    int image = item.m_imageIndex;
    if (&item == m_hot && item.m_hotImageIndex >= 0)
        image = item.m_hotImageIndex;
    else if (&item == m_selected && item.m_selectedImageIndex >= 0)
        image = item.m_selectedImageIndex;
    if (ImageList *images = currentImages()) {
        // Large icons are drawn 2 pixels in from the icon rectangle; small icons are drawn at its
        // corner.
        const int inset = smallIcons ? 0 : 2;
        images->draw(painter, item.m_icon.left() + inset, item.m_icon.top() + inset, image);
    }
    const QRect caption =
        qtRect(ItemListLayout::captionRect(layoutRect(item.m_label), smallIcons, clientWidth()));
    // An item counts as lit when it is hot, or when it is selected and the selection is drawn
    // sunk. The highlight font colour also needs the Expanded selection type and
    // highlightSelection.
    const bool lit = &item == m_hot || (&item == m_selected && sunkSelected());
    const bool highlightText = lit && selectionType() == SelectionType::Expanded && highlightSelection();
    painter.setPen(highlightText ? highlightFontColor() : m_fontColor);
    painter.setFont(font());
    const QString text = qtText(item.m_caption);
    const QFontMetrics metrics = fontMetrics();
    if (smallIcons) {
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, std::max(caption.width(), 0)));
        return;
    }
    // Large icons: centred, word-wrapped in at most wrapLineCount() lines, the last one cut with an ellipsis.
    QTextLayout layout(text, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const int width = std::max(caption.width(), 1);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    // Each line gets the whole caption width. Only its start and length are kept, because the
    // lines are stacked below by font height rather than by the layout's own positions.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const int shown = std::min<int>(static_cast<int>(lines.size()), wrapLineCount());
    for (int i = 0; i < shown; ++i) {
        // The last shown line takes the rest of the text (length -1), so text beyond the line
        // limit is folded into it and cut by the ellipsis. For example, three wrapped lines with a
        // limit of 2 draw the first line, then lines two and three joined and elided to the width.
        QString part = text.mid(lines[static_cast<std::size_t>(i)].first,
                                i == shown - 1 ? -1 : lines[static_cast<std::size_t>(i)].second);
        // Trimming drops the spaces left at wrap points, so they do not shift the centred text.
        part = metrics.elidedText(part.trimmed(), Qt::ElideRight, width);
        const QRect lineRect(caption.left(), caption.top() + i * metrics.height(), caption.width(),
                             metrics.height());
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, part);
    }
}

void ItemList::paintFrame(QPainter &painter, const ItemListItem &item, bool pushed) const
{
    const QRect frame = qtRect(ItemListLayout::frameRect(frameInput(item)));
    if (highlightSelection()) {
        // With highlightSelection, the inside of the frame, 1 pixel in, is filled and the item is
        // painted again on top so it stays visible over the fill.
        painter.fillRect(frame.adjusted(1, 1, -1, -1), highlightColor());
        paintItem(painter, item);
    }
    const QColor light = highlightSelection() ? SystemColors::kBtnHighlight : SystemColors::btnFace();
    const QColor dark = SystemColors::kDkShadow3D;
    // A pushed frame swaps the light and dark edges so the bevel looks sunken.
    if (pushed)
        Bevel::drawFrame(painter, frame, dark, light);
    else
        Bevel::drawFrame(painter, frame, light, dark);
}

void ItemList::paintDropMarker(QPainter &painter) const
{
    // A negative drop position means there is no drop target to mark.
    if (m_dropPosition < 0)
        return;
    const bool thin = m_viewStyle == ViewStyle::SmallIcon && selectionType() == SelectionType::Expanded;
    const ItemListLayout::DropMarker marker =
        ItemListLayout::dropMarker(column(), m_dropPosition, clientWidth(), clientHeight(), thin);
    const QColor color = dragPlaceColor();
    // The line runs from x1 to x2 inclusive, hence the +1. For example, x1 10 and x2 20 give a
    // width of 11.
    painter.fillRect(QRect(marker.x1, marker.y, marker.x2 - marker.x1 + 1, 1), color);
    painter.setPen(color);
    // Pen and brush share the colour, so each end triangle is drawn solid.
    painter.setBrush(color);
    for (const auto *triangle : {&marker.leftTriangle, &marker.rightTriangle}) {
        QPolygon polygon;
        for (const ItemListLayout::Point &p : *triangle)
            polygon << QPoint(p.x, p.y);
        painter.drawPolygon(polygon);
    }
}

void ItemList::paintEvent(QPaintEvent *)
{
    // The buffer is sized in device pixels and tagged with the ratio, so painting stays in logical
    // coordinates. For example, 200×100 at ratio 1.5 gives a 300×150 buffer.
    const qreal ratio = devicePixelRatioF();
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    QPainter painter(&buffer);
    paintBorder(painter);
    const QRect client = clientRect();
    painter.translate(client.topLeft());
    // The clip keeps the background, items and marker inside the client area. Later steps paint
    // over earlier ones, so the frames and drop marker sit on top of the items.
    painter.setClipRect(QRect(0, 0, client.width(), client.height()));
    paintBackground(painter, QRect(0, 0, client.width(), client.height()));
    for (const auto &item : m_items) {
        // Only items within m_itemSpace of the visible band are painted; the clip trims the ones
        // that overlap its edges.
        if (item->m_bounds.bottom() + m_itemSpace >= 0 &&
            item->m_bounds.top() - m_itemSpace < client.height())
            paintItem(painter, *item);
    }
    if (sunkSelected() && m_selected)
        paintFrame(painter, *m_selected, true);
    // The hot frame is skipped when the sunk selected frame already covers the same item, so no
    // item gets two frames. It is drawn pushed only while the pointer pressed that item and no
    // drag is running.
    if (m_hot && !(sunkSelected() && m_hot == m_selected))
        paintFrame(painter, *m_hot, m_hot == m_pressed && !isDragging());
    paintDropMarker(painter);
    // The painter must end before the buffer is copied to the widget in one step.
    painter.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}
