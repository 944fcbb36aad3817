/*
 * Implements a vertical icon list widget and its helpers. The item collection owns the items and
 * reports each insertion, caption change and deletion to its list, which then rearranges.
 * ItemListBase paints the border and background, and ScrollButton gives auto-repeating up and down
 * buttons. ItemDrag captures application events to move or copy an item into a list under the
 * pointer. StandardItemList places items in one column through ListLayout, tracks hot, pressed and
 * selected items, paints off screen, and edits captions inline. BeginUpdate/EndUpdate share the
 * list's m_updateCount to hold back rearranging, and ItemDrag reads the target's m_dropPosition
 * directly.
 */
#include "widgets/VertListView.h"

#include "base/AppError.h"
#include "kit/QtText.h"
#include "platform/Shell.h"
#include "widgets/DragCursors.h"
#include "widgets/DragHoverSite.h"
#include "widgets/ImageList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace {

// Converts to a rectangle with exclusive right and bottom edges: QRect(10, 20, 30, 40) becomes
// {10, 20, 40, 60}, because the edge is left + width rather than QRect's inclusive right().
ListLayout::Rect toLayout(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Reverse of toLayout, rebuilding the Qt rectangle from the layout rectangle's width and height.
QRect toQt(const ListLayout::Rect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// Lines of a rectangle with exclusive right and bottom edges, as a frame of two colours.
void drawFrame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // An empty or negative rectangle draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // The bottom and right lines are drawn after the top and left ones, so the top-right and
    // bottom-left corner pixels end up in the bottomRight colour.
    painter.fillRect(QRect(r.left(), bottom, r.width(), 1), bottomRight);
    painter.fillRect(QRect(right, r.top(), 1, r.height()), bottomRight);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Items

void ItemListItem::setCaption(const AnsiString &caption)
{
    // An unchanged caption does nothing. A new one rearranges the whole list, because the caption
    // decides the label width and, with large icons, the number of wrapped lines and so the item
    // height.
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_owner->itemChanged(this);
}

void ItemListItem::setImageIndex(int index)
{
    // The image size comes from the list rather than the index, so a new index only repaints this
    // item's row.
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    m_owner->updateItem(this);
}

void ItemListItem::setHotIndex(int index)
{
    // Repaints even when the index is unchanged; the hot image is used only while the item is hot.
    m_hotIndex = index;
    m_owner->updateItem(this);
}

void ItemListItem::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    m_owner->updateItem(this);
}

int ItemListItem::Index() const
{
    // Linear search of the owner's items; -1 when the item is not among them.
    return m_owner->Items().IndexOf(this);
}

bool ItemListItem::Selected() const
{
    return m_owner->SelectedItem() == this;
}

void ItemListItem::setSelected(bool selected)
{
    // Deselecting clears the list's selection only when this item is the selected one, so another
    // item's selection is left alone.
    if (selected)
        m_owner->setSelected(this);
    else if (Selected())
        m_owner->setSelected(nullptr);
}

void ItemListItem::MakeVisible()
{
    m_owner->MakeVisible(this);
}

void ItemListItem::EditCaption()
{
    m_owner->EditCaption(this);
}

ItemListItem *ItemListItems::Add()
{
    // Appends by inserting at position Count().
    return Insert(Count());
}

ItemListItem *ItemListItems::Insert(int index)
{
    // Out-of-range positions are clamped rather than rejected: with 3 items, Insert(-5) puts the
    // item first and Insert(99) puts it at index 3. The collection owns the item, and the returned
    // raw pointer stays valid until the item is deleted.
    index = std::clamp(index, 0, Count());
    auto item = std::unique_ptr<ItemListItem>(new ItemListItem(m_owner));
    ItemListItem *raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    // Reported only after the item is in the vector, so OnInsert and the following arrange both
    // see it.
    m_owner->itemInserted(raw);
    return raw;
}

void ItemListItems::Delete(int index)
{
    // Item throws for a bad index before anything changes. itemDeleting runs while the item still
    // exists, so the list can drop its hot, pressed, selected and editing pointers and end a drag
    // of it before erase destroys it.
    ItemListItem *item = Item(index);
    m_owner->itemDeleting(item);
    m_items.erase(m_items.begin() + index);
    // Skipped while an update is open, so Clear rearranges once instead of once per item.
    m_owner->arrange();
}

void ItemListItems::Clear()
{
    // Deletes from the back so each remaining index stays valid, all inside one update bracket.
    BeginUpdate();
    while (Count() > 0)
        Delete(Count() - 1);
    EndUpdate();
}

ItemListItem *ItemListItems::Item(int index) const
{
    // Both Item and every caller that takes an index through it throw AppError for an index
    // outside 0..Count()-1.
    if (index < 0 || index >= Count())
        throw AppError(formatMessage(OutBarLayout::kListIndexOutOfBounds, index));
    return m_items[static_cast<std::size_t>(index)].get();
}

int ItemListItems::IndexOf(const ItemListItem *item) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)].get() == item)
            return i;
    }
    return -1;
}

void ItemListItems::BeginUpdate()
{
    // The counter lives on the owning list, so brackets nest and arrange checks it directly.
    ++m_owner->m_updateCount;
}

void ItemListItems::EndUpdate()
{
    // An unmatched EndUpdate at a count of zero is ignored. Only the call that brings the count
    // back to zero rearranges.
    if (m_owner->m_updateCount > 0 && --m_owner->m_updateCount == 0)
        m_owner->arrange();
}

// ---------------------------------------------------------------------------------------------------------
// The painted background

