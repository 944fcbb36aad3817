// The column of an item list: measuring and placing the items, and finding them again.

#include "widgets/ItemList.h"

#include "kit/QtText.h"
#include "widgets/LayoutRect.h"

#include <QTextLayout>
#include <algorithm>

// The client area is the widget's contents rectangle, so it shrinks by whatever contents margins
// the widget has.
QRect ItemList::clientRect() const
{
    return contentsRect();
}

QPoint ItemList::toClient(const QPoint &widgetPoint) const
{
    return widgetPoint - clientRect().topLeft();
}

QRect ItemList::toWidget(const QRect &client) const
{
    return client.translated(clientRect().topLeft());
}

// Uses the bounds height that arrange() last stored rather than measuring again, together with the
// list's item offset and item space.
int ItemList::pitch(const ItemListItem *item) const
{
    return ItemListLayout::pitch({item->m_bounds.height(), itemOffset()}, m_itemSpace);
}

// Takes its size from the image list of the current view style. Without one it falls back to 16x16
// for SmallIcon and 32x32 otherwise.
QSize ItemList::imageSize() const
{
    if (ImageList *images = currentImages())
        return QSize(images->width(), images->height());
    return m_viewStyle == ViewStyle::SmallIcon ? QSize(16, 16) : QSize(32, 32);
}

ImageList *ItemList::currentImages() const
{
    return m_viewStyle == ViewStyle::SmallIcon ? smallImages() : largeImages();
}

