/*
 * A QListView that shows a three-column report by drawing its own horizontal QHeaderView in a
 * strip above the viewport. The header's captions, alignment and starting widths come from
 * kColumns; updateGeometries reserves and places that strip, and the horizontal scroll bar shifts
 * the header so the columns stay over the lines. Every section resize is held within its column's
 * bounds and makes the lines lay out again. A single-shot timer, restarted by each move made with
 * no button held, selects the line under the resting pointer; a press or leaving the view cancels
 * it.
 */
#include "tools/JunkResultView.h"

#include "tools/JunkResultDelegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

// One header section: its caption, its horizontal alignment, its starting width, and the bounds
// that keepSectionInBounds keeps it within.
struct Column {
    const char *caption;
    Qt::Alignment alignment;
    int width;
    int minWidth;
    int maxWidth;
};

// Indexed by header section, so its order is the column order; the 3 used when building the header
// matches its length.
const Column kColumns[] = {
    {"文件名", Qt::AlignLeft, 100, 50, 100},
    {"文件大小", Qt::AlignRight, 100, 50, 100},
    {"文件路径", Qt::AlignLeft, 100, 100, 200},
};

} // namespace

JunkResultView::JunkResultView(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    // A model with no rows and three columns that only carries the header captions and alignment;
    // the list's own model is set apart from it.
    m_headerModel = new QStandardItemModel(0, 3, this);
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setModel(m_headerModel);
    m_header->setSectionsClickable(false);
    m_header->setStretchLastSection(false);
    // The header allows any size, so keepSectionInBounds alone decides, from kColumns, how narrow
    // or wide a section may get.
    m_header->setMinimumSectionSize(0);
    for (int column = 0; column < 3; ++column) {
        const Column &c = kColumns[column];
        m_headerModel->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(c.caption));
        m_headerModel->setHeaderData(column, Qt::Horizontal, int(c.alignment | Qt::AlignVCenter),
                                     Qt::TextAlignmentRole);
        m_header->resizeSection(column, c.width);
    }
    // An example: dragging the size column to 150 is clamped to 100 there.
    connect(m_header, &QHeaderView::sectionResized, this, &JunkResultView::keepSectionInBounds);
    // The header follows the per-pixel horizontal scroll, so the sections stay lined up over the
    // cells.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &QHeaderView::setOffset);

    setItemDelegate(new JunkResultDelegate(m_header, this));

    // The selection keeps its colours when the focus goes to a button.
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    // Single-shot with a 400 ms interval: each restart pushes the firing back, so it fires only
    // after the pointer has been still that long.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMilliseconds);
    connect(&m_hoverTimer, &QTimer::timeout, this, &JunkResultView::selectRestingLine);
}

// A clamped size is applied with resizeSection, which emits sectionResized again with a size
// inside the bounds. The relayout then happens in that second call.
void JunkResultView::keepSectionInBounds(int section, int, int newSize)
{
    const Column &c = kColumns[section];
    const int bounded = std::clamp(newSize, c.minWidth, c.maxWidth);
    if (bounded != newSize) {
        m_header->resizeSection(section, bounded);
        return;
    }
    // Every line is as wide as the header: lay the lines out again for the horizontal scroll range.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void JunkResultView::updateGeometries()
{
    // m_header is still null while the QListView base is being constructed, so only the base
    // behaviour runs then.
    if (!m_header) {
        QListView::updateGeometries(); // still being built
        return;
    }
    // setViewportMargins asks for the geometries again; without this guard the call would recurse.
    if (m_placingHeader)
        return;
    m_placingHeader = true;
    const int height = m_header->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    // The header sits in the top margin just above the viewport, with the same left edge and
    // width.
    m_header->setGeometry(area.left(), area.top() - height, area.width(), height);
    QListView::updateGeometries();
    // QListView::updateGeometries can change the scroll bar's range and value, so the offset is
    // synced again after it.
    m_header->setOffset(horizontalScrollBar()->value());
    m_placingHeader = false;
}

void JunkResultView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    // Only hovering counts: a move during a drag or a press does not restart the timer.
    if (event->buttons() == Qt::NoButton) {
        m_restingAt = event->position().toPoint();
        m_hoverTimer.start();
    }
}

void JunkResultView::mousePressEvent(QMouseEvent *event)
{
    // A click decides the selection; a hover timer still running must not undo it.
    m_hoverTimer.stop();
    QListView::mousePressEvent(event);
}

void JunkResultView::leaveEvent(QEvent *event)
{
    // Leaving the view cancels a pending selection, so no line is chosen after the pointer has
    // gone.
    m_hoverTimer.stop();
    QListView::leaveEvent(event);
}

void JunkResultView::selectRestingLine()
{
    // The timer runs only while the mouse is inside and still, so the last move's position is where it rests.
    const QModelIndex index = indexAt(m_restingAt);
    // A pointer resting below the last line gives an invalid index, and the selection stays as it
    // is.
    if (!index.isValid() || !selectionModel())
        return;
    // ClearAndSelect replaces any extended selection with the one hovered line and makes it
    // current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}