ItemListBase::ItemListBase(QWidget *parent) : QWidget(parent)
{
    // Click focus unless TabStop is set. The 2-pixel margins reserve room for the border, and
    // setBorderStyle later makes them 2 or 0. The opaque-paint flag tells Qt it need not clear the
    // widget first, because painting covers it.
    setFocusPolicy(Qt::ClickFocus);
    setContentsMargins(2, 2, 2, 2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ItemListBase::setBackGround(const QPixmap &bitmap)
{
    // Pixmaps are compared by cache key, so re-assigning the same pixmap or a shared copy of it
    // does nothing. A different pixmap with identical pixels still counts as a change.
    if (bitmap.cacheKey() == m_backGround.cacheKey())
        return;
    m_backGround = bitmap;
    lookChanged(ListLook::BackGround);
}

void ItemListBase::setBackGroundMode(TBackGroundMode mode)
{
    if (mode == m_backGroundMode)
        return;
    m_backGroundMode = mode;
    lookChanged(ListLook::BackGroundMode);
}

void ItemListBase::setGradientBeginColor(const QColor &color)
{
    if (color == m_gradientBegin)
        return;
    m_gradientBegin = color;
    lookChanged(ListLook::GradientBeginColor);
}

void ItemListBase::setGradientEndColor(const QColor &color)
{
    if (color == m_gradientEnd)
        return;
    m_gradientEnd = color;
    lookChanged(ListLook::GradientEndColor);
}

void ItemListBase::setBorderStyle(TBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    // A single border is two 1-pixel frames deep, so it takes 2 pixels on each side and other
    // styles take none. bordersChanged lets a subclass re-lay out for the new client width.
    const int edge = style == bsSingle ? 2 : 0;
    setContentsMargins(edge, edge, edge, edge);
    bordersChanged();
    update();
}

void ItemListBase::setTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    // Strong focus adds Tab focus to click focus.
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ItemListBase::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ItemListBase::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

QRect ItemListBase::clientRect() const
{
    // The client area is the contents rectangle inside the border margins; subclasses lay out and
    // paint in coordinates relative to its top-left.
    return contentsRect();
}

void ItemListBase::lookChanged(ListLook)
{
    update();
}

void ItemListBase::paintBorder(QPainter &painter) const
{
    if (m_borderStyle != bsSingle)
        return;
    // The outer frame is shadow over highlight and the inner one dark shadow over light, together
    // giving a sunken two-pixel edge.
    drawFrame(painter, rect(), SystemColors::btnShadow(), SystemColors::btnHighlight());
    drawFrame(painter, rect().adjusted(1, 1, -1, -1), SystemColors::dkShadow3D(), SystemColors::light3D());
}

void ItemListBase::paintBackground(QPainter &painter, const QRect &area) const
{
    // Coordinates are client-relative: the caller has already translated the painter to the client
    // origin. The area is the part to cover, and image modes use the full client size.
    const int width = ClientWidth();
    const int height = ClientHeight();
    const auto rgb = [](const QColor &c) { return ListLayout::Rgb{c.red(), c.green(), c.blue()}; };
    switch (m_backGroundMode) {
    case bkmGradientHorz:
    case bkmGradientVert: {
        const bool horizontal = m_backGroundMode == bkmGradientHorz;
        // The area is filled with the plain colour first, and the bands from ListLayout then paint
        // over it across the full extent along the chosen axis.
        painter.fillRect(area, m_color);
        for (const ListLayout::Band &band : ListLayout::gradientBands(
                 horizontal ? width : height, rgb(m_gradientBegin), rgb(m_gradientEnd))) {
            const QColor color(band.color.r, band.color.g, band.color.b);
            if (horizontal)
                painter.fillRect(QRect(band.start, 0, band.end - band.start, height), color);
            else
                painter.fillRect(QRect(0, band.start, width, band.end - band.start), color);
        }
        return;
    }
    case bkmCenter:
        painter.fillRect(area, m_color);
        // A pixmap larger than the client gets negative offsets, so it stays centred and the clip
        // cuts its edges.
        if (!m_backGround.isNull())
            painter.drawPixmap((width - m_backGround.width()) / 2, (height - m_backGround.height()) / 2,
                               m_backGround);
        return;
    case bkmStretch:
        // Stretch and tile without a pixmap fall through to the plain colour fill after the
        // switch.
        if (m_backGround.isNull())
            break;
        painter.drawPixmap(QRect(0, 0, width, height), m_backGround);
        return;
    case bkmTile:
        if (m_backGround.isNull())
            break;
        // The offset aligns the tiles with the client origin whatever area is painted: with a
        // 32-pixel-wide tile and an area starting at x = 50, the offset is 18, so x = 50 shows
        // column 18, as if tiled from x = 0.
        painter.drawTiledPixmap(area, m_backGround,
                                QPoint(area.x() % m_backGround.width(), area.y() % m_backGround.height()));
        return;
    case bkmNone:
        break;
    }
    painter.fillRect(area, m_color);
}

// ---------------------------------------------------------------------------------------------------------
// Scroll buttons

ScrollButton::ScrollButton(Direction direction, QWidget *parent)
    : QWidget(parent), m_direction(direction), m_repeat(new QTimer(this))
{
    // OnClick runs once at the press and then once per timer tick while the button is held.
    m_repeat->setInterval(kRepeatInterval);
    connect(m_repeat, &QTimer::timeout, this, &ScrollButton::repeatTick);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void ScrollButton::repeatTick()
{
    // While the held pointer is outside the button, m_down is false and ticks do nothing. The
    // timer keeps running, so repeating resumes when the pointer comes back inside.
    if (m_held && m_down && OnClick)
        OnClick();
}

void ScrollButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColors::btnFace());
    if (m_down) {
        drawFrame(painter, rect(), SystemColors::btnShadow(), SystemColors::btnShadow());
    } else {
        drawFrame(painter, rect(), SystemColors::light3D(), SystemColors::dkShadow3D());
        drawFrame(painter, rect().adjusted(1, 1, -1, -1), SystemColors::btnHighlight(),
                  SystemColors::btnShadow());
    }
    // A pushed button shifts its arrow one pixel right and down. For a 16-pixel-wide button, half
    // is 4 and the centre is (8, 8), giving an up arrow of (4,10), (12,10), (8,5).
    const int shift = m_down ? 1 : 0;
    const int cx = width() / 2 + shift;
    const int cy = height() / 2 + shift;
    const int half = std::max(2, width() / 4);
    QPolygon arrow;
    if (m_direction == Up)
        arrow << QPoint(cx - half, cy + half / 2) << QPoint(cx + half, cy + half / 2)
              << QPoint(cx, cy - half / 2 - 1);
    else
        arrow << QPoint(cx - half, cy - half / 2) << QPoint(cx + half, cy - half / 2)
              << QPoint(cx, cy + half / 2 + 1);
    painter.setPen(SystemColors::btnText());
    painter.setBrush(SystemColors::btnText());
    painter.drawPolygon(arrow);
}

void ScrollButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // m_held tracks the button being down; m_down tracks the pushed look, which mouseMoveEvent
    // toggles as the pointer leaves and re-enters.
    m_held = true;
    m_down = true;
    update();
    m_repeat->start();
    if (OnClick)
        OnClick();
}

void ScrollButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_held)
        return;
    // Repaints only when the pointer crosses the button edge.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_down) {
        m_down = inside;
        update();
    }
}

void ScrollButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A left release anywhere ends the press and the repeat.
    m_held = false;
    m_down = false;
    m_repeat->stop();
    update();
}

void ScrollButton::enterEvent(QEnterEvent *)
{
    // No item is hot while the pointer is over a visible scroll button.
    if (auto *list = qobject_cast<StandardItemList *>(parentWidget()))
        list->hotPollTick();
}

void ScrollButton::hideEvent(QHideEvent *)
{
    // A hidden button may never receive the release, so its state and the repeat timer are reset
    // here; otherwise the list would keep scrolling.
    m_held = false;
    m_down = false;
    m_repeat->stop();
}

// ---------------------------------------------------------------------------------------------------------
// The item drag: follows the pointer over the window until the button is released, Esc is pressed or the
// right button cancels it. It watches every mouse and key event of the application meanwhile, as a capture.

class ItemDrag : public QObject
{
public:
    // The drag is created by BeginDrag and deletes itself through deleteLater once finish runs.
    ItemDrag(StandardItemList *source, ItemListItem *item) : m_source(source), m_item(item) {}

    // Loads the cursors; raises "Error loading cursor" when one is missing.
    void start()
    {
        // All cursors are loaded before any state changes, so a failing load leaves no override
        // cursor and no event filter behind. Indices 0, 1 and 2 are move, copy and no-drop, the
        // same order as the names in showCursor.
        m_cursors[0] = DragCursors::load(DragCursors::kMove);
        m_cursors[1] = DragCursors::load(DragCursors::kCopy);
        m_cursors[2] = DragCursors::load(DragCursors::kNoDrop);
        // Ctrl held when the drag starts makes it a copy; moveTo and the Ctrl key events update
        // this afterwards.
        m_copy = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
        m_cursorName = m_copy ? DragCursors::kCopy : DragCursors::kMove;
        QApplication::setOverrideCursor(m_cursors[m_copy ? 1 : 0]);
        m_cursorSet = true;
        // An application-wide filter sees every event of every object, which is how the drag keeps
        // the pointer like a capture.
        qApp->installEventFilter(this);
        m_active = true;
    }