// Counts the wrapped lines of the caption, wrapping 20 pixels narrower than the client, and clamps
// the count to 1..wrapLineCount(). For example, with a 100 px client each line is 80 px wide, and
// a caption that needs 4 lines under wrapLineCount() 2 gives 2. SmallIcon captions and empty
// captions count as one line.
int ItemList::labelLines(const ItemListItem &item) const
{
    if (m_viewStyle == ViewStyle::SmallIcon)
        return 1;
    const QString text = qtText(item.m_caption);
    if (text.isEmpty())
        return 1;
    QTextLayout layout(text, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The floor of 1 keeps the line width positive when the client is 20 px wide or narrower.
    const int width = std::max(clientWidth() - 20, 1);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::clamp(lines, 1, wrapLineCount());
}

// With SmallIcon, image and caption sit side by side, so the taller of the two wins. With Icon
// they stack: a 32 px image, 15 px font and 2 lines give 32+4+2+30 = 68.
int ItemList::itemHeight(const ItemListItem &item) const
{
    const QSize image = imageSize();
    const int fontHeight = fontMetrics().height();
    if (m_viewStyle == ViewStyle::SmallIcon)
        return std::max(image.height(), fontHeight);
    return image.height() + 4 + 2 + labelLines(item) * fontHeight;
}

// Sets the icon, label and bounds rectangles in client coordinates for an item whose bounds start
// at top. It measures the height again rather than reading the old bounds.
void ItemList::placeItem(ItemListItem &item, int top) const
{
    const QSize image = imageSize();
    const QFontMetrics metrics = fontMetrics();
    const int height = itemHeight(item);
    const int textWidth = metrics.horizontalAdvance(qtText(item.m_caption));
    if (m_viewStyle == ViewStyle::SmallIcon) {
        const int left = ItemListLayout::kSmallIconLeft;
        // Centres the icon vertically in the row: a 20 px row with a 16 px image puts the icon at
        // top+2.
        item.m_icon = QRect(left, top + (height - image.height()) / 2, image.width(), image.height());
        item.m_label = QRect(left + image.width() + 2, top, textWidth + 4, height);
        // The bounds run from the icon's left edge to the label's last column.
        item.m_bounds = QRect(left, top, item.m_label.right() + 1 - left, height);
        item.m_lines = 1;
        return;
    }
    const int width = clientWidth();
    const QSize box(image.width() + 4, image.height() + 4);
    item.m_icon = QRect((width - box.width()) / 2, top, box.width(), box.height());
    item.m_lines = labelLines(item);
    // The text width is capped at the client width minus 20, then 4 is added. With a 100 px client
    // and 120 px of text: min(120, 80)+4 = 84, so the label is centred at x = 8.
    const int labelWidth = std::min(textWidth, std::max(width - 20, 0)) + 4;
    // The label fills the rest of the item height below the box and a 2 px gap, and is never
    // shorter than its lines of text.
    const int labelHeight = std::max(height - box.height() - 2, item.m_lines * metrics.height());
    // QRect::bottom() is the box's last row, so bottom()+3 leaves two empty rows between box and
    // label.
    item.m_label = QRect((width - labelWidth) / 2, item.m_icon.bottom() + 3, labelWidth, labelHeight);
    item.m_bounds = item.m_icon.united(item.m_label);
    // The union of the icon and label can differ from the measured height, so the height is forced
    // back to itemHeight().
    item.m_bounds.setHeight(height);
}

// Builds the column from the stored bounds heights at the current scroll. The drop position and
// the drag scroll read it, so it reflects the last arrange().
ItemListLayout::Column ItemList::column() const
{
    std::vector<ItemListLayout::Extent> extents;
    extents.reserve(m_items.size());
    for (const auto &item : m_items)
        extents.push_back({item->m_bounds.height(), itemOffset()});
    return ItemListLayout::column(extents, m_itemSpace, m_scrollY);
}

// Does nothing between beginUpdate() and endUpdate(). Otherwise it measures every item afresh,
// clamps the scroll, places each item at its computed top, then refreshes the arrow buttons and
// repaints.
void ItemList::arrange()
{
    if (m_updateCount > 0)
        return;
    std::vector<ItemListLayout::Extent> extents;
    extents.reserve(m_items.size());
    for (const auto &item : m_items)
        extents.push_back({itemHeight(*item), itemOffset()});
    // Keep at least the last item in the column when items went away below the scroll origin.
    int maxScroll = 0;
    // The sum skips the last item, so three items of pitch 50 allow at most 100. A scroll of 300
    // left from before a removal becomes 100, and with zero or one item the scroll becomes 0.
    for (std::size_t i = 0; i + 1 < extents.size(); ++i)
        maxScroll += ItemListLayout::pitch(extents[i], m_itemSpace);
    m_scrollY = std::clamp(m_scrollY, 0, maxScroll);
    const std::vector<int> tops = ItemListLayout::arrange(extents, m_itemSpace, m_scrollY);
    for (std::size_t i = 0; i < tops.size(); ++i)
        placeItem(*m_items[i], tops[i]);
    updateScrollButtons();
    update();
}

// Gathers the list-wide style and size values that ItemListLayout needs, together with the given
// item's bounds and icon converted by layoutRect().
ItemListLayout::FrameInput ItemList::frameInput(const ItemListItem &item) const
{
    ItemListLayout::FrameInput input;
    input.selectionType = selectionType();
    input.smallIcons = m_viewStyle == ViewStyle::SmallIcon;
    input.dragEnabled = dragEnabled();
    input.bounds = layoutRect(item.m_bounds);
    input.icon = layoutRect(item.m_icon);
    input.offset = itemOffset();
    input.itemSpace = m_itemSpace;
    const QSize image = imageSize();
    input.imageWidth = image.width();
    input.imageHeight = image.height();
    input.clientWidth = clientWidth();
    return input;
}

// Takes x and y in client coordinates and returns the first item whose hit rectangle contains the
// point. Only bounds and icon differ between items, so the input is built once from the front item
// and just those two fields are swapped in each pass.
ItemListItem *ItemList::itemAt(int x, int y) const
{
    if (m_items.empty())
        return nullptr;
    ItemListLayout::FrameInput input = frameInput(*m_items.front());
    for (const auto &item : m_items) {
        input.bounds = layoutRect(item->m_bounds);
        input.icon = layoutRect(item->m_icon);
        if (ItemListLayout::contains(ItemListLayout::hitRect(input), x, y))
            return item.get();
    }
    return nullptr;
}

// Null is ignored. Bounds at top 50 and height 40 with item space 10 repaint client rows 40 to 99
// across the whole width.
void ItemList::updateItem(const ItemListItem *item)
{
    if (!item)
        return;
    // Frames reach past the bounds (full rows, icon margins): repaint the whole row band.
    const QRect row(0, item->m_bounds.top() - m_itemSpace, clientWidth(),
                    item->m_bounds.height() + 2 * m_itemSpace);
    update(toWidget(row));
}

// Icon centring, label width and wrapping all depend on the client width, so every resize lays the
// items out again.
void ItemList::resizeEvent(QResizeEvent *)
{
    arrange();
}

// A new font or style changes the font metrics behind item heights and label widths. The base
// handler still runs.
void ItemList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrange();
    QWidget::changeEvent(event);
}