    bool active() const { return m_active; }
    ItemListItem *item() const { return m_item; }
    // Empty once the drag has finished.
    std::string cursorName() const { return m_active ? m_cursorName : std::string(); }

    void moveTo(const QPoint &global, bool copy)
    {
        if (!m_active || !m_source)
            return;
        m_copy = copy;
        m_lastGlobal = global;
        StandardItemList *list = nullptr;
        DragHoverSite *site = nullptr;
        QWidget *window = m_source->window();
        // Only widgets of the source list's own top-level window can be targets. A point with no
        // child but inside the window counts as the window itself.
        QWidget *under = window->childAt(window->mapFromGlobal(global));
        if (!under && window->rect().contains(window->mapFromGlobal(global)))
            under = window;
        // Walks up from the widget under the pointer, keeping the nearest list ancestor and the
        // nearest hover-site ancestor independently.
        for (QWidget *w = under; w; w = w->parentWidget()) {
            if (!list)
                list = qobject_cast<StandardItemList *>(w);
            if (!site)
                site = dynamic_cast<DragHoverSite *>(w);
        }
        if (site != m_site) {
            // The old site hears the leave only while its widget still exists; m_siteWidget is a
            // guarded pointer that becomes null when that widget is destroyed.
            if (m_site && m_siteWidget)
                m_site->itemDragLeave();
            m_site = site;
            m_siteWidget = dynamic_cast<QWidget *>(site);
        }
        // The site's answer decides acceptance only when no list is under the pointer; a list
        // target overrides it below.
        bool accepted = false;
        if (m_site)
            accepted = m_site->itemDragHover(global);
        if (list != m_target) {
            if (m_target)
                m_target->dragLeave();
            m_target = list;
        }
        // The hot item follows the pointer, in whichever list it is.
        if (m_source != list)
            m_source->setHot(nullptr);
        if (list)
            list->updateHotAt(list->toClient(list->mapFromGlobal(global)));
        if (m_target) {
            accepted = false;
            // A list that refuses drags from this source accepts nothing. Otherwise the drop
            // counts as accepted when dragOver found a drop position, meaning m_dropPosition is 0
            // or more.
            if (m_target->acceptsDragFrom(m_source)) {
                m_target->dragOver(m_target->toClient(m_target->mapFromGlobal(global)));
                accepted = m_target->m_dropPosition >= 0;
            }
        }
        // Accepted copy shows cursor 1, accepted move cursor 0, and anything else the no-drop
        // cursor 2.
        showCursor(accepted ? (m_copy ? 1 : 0) : 2);
    }

    void drop(const QPoint &global, bool copy)
    {
        // Target, position, source, item and mode are read before finish, because finish calls
        // dragLeave, which resets the target's drop position to -1.
        moveTo(global, copy);
        QPointer<StandardItemList> target = m_target;
        const int position = target ? target->m_dropPosition : -1;
        QPointer<StandardItemList> source = m_source;
        ItemListItem *item = m_item;
        const bool asCopy = m_copy;
        finish();
        // Acceptance is checked again with guarded pointers, since finish and the leave
        // notifications run other code first.
        if (target && source && position >= 0 && target->acceptsDragFrom(source))
            target->dropItem(source, item, position, asCopy);
    }

    void finish()
    {
        // Repeated calls do nothing, so CancelDrag, Esc, the right button and drop can all end the
        // drag safely in any order.
        if (!m_active)
            return;
        m_active = false;
        qApp->removeEventFilter(this);
        if (m_cursorSet)
            QApplication::restoreOverrideCursor();
        m_cursorSet = false;
        if (m_target)
            m_target->dragLeave();
        if (m_site && m_siteWidget)
            m_site->itemDragLeave();
        // Repaints the source so its hot frame is no longer drawn as a drag.
        if (m_source)
            m_source->update();
        // Deferred deletion keeps the object alive for the rest of the event filter call that
        // triggered finish.
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_active)
            return false;
        try {
            // Widget events go through track, and a true result swallows the event so no control
            // sees it.
            if (watched->isWidgetType())
                return track(event);
            // A window's own events: moves, the release and Esc still reach the drag when no control takes
            // them (the source list was hidden by a group opening under the pointer). The window goes on
            // to hand them to its controls.
            if (watched->isWindowType() &&
                (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease ||
                 event->type() == QEvent::KeyPress))
                track(event);
            return false;
        } catch (...) {
            // Any exception from the handlers first releases the cursor and the filter, then
            // propagates.
            finish();
            throw;
        }
    }

private:
    // Returns true for events the drag swallows. Every mouse move is tracked; a left release
    // drops, and other releases are swallowed without dropping.
    bool track(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            moveTo(mouse->globalPosition().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                drop(mouse->globalPosition().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Any press is swallowed while dragging; the right button also cancels the drag.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                finish();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
                finish();
                return true;
            }
            // Pressing or releasing Ctrl re-runs moveTo at the last pointer position, so the
            // cursor switches between move and copy without any pointer movement. All other keys
            // pass through.
            if (key->key() == Qt::Key_Control) {
                moveTo(m_lastGlobal, event->type() == QEvent::KeyPress);
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

    void showCursor(int which)
    {
        static const char *const names[] = {DragCursors::kMove, DragCursors::kCopy, DragCursors::kNoDrop};
        // Only a change of cursor name calls changeOverrideCursor, so repeated moves over the same
        // kind of place cost nothing.
        if (m_cursorName == names[which])
            return;
        m_cursorName = names[which];
        QApplication::changeOverrideCursor(m_cursors[which]);
    }

    // The lists are guarded pointers and go null when destroyed. The item is raw, because the
    // source list cancels the drag when that item is deleted.
    QPointer<StandardItemList> m_source;
    ItemListItem *m_item;
    QPointer<StandardItemList> m_target;
    // The site is raw and is used only while m_siteWidget, the same object seen as a widget, is
    // still alive.
    DragHoverSite *m_site = nullptr;
    QPointer<QWidget> m_siteWidget;
    QCursor m_cursors[3];
    std::string m_cursorName;
    QPoint m_lastGlobal;
    bool m_copy = false;
    bool m_active = false;
    bool m_cursorSet = false;
};

// ---------------------------------------------------------------------------------------------------------
// The list

StandardItemList::StandardItemList(QWidget *parent)
    : ItemListBase(parent), m_items(this), m_upButton(new ScrollButton(ScrollButton::Up, this)),
      m_downButton(new ScrollButton(ScrollButton::Down, this)), m_hotPoll(new QTimer(this)),
      m_dragScroll(new QTimer(this))
{
    // Mouse tracking is on so hot tracking works with no button held. The scroll buttons start
    // hidden until arrange decides whether they show. They are children of the list, so their
    // OnClick callbacks never outlive it.
    resize(100, 200);
    setMouseTracking(true);
    m_upButton->hide();
    m_downButton->hide();
    m_upButton->OnClick = [this] { ScrollUp(); };
    m_downButton->OnClick = [this] { ScrollDown(); };
    m_hotPoll->setInterval(kHotPollInterval);
    connect(m_hotPoll, &QTimer::timeout, this, &StandardItemList::hotPollTick);
    m_dragScroll->setInterval(kDragScrollInterval);
    connect(m_dragScroll, &QTimer::timeout, this, &StandardItemList::dragScrollTick);
}

StandardItemList::~StandardItemList()
{
    // A destroyed list ends any drag it runs.
    CancelDrag();
    m_hot = m_selected = m_pressed = m_editing = nullptr;
}

void StandardItemList::setViewStyle(TViewStyle style)
{
    // Only the two icon styles are valid; any other value throws before the current style changes.
    if (style != vsIcon && style != vsSmallIcon)
        throw AppError(ListLayout::kInvalidViewStyle);
    if (style == m_viewStyle)
        return;
    m_viewStyle = style;
    arrange();
}

void StandardItemList::setItemSpace(int itemSpace)
{
    // The comparison uses the normalised value, so an input that normalises to the current spacing
    // does not rearrange.
    itemSpace = ListLayout::normalizedItemSpace(itemSpace);
    if (itemSpace == m_itemSpace)
        return;
    m_itemSpace = itemSpace;
    arrange();
}

void StandardItemList::setSelectionType(TSelectionType type)
{
    if (type == m_selectionType)
        return;
    m_selectionType = type;
    lookChanged(ListLook::SelectionType);
}

void StandardItemList::setHighlightSelection(bool on)
{
    if (on == m_highlightSelection)
        return;
    m_highlightSelection = on;
    lookChanged(ListLook::HighlightSelection);
}

void StandardItemList::setHighlightColor(const QColor &color)
{
    if (color == m_highlightColor)
        return;
    m_highlightColor = color;
    lookChanged(ListLook::HighlightColor);
}

void StandardItemList::setHighlightFontColor(const QColor &color)
{
    if (color == m_highlightFontColor)
        return;
    m_highlightFontColor = color;
    lookChanged(ListLook::HighlightFontColor);
}

void StandardItemList::setSunkSelected(bool on)
{
    if (on == m_sunkSelected)
        return;
    m_sunkSelected = on;
    lookChanged(ListLook::SunkSelected);
}

void StandardItemList::setUseDblClick(bool on)
{
    if (on == m_useDblClick)
        return;
    m_useDblClick = on;
    lookChanged(ListLook::UseDblClick);
}

void StandardItemList::setWrapLineCount(int count)
{
    // Validated by ListLayout before anything is stored.
    ListLayout::checkWrapLineCount(count);
    if (count == m_wrapLineCount)
        return;
    m_wrapLineCount = count;
    lookChanged(ListLook::WrapLineCount);
    arrange();
}

void StandardItemList::setDragEnabled(bool on)
{
    if (on == m_dragEnabled)
        return;
    m_dragEnabled = on;
    lookChanged(ListLook::DragEnabled);
}

void StandardItemList::setDragPlaceColor(const QColor &color)
{
    if (color == m_dragPlaceColor)
        return;
    m_dragPlaceColor = color;
    lookChanged(ListLook::DragPlaceColor);
}

void StandardItemList::setLargeImages(ImageList *images)
{
    if (images == m_largeImages)
        return;
    // Every connection from the old image list to this list is dropped. The new list rearranges
    // this one whenever it changes or is destroyed, because image sizes drive item heights.
    if (m_largeImages)
        disconnect(m_largeImages, nullptr, this, nullptr);
    m_largeImages = images;
    if (images) {
        connect(images, &ImageList::changed, this, [this] { arrange(); });
        connect(images, &QObject::destroyed, this, [this] { arrange(); });
    }
    arrange();
}

void StandardItemList::setSmallImages(ImageList *images)
{
    if (images == m_smallImages)
        return;
    if (m_smallImages)
        disconnect(m_smallImages, nullptr, this, nullptr);
    m_smallImages = images;
    if (images) {
        connect(images, &ImageList::changed, this, [this] { arrange(); });
        connect(images, &QObject::destroyed, this, [this] { arrange(); });
    }
    arrange();
}

QMenu *StandardItemList::PopupMenu() const
{
    return m_popupMenu.data();
}

void StandardItemList::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

void StandardItemList::setSelected(ItemListItem *item)
{
    selectItem(item);
}

int StandardItemList::ItemIndex() const
{
    return m_selected ? m_items.IndexOf(m_selected) : -1;
}

void StandardItemList::setItemIndex(int index)
{
    // An out-of-range index clears the selection rather than throwing.
    selectItem(index >= 0 && index < m_items.Count() ? m_items.Item(index) : nullptr);
}

ItemListItem *StandardItemList::GetItemAt(int x, int y) const
{
    // Takes client coordinates and returns the first item whose bounds contain the point. Bounds
    // are already shifted by scrolling, so no scroll offset is added here.
    for (const auto &item : m_items.m_items) {
        if (item->m_bounds.contains(x, y))
            return item.get();
    }
    return nullptr;
}

int StandardItemList::Pitch(const ItemListItem *item) const
{
    // Uses the item's current placed height, not a freshly measured one.
    return ListLayout::pitch({item->m_bounds.height(), itemOffset()}, m_itemSpace);
}

int StandardItemList::ScrollButtonSize() const
{
    // The classic scroll bar width, or the style's when it is wider.
    return std::max(16, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

QSize StandardItemList::imageSize() const
{
    // Without an image list, the size falls back to 16×16 for small icons and 32×32 for large
    // ones.
    if (ImageList *images = currentImages())
        return QSize(images->Width(), images->Height());
    return m_viewStyle == vsSmallIcon ? QSize(16, 16) : QSize(32, 32);
}

ImageList *StandardItemList::currentImages() const
{
    return m_viewStyle == vsSmallIcon ? m_smallImages.data() : m_largeImages.data();
}

// Counts the wrapped lines at the client width minus 20, clamped to 1..WrapLineCount. A caption
// needing 3 lines with WrapLineCount 2 gives 2. An empty caption and small icons always give 1.
int StandardItemList::labelLines(const ItemListItem &item) const
{
    if (m_viewStyle == vsSmallIcon)
        return 1;
    const QString text = qtText(item.m_caption);
    if (text.isEmpty())
        return 1;
    QTextLayout layout(text, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const int width = std::max(ClientWidth() - 20, 1);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::clamp(lines, 1, m_wrapLineCount);
}

// Small icons take the larger of image and font height, for example 16 over 13. Large icons stack
// the image, a 4-pixel box margin, a 2-pixel gap and the label lines: 32 + 4 + 2 + 2 × 13 = 64.
int StandardItemList::itemHeight(const ItemListItem &item) const
{
    const QSize image = imageSize();
    const int fontHeight = fontMetrics().height();
    if (m_viewStyle == vsSmallIcon)
        return std::max(image.height(), fontHeight);
    return image.height() + 4 + 2 + labelLines(item) * fontHeight;
}

void StandardItemList::placeItem(ItemListItem &item, int top) const
{
    const QSize image = imageSize();
    const QFontMetrics metrics = fontMetrics();
    const int height = itemHeight(item);
    const int textWidth = metrics.horizontalAdvance(qtText(item.m_caption));
    if (m_viewStyle == vsSmallIcon) {
        const int left = ListLayout::kSmallIconLeft;
        // The icon is centred vertically in the row. The label starts 2 pixels after the image and
        // is 4 pixels wider than the text, and the bounds run from the icon's left to the label's
        // right edge.
        item.m_icon = QRect(left, top + (height - image.height()) / 2, image.width(), image.height());
        item.m_label = QRect(left + image.width() + 2, top, textWidth + 4, height);
        item.m_bounds = QRect(left, top, item.m_label.right() + 1 - left, height);
        item.m_lines = 1;
        return;
    }
    const int width = ClientWidth();
    // The icon box is centred horizontally, for example a 36×36 box in a 100-wide client at x =
    // 32. The label begins 2 pixels below the box, since bottom() is inclusive.
    const QSize box(image.width() + 4, image.height() + 4);
    item.m_icon = QRect((width - box.width()) / 2, top, box.width(), box.height());
    item.m_lines = labelLines(item);
    // The label width is capped at the client width minus 20, the same width labelLines wraps at,
    // plus a 4-pixel margin.
    const int labelWidth = std::min(textWidth, std::max(width - 20, 0)) + 4;
    const int labelHeight = std::max(height - box.height() - 2, item.m_lines * metrics.height());
    item.m_label = QRect((width - labelWidth) / 2, item.m_icon.bottom() + 3, labelWidth, labelHeight);
    item.m_bounds = item.m_icon.united(item.m_label);
    // The bounds are forced to the measured height, so Pitch and the scrolling math agree with
    // arrange.
    item.m_bounds.setHeight(height);
}

// Built from placed bounds and the current scroll origin; ScrollUp, ScrollDown, MakeVisible and
// drop positions all work from this snapshot.
ListLayout::Column StandardItemList::column() const
{
    std::vector<ListLayout::Extent> extents;
    extents.reserve(m_items.m_items.size());
    for (const auto &item : m_items.m_items)
        extents.push_back({item->m_bounds.height(), itemOffset()});
    return ListLayout::column(extents, m_itemSpace, m_scrollY);
}

void StandardItemList::arrange()
{
    // Does nothing while an update bracket is open; EndUpdate calls it again at the end.
    if (m_updateCount > 0)
        return;
    std::vector<ListLayout::Extent> extents;
    extents.reserve(m_items.m_items.size());
    for (const auto &item : m_items.m_items)
        extents.push_back({itemHeight(*item), itemOffset()});
    // Keep at least the last item in the column when items went away below the scroll origin.
    int maxScroll = 0;
    // The scroll limit is the sum of the pitches of all items but the last. With 3 items of pitch
    // 70 it is 140, so deleting items can never leave the origin past the last item's top.
    for (std::size_t i = 0; i + 1 < extents.size(); ++i)
        maxScroll += ListLayout::pitch(extents[i], m_itemSpace);
    m_scrollY = std::clamp(m_scrollY, 0, maxScroll);
    // Each item is then placed at its computed top; tops already include the scroll offset.
    const std::vector<int> tops = ListLayout::arrange(extents, m_itemSpace, m_scrollY);
    for (std::size_t i = 0; i < tops.size(); ++i)
        placeItem(*m_items.m_items[i], tops[i]);
    updateScrollButtons();
    update();
}

void StandardItemList::updateScrollButtons()
{
    // Both buttons always get their geometry, in client coordinates moved to widget coordinates;
    // ListLayout decides only which of them show.
    const int size = ScrollButtonSize();
    const ListLayout::ScrollButtons shown = ListLayout::scrollButtons(column(), ClientHeight(), size);
    const QPoint origin = clientRect().topLeft();
    m_upButton->setGeometry(toQt(ListLayout::upButtonRect(ClientWidth(), size)).translated(origin));
    m_downButton->setGeometry(
        toQt(ListLayout::downButtonRect(ClientWidth(), ClientHeight(), size)).translated(origin));
    m_upButton->setVisible(shown.up);
    m_downButton->setVisible(shown.down);
}

void StandardItemList::itemInserted(ItemListItem *item)
{
    // OnInsert runs before the layout, so the new item has no bounds yet while the handler runs.
    if (OnInsert)
        OnInsert(this, item);
    arrange();
}

void StandardItemList::itemDeleting(ItemListItem *item)
{
    // OnDeletion runs first, while the item is untouched. The drag of this item is cancelled and
    // its caption edit closed without saving.
    if (OnDeletion)
        OnDeletion(this, item);
    if (m_drag && m_drag->item() == item)
        CancelDrag();
    if (m_editing == item)
        EndEditing(false);
    if (m_hot == item) {
        m_hot = nullptr;
        m_hotPoll->stop();
    }
    if (m_pressed == item)
        m_pressed = nullptr;
    // A deleted selection reports its deselection through OnSelectItem directly.
    if (m_selected == item) {
        m_selected = nullptr;
        if (OnSelectItem)
            OnSelectItem(this, item, false);
    }
}

void StandardItemList::itemChanged(ItemListItem *)
{
    arrange();
}

void StandardItemList::updateItem(const ItemListItem *item)
{
    if (!item)
        return;
    // Frames reach past the bounds (full rows, icon margins): repaint the whole row band.
    const QRect row(0, item->m_bounds.top() - m_itemSpace, ClientWidth(),
                    item->m_bounds.height() + 2 * m_itemSpace);
    update(toWidget(row));
}

// Widget to client coordinates; toWidget goes the other way.
QPoint StandardItemList::toClient(const QPoint &widgetPoint) const
{
    return widgetPoint - clientRect().topLeft();
}

QRect StandardItemList::toWidget(const QRect &client) const
{
    return client.translated(clientRect().topLeft());
}

void StandardItemList::ScrollUp()
{
    // A step of 0 means the column cannot scroll further that way.
    const int step = ListLayout::scrollUpStep(column());
    if (step > 0)
        scrollBy(-step);
}

void StandardItemList::ScrollDown()
{
    const int step = ListLayout::scrollDownStep(column());
    if (step > 0)
        scrollBy(step);
}

void StandardItemList::scrollBy(int step)
{
    // Upward steps are limited so the origin never goes below 0: at m_scrollY 30, a step of -50
    // becomes -30. Downward steps are taken as given.
    step = std::max(step, -m_scrollY);
    if (step == 0)
        return;
    if (OnBeforeScroll)
        OnBeforeScroll(this);
    // An open caption edit is accepted first, because the editor would no longer sit over its
    // label.
    EndEditing(true);
    m_scrollY += step;
    // Scrolling shifts the placed rectangles instead of re-laying out the items.
    for (const auto &item : m_items.m_items) {
        item->m_bounds.translate(0, -step);
        item->m_icon.translate(0, -step);
        item->m_label.translate(0, -step);
    }
    // The hot item follows the pointer after the content moves, except while dragging or pressing,
    // when the hot item stays fixed.
    if (!Dragging() && !m_pressed)
        updateHotAt(toClient(mapFromGlobal(QCursor::pos())));
    updateScrollButtons();
    update();
    if (OnAfterScroll)
        OnAfterScroll(this);
}

void StandardItemList::MakeVisible(ItemListItem *item)
{
    const int index = m_items.IndexOf(item);
    if (index < 0)
        return;
    // Items not in this list are ignored; ListLayout gives the signed scroll needed to bring the
    // item into the client height.
    const int delta = ListLayout::scrollIntoView(column(), index, ClientHeight());
    if (delta != 0)
        scrollBy(delta);
}

void StandardItemList::setHot(ItemListItem *item)
{
    if (item == m_hot)
        return;
    ItemListItem *old = m_hot;
    m_hot = item;
    // Both rows are repainted, and a null pointer is skipped by updateItem.
    updateItem(old);
    updateItem(item);
    // The poll timer runs only while an item is hot. It catches the pointer leaving when no leave
    // event arrives. OnHotTrackItem fires on every change, including to null.
    if (m_hot && !m_hotPoll->isActive())
        m_hotPoll->start();
    if (!m_hot)
        m_hotPoll->stop();
    doHotTrackItem(item);
}

void StandardItemList::updateHotAt(const QPoint &client)
{
    const QPoint widgetPoint = client + clientRect().topLeft();
    // No item is hot while the pointer is over a visible scroll button or outside the client area.
    const bool overButton = (m_upButton->isVisible() && m_upButton->geometry().contains(widgetPoint)) ||
                            (m_downButton->isVisible() && m_downButton->geometry().contains(widgetPoint));
    const bool inside = QRect(0, 0, ClientWidth(), ClientHeight()).contains(client);
    setHot(overButton || !inside ? nullptr : GetItemAt(client.x(), client.y()));
}

bool StandardItemList::hotPollRunning() const
{
    return m_hotPoll->isActive();
}

void StandardItemList::hotPollTick()
{
    const QPoint client = toClient(mapFromGlobal(QCursor::pos()));
    const QPoint widgetPoint = client + clientRect().topLeft();
    // Pointer over a visible scroll button: no hot item.
    if ((m_upButton->isVisible() && m_upButton->geometry().contains(widgetPoint)) ||
        (m_downButton->isVisible() && m_downButton->geometry().contains(widgetPoint))) {
        setHot(nullptr);
        return;
    }
    if (!m_hot) {
        m_hotPoll->stop();
        return;
    }
    const bool outside = !QRect(0, 0, ClientWidth(), ClientHeight()).contains(client);
    // Outside the client area, the hot item is kept while any button is held, a widget grabs the
    // mouse, an item is pressed or a drag runs, so a press that leaves the list keeps its frame.
    const bool captured = QWidget::mouseGrabber() != nullptr || m_pressed != nullptr || Dragging() ||
                          QGuiApplication::mouseButtons() != Qt::NoButton;
    if (outside && !captured)
        setHot(nullptr);
}

void StandardItemList::selectItem(ItemListItem *item)
{
    if (item == m_selected)
        return;
    ItemListItem *old = m_selected;
    m_selected = item;
    updateItem(old);
    updateItem(item);
    // The old item's deselection is reported before the new item's selection, and then
    // selectionChanged runs once.
    if (old && OnSelectItem)
        OnSelectItem(this, old, false);
    if (item && OnSelectItem)
        OnSelectItem(this, item, true);
    selectionChanged(item);
}

void StandardItemList::ButtonClick(ItemListItem *item)
{
    if (item)
        doButtonClick(item);
}

void StandardItemList::doButtonClick(ItemListItem *item)
{
    QPointer<StandardItemList> self(this);
    // In single-click mode a click also executes the item.
    if (!m_useDblClick)
        ExecuteItem(item);
    // A handler may delete the list or the item, so both are rechecked before each further step.
    if (!self || m_items.IndexOf(item) < 0)
        return;
    if (item->OnClick)
        item->OnClick(item);
    if (!self || m_items.IndexOf(item) < 0)
        return;
    if (OnButtonClick)
        OnButtonClick(this, item);
}

void StandardItemList::ExecuteItem(ItemListItem *item)
{
    if (item)
        doExecuteItem(item);
}

bool StandardItemList::doExecuteItem(ItemListItem *item)
{
    bool processed = false;
    // The handler can set processed to take over. Otherwise an item with a command is opened
    // through the shell when one is set, and that counts as processed.
    if (OnExecuteItem)
        OnExecuteItem(this, item, processed);
    if (processed || item->Command.empty() || !m_shell)
        return processed;
    // The shell takes one text: the command, then its parameters.
    AnsiString target = item->Command;
    // For example, Command "a" with Parameters "b" becomes the single text "a b".
    if (!item->Parameters.empty())
        target += " " + item->Parameters;
    m_shell->openDocument(Ansi::toUtf8(target));
    return true;
}

void StandardItemList::doHotTrackItem(ItemListItem *item)
{
    if (OnHotTrackItem)
        OnHotTrackItem(this, item);
}

QMenu *StandardItemList::doPopupMenu(ItemListItem *item, QMenu *menu)
{
    // The handler may fill or change the given menu. A null menu means no popup.
    if (OnPopupMenu)
        OnPopupMenu(this, item, menu);
    return menu;
}

void StandardItemList::lookChanged(ListLook property)
{
    // The wrap count changes item heights, so it re-lays out; every other look change only
    // repaints.
    if (property == ListLook::WrapLineCount)
        arrange();
    update();
}

void StandardItemList::bordersChanged()
{
    // A new border changes the client width, and with it the placement of centred items.
    arrange();
}

// --- painting

QRect StandardItemList::frameRectOf(const ItemListItem &item) const
{
    // Gathers the selection type, view style, geometry and sizes for ListLayout, which returns the
    // frame in client coordinates.
    ListLayout::FrameInput input;
    input.selectionType = m_selectionType == stExpanded ? ListLayout::SelectionType::Expanded
                                                        : ListLayout::SelectionType::Standard;
    input.smallIcons = m_viewStyle == vsSmallIcon;
    input.dragEnabled = m_dragEnabled;
    input.bounds = toLayout(item.m_bounds);
    input.icon = toLayout(item.m_icon);
    input.offset = itemOffset();
    input.itemSpace = m_itemSpace;
    input.imageWidth = imageSize().width();
    input.imageHeight = imageSize().height();
    input.clientWidth = ClientWidth();
    return toQt(ListLayout::frameRect(input));
}

void StandardItemList::paintItem(QPainter &painter, const ItemListItem &item) const
{
    // The hot image wins over the selected image, and either is used only when it is 0 or more;
    // otherwise the normal image is shown.
    int image = item.m_imageIndex;
    if (&item == m_hot && item.m_hotIndex >= 0)
        image = item.m_hotIndex;
    else if (&item == m_selected && item.m_selectedIndex >= 0)
        image = item.m_selectedIndex;
    if (ImageList *images = currentImages()) {
        if (m_viewStyle == vsSmallIcon)
            images->Draw(painter, item.m_icon.left(), item.m_icon.top(), image);
        else
            images->Draw(painter, item.m_icon.left() + 2, item.m_icon.top() + 2, image);
    }
    const bool smallIcons = m_viewStyle == vsSmallIcon;
    const QRect caption = toQt(ListLayout::captionRect(toLayout(item.m_label), smallIcons, ClientWidth()));
    const bool lit = &item == m_hot || (&item == m_selected && m_sunkSelected);
    // The highlight font colour applies only to a hot or sunk-selected item in expanded selection
    // with highlighting on.
    const bool highlightText = lit && m_selectionType == stExpanded && m_highlightSelection;
    painter.setPen(highlightText ? m_highlightFontColor : FontColor());
    painter.setFont(font());
    const QString text = qtText(item.m_caption);
    const QFontMetrics metrics = fontMetrics();
    if (smallIcons) {
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, std::max(caption.width(), 0)));
        return;
    }
    // Large icons: centred, word-wrapped in at most WrapLineCount lines, the last one cut with an ellipsis.
    QTextLayout layout(text, font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const int width = std::max(caption.width(), 1);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // At most WrapLineCount lines are drawn.
    const int shown = std::min<int>(static_cast<int>(lines.size()), m_wrapLineCount);
    for (int i = 0; i < shown; ++i) {
        QString part = text.mid(lines[static_cast<std::size_t>(i)].first,
                                i == shown - 1 ? -1 : lines[static_cast<std::size_t>(i)].second);
        part = metrics.elidedText(part.trimmed(), Qt::ElideRight, width);
        const QRect lineRect(caption.left(), caption.top() + i * metrics.height(), caption.width(),
                             metrics.height());
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, part);
    }
}

void StandardItemList::paintFrame(QPainter &painter, const ItemListItem &item, bool pushed) const
{
    const QRect frame = frameRectOf(item);
    if (m_highlightSelection) {
        // The highlight fill covers the item inside the frame, so the item is painted again on top
        // of it.
        painter.fillRect(frame.adjusted(1, 1, -1, -1), m_highlightColor);
        paintItem(painter, item);
    }
    const QColor light = m_highlightSelection ? SystemColors::btnHighlight() : SystemColors::btnFace();
    const QColor dark = SystemColors::dkShadow3D();
    // A pushed frame swaps the colours so it looks sunken.
    if (pushed)
        drawFrame(painter, frame, dark, light);
    else
        drawFrame(painter, frame, light, dark);
}

void StandardItemList::paintDropMarker(QPainter &painter) const
{
    // -1 means no drop place.
    if (m_dropPosition < 0)
        return;
    const bool thin = m_viewStyle == vsSmallIcon && m_selectionType == stExpanded;
    const ListLayout::DropMarker marker =
        ListLayout::dropMarker(column(), m_dropPosition, ClientWidth(), ClientHeight(), thin);
    // A horizontal line with a triangle at each end; ListLayout makes it thinner for small icons
    // in expanded selection.
    painter.fillRect(QRect(marker.x1, marker.y, marker.x2 - marker.x1 + 1, 1), m_dragPlaceColor);
    painter.setPen(m_dragPlaceColor);
    painter.setBrush(m_dragPlaceColor);
    for (const auto *triangle : {&marker.leftTriangle, &marker.rightTriangle}) {
        QPolygon polygon;
        for (const ListLayout::Point &p : *triangle)
            polygon << QPoint(p.x, p.y);
        painter.drawPolygon(polygon);
    }
}

void StandardItemList::paintEvent(QPaintEvent *)
{
    // Everything is composed off screen and copied in one step.
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels so it stays sharp on high-density screens.
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    QPainter painter(&buffer);
    // The border is drawn in widget coordinates before the painter moves to the client origin and
    // clips to it.
    paintBorder(painter);
    const QRect client = clientRect();
    painter.translate(client.topLeft());
    painter.setClipRect(QRect(0, 0, client.width(), client.height()));
    paintBackground(painter, QRect(0, 0, client.width(), client.height()));
    for (const auto &item : m_items.m_items) {
        // Only items whose row band, item spacing included, touches the client height are painted.
        if (item->m_bounds.bottom() + m_itemSpace >= 0 &&
            item->m_bounds.top() - m_itemSpace < client.height())
            paintItem(painter, *item);
    }
    // The sunk selected frame is drawn first. The hot frame is skipped when it would repeat that
    // frame, and looks pushed only while the item is pressed with no drag running.
    if (m_sunkSelected && m_selected)
        paintFrame(painter, *m_selected, true);
    if (m_hot && !(m_sunkSelected && m_hot == m_selected))
        paintFrame(painter, *m_hot, m_hot == m_pressed && !Dragging());
    // The drop marker is drawn last so it lies over everything else.
    paintDropMarker(painter);
    painter.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}

void StandardItemList::resizeEvent(QResizeEvent *)
{
    arrange();
}

void StandardItemList::changeEvent(QEvent *event)
{
    // Font and style changes alter text metrics and the scroll bar extent, so the items are placed
    // again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrange();
    ItemListBase::changeEvent(event);
}

void StandardItemList::hideEvent(QHideEvent *)
{
    // No drag scrolling continues while the list is hidden.
    m_dragScroll->stop();
}

// --- mouse and keys

void StandardItemList::mousePressEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A left press records the item and the press point for the drag threshold, and makes the
        // item hot at once.
        if (OnBeforeMouseDown)
            OnBeforeMouseDown(this, client.x(), client.y());
        setFocus(Qt::MouseFocusReason);
        ItemListItem *item = GetItemAt(client.x(), client.y());
        m_pressed = item;
        m_dragSuppressed = false;
        if (item)
            m_pressPoint = client;
        setHot(item);
        updateItem(item);
    } else if (event->button() == Qt::RightButton) {
        // Right button: the pressed state ends (a running drag was already cancelled by the drag itself).
        ItemListItem *pressed = m_pressed;
        m_pressed = nullptr;
        m_dragSuppressed = false;
        updateItem(pressed);
    }
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), client.x(), client.y());
}

void StandardItemList::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    // A drag starts when the left button stays down on a pressed item and ListLayout's threshold
    // is passed. The pressed item is cleared so the release will not click it.
    if (m_pressed && event->buttons().testFlag(Qt::LeftButton) && !m_dragSuppressed && !Dragging() &&
        ListLayout::dragBegins(m_pressPoint.x(), m_pressPoint.y(), client.x(), client.y())) {
        ItemListItem *item = m_pressed;
        m_pressed = nullptr;
        if (m_dragEnabled) {
            BeginDrag(item);
            // The new drag is moved at once, so the cursor and target match the current position.
            if (m_drag)
                m_drag->moveTo(event->globalPosition().toPoint(),
                               event->modifiers().testFlag(Qt::ControlModifier));
        } else {
            // With dragging disabled, the gesture is suppressed until the next press and the
            // release will not click.
            m_dragSuppressed = true;
        }
        updateItem(item);
    }
    if (!Dragging())
        updateHotAt(client);
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), client.x(), client.y());
}

void StandardItemList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint client = toClient(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // The pressed item is clicked wherever the button is released. It is selected, clicked and
        // scrolled into view, with guards because handlers may delete the list or the item.
        ItemListItem *item = m_dragSuppressed ? nullptr : m_pressed;
        m_pressed = nullptr;
        m_dragSuppressed = false;
        if (item) {
            QPointer<StandardItemList> self(this);
            selectItem(item);
            ButtonClick(item);
            if (self && m_items.IndexOf(item) >= 0)
                MakeVisible(item);
            if (!self)
                return;
        }
        update();
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), client.x(), client.y());
}

void StandardItemList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // In double-click mode this executes the hot item. Otherwise the second click is handled as
    // another press.
    if (event->button() == Qt::LeftButton && m_useDblClick && m_hot) {
        ExecuteItem(m_hot);
        if (OnDblClick)
            OnDblClick(this);
        return;
    }
    mousePressEvent(event);
}

void StandardItemList::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown)
        OnKeyDown(this, event->key(), event->modifiers());
    const int key = event->key();
    const bool navigation = key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                            key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right ||
                            key == Qt::Key_Up || key == Qt::Key_Down;
    if (navigation) {
        event->accept();
        // Navigation keys are always accepted, but they act only when selections are sunk, no
        // caption is being edited and the list has items.
        if (!m_sunkSelected || IsEditing() || m_items.Count() == 0)
            return;
        const int count = m_items.Count();
        const int current = ItemIndex();
        // The page size is the number of first-item pitches in the client height: 200 / 70 gives
        // 2.
        const int page = std::max(1, ClientHeight() / std::max(Pitch(m_items.Item(0)), 1));
        int next = current;
        switch (key) {
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count - 1;
            break;
        case Qt::Key_PageUp:
            next = current - page;
            break;
        case Qt::Key_PageDown:
            // PageDown with no selection lands on the last item of the first page, page - 1. Right
            // and Down fall to the default, the next item.
            next = current < 0 ? page - 1 : current + page;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            next = current - 1;
            break;
        default:
            next = current + 1;
            break;
        }
        // The clamp keeps the index in range: Up with no selection gives -2, which becomes 0. Down
        // at the last of 5 items stays at 4 and does nothing.
        next = std::clamp(next, 0, count - 1);
        if (next == current)
            return;
        // A selection changed by the keyboard runs the click for the new item.
        ItemListItem *item = m_items.Item(next);
        QPointer<StandardItemList> self(this);
        selectItem(item);
        ButtonClick(item);
        if (self && m_items.IndexOf(item) >= 0) {
            updateItem(item);
            MakeVisible(item);
        }
        return;
    }
    // F2 edits the selected caption; other keys go to the base class.
    if (key == Qt::Key_F2 && m_selected) {
        EditCaption(m_selected);
        return;
    }
    ItemListBase::keyPressEvent(event);
}

void StandardItemList::contextMenuEvent(QContextMenuEvent *event)
{
    // The hot item, possibly null, is the item the popup refers to.
    QMenu *menu = doPopupMenu(m_hot, m_popupMenu.data());
    if (menu)
        menu->popup(event->globalPos());
}

void StandardItemList::leaveEvent(QEvent *)
{
    // A press or a drag keeps the hot item after the pointer leaves.
    if (!m_pressed && !Dragging())
        setHot(nullptr);
}

// --- caption editing

void StandardItemList::EditCaption(ItemListItem *item)
{
    // Read-only lists and items not in this list are ignored, and OnEditing can veto the edit.
    if (!item || m_readOnly || m_items.IndexOf(item) < 0)
        return;
    bool allow = true;
    if (OnEditing)
        OnEditing(this, item, allow);
    if (!allow)
        return;
    // One editor is created on first use and reused. This list filters its events to catch Enter,
    // Escape and focus loss.
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->installEventFilter(this);
    }
    m_editing = item;
    ListLayout::EditorInput input;
    input.smallIcons = m_viewStyle == vsSmallIcon;
    input.label = toLayout(item->m_label);
    input.clientWidth = ClientWidth();
    input.clientHeight = ClientHeight();
    input.fontHeight = fontMetrics().height();
    input.lines = item->m_lines;
    // The editor rectangle comes from ListLayout in client coordinates and is moved to widget
    // coordinates.
    m_editor->setGeometry(toWidget(toQt(ListLayout::captionEditorRect(input))));
    m_editor->setText(qtText(item->m_caption));
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool StandardItemList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor || !m_editing)
        return ItemListBase::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter and Return accept and Escape cancels; losing focus also accepts.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            EndEditing(key != Qt::Key_Escape);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        EndEditing(true);
    }
    return ItemListBase::eventFilter(watched, event);
}

bool StandardItemList::IsEditing() const
{
    return m_editing != nullptr;
}

void StandardItemList::EndEditing(bool accept)
{
    if (!m_editing)
        return;
    ItemListItem *item = m_editing;
    // Cleared first: hiding the editor can send FocusOut, and the filter then finds no edit and
    // does not end it again.
    m_editing = nullptr;
    const bool hadFocus = m_editor->hasFocus();
    const QString text = m_editor->text();
    m_editor->hide();
    // Focus returns to the list only if the editor had it.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (!accept)
        return;
    AnsiString caption = ansiText(text);
    // OnEdited receives the caption by reference and may change it. It is applied only if the
    // handler left the item in the list.
    if (OnEdited)
        OnEdited(this, item, caption);
    if (m_items.IndexOf(item) >= 0)
        item->setCaption(caption);
}

// --- drag and drop

void StandardItemList::BeginDrag(ItemListItem *item)
{
    // Ignored for a null item, disabled dragging, a running drag or an item of another list.
    if (!item || !m_dragEnabled || Dragging() || m_items.IndexOf(item) < 0)
        return;
    m_pressed = nullptr;
    auto *drag = new ItemDrag(this, item);
    try {
        drag->start();
    } catch (...) {
        delete drag;
        update();
        throw;
    }
    m_drag = drag;
    update();
}

bool StandardItemList::Dragging() const
{
    // A finished drag still held in m_drag does not count as dragging.
    return m_drag && m_drag->active();
}

void StandardItemList::CancelDrag()
{
    if (m_drag)
        m_drag->finish();
    m_drag = nullptr;
}

std::string StandardItemList::DragCursorName() const
{
    return m_drag ? m_drag->cursorName() : std::string();
}

bool StandardItemList::acceptsDragFrom(const StandardItemList *source) const
{
    // A list always accepts its own items; items from another list only when this list has
    // dragging enabled.
    return source == this || m_dragEnabled;
}

void StandardItemList::dragOver(const QPoint &client)
{
    // The point is kept for the auto-scroll timer, which works without pointer events.
    m_dragPoint = client;
    const int position =
        ListLayout::dropPosition(column(), ClientWidth(), ClientHeight(), client.x(), client.y());
    if (position != m_dropPosition) {
        m_dropPosition = position;
        update();
    }
    // The scroll timer runs while the pointer is in a scroll zone and stops outside it.
    if (ListLayout::dragScrollDirection(column(), client.y(), ClientHeight()) != 0) {
        if (!m_dragScroll->isActive())
            m_dragScroll->start();
    } else {
        m_dragScroll->stop();
    }
}

void StandardItemList::dragLeave()
{
    m_dragScroll->stop();
    setHot(nullptr);
    if (m_dropPosition != -1) {
        m_dropPosition = -1;
        update();
    }
}

void StandardItemList::dragScrollTick()
{
    // Each tick scrolls one step in the zone's direction, or stops the timer when the pointer left
    // the zone.
    const int direction = ListLayout::dragScrollDirection(column(), m_dragPoint.y(), ClientHeight());
    if (direction < 0)
        ScrollUp();
    else if (direction > 0)
        ScrollDown();
    else
        m_dragScroll->stop();
    // Items moved under the pointer, so the drop position is computed again.
    if (m_dropPosition >= 0 || direction != 0) {
        m_dropPosition = ListLayout::dropPosition(column(), ClientWidth(), ClientHeight(), m_dragPoint.x(),
                                                  m_dragPoint.y());
        update();
    }
}

ItemListItem *StandardItemList::dropItem(StandardItemList *source, ItemListItem *item, int position,
                                           bool copy)
{
    // An item that is no longer in its source list is not dropped.
    if (source->m_items.IndexOf(item) < 0)
        return nullptr;
    // The new item carries everything of the dragged one before anyone hears of its insertion.
    auto copyOf = std::unique_ptr<ItemListItem>(new ItemListItem(this));
    ItemListItem *added = copyOf.get();
    added->m_caption = item->m_caption;
    added->Data = item->Data;
    added->m_imageIndex = item->m_imageIndex;
    added->m_hotIndex = item->m_hotIndex;
    added->m_selectedIndex = item->m_selectedIndex;
    added->OverlayIndex = item->OverlayIndex;
    added->StateIndex = item->StateIndex;
    added->SubItems = item->SubItems;
    added->Command = item->Command;
    added->Parameters = item->Parameters;
    added->OnClick = item->OnClick;
    // The position is clamped to the current item count.
    m_items.m_items.insert(m_items.m_items.begin() + std::clamp(position, 0, m_items.Count()),
                           std::move(copyOf));
    itemInserted(added);
    // A move deletes the original by looking up its current index, which is still correct when the
    // copy went into the same list before it.
    if (!copy)
        source->m_items.Delete(source->m_items.IndexOf(item));
    // Both lists are re-laid out, and the new item is scrolled into view.
    source->arrange();
    arrange();
    MakeVisible(added);
    return added;
}
