/*
 * Owns the list's items as unique_ptrs and keeps raw pointers to the hot, selected, pressed and
 * editing items. itemDeleting clears those pointers before an item is erased. Changes to items or
 * to properties that affect layout end in arrange. beginUpdate and endUpdate nest, and the
 * outermost endUpdate arranges once. Look properties can follow the enclosing GroupBar: a bitset
 * records which ones do, takeFromBar copies them while a flag is set, and lookChanged stops
 * following for any value set on the list directly.
 */
#include "widgets/ItemList.h"

#include "base/AppError.h"
#include "widgets/GroupBar.h"
#include "widgets/ItemDrag.h"
#include "widgets/ScrollButton.h"

#include <QMenu>
#include <QTimer>
#include <algorithm>

ItemList::ItemList(QWidget *parent)
    : QWidget(parent), m_upButton(new ScrollButton(ScrollButton::Up, this)),
      m_downButton(new ScrollButton(ScrollButton::Down, this)), m_hotPoll(new QTimer(this)),
      m_dragScroll(new QTimer(this))
{
    // By default every property follows the bar.
    m_followsBar.set();
    resize(100, 200);
    setFocusPolicy(Qt::ClickFocus);
    setContentsMargins(2, 2, 2, 2);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_upButton->hide();
    m_downButton->hide();
    m_upButton->onClicked = [this] { scrollUp(); };
    m_downButton->onClicked = [this] { scrollDown(); };
    // Entering a scroll button runs the hot poll at once rather than waiting for the next tick.
    m_upButton->onEntered = m_downButton->onEntered = [this] { hotPollTick(); };
    m_hotPoll->setInterval(kHotPollInterval);
    connect(m_hotPoll, &QTimer::timeout, this, &ItemList::hotPollTick);
    m_dragScroll->setInterval(kDragScrollInterval);
    connect(m_dragScroll, &QTimer::timeout, this, &ItemList::dragScrollTick);
}

ItemList::~ItemList()
{
    // A destroyed list ends any drag it runs.
    cancelDrag();
    m_hot = m_selected = m_pressed = m_editing = nullptr;
}

// --- the items

ItemListItem *ItemList::item(int index) const
{
    // The same out-of-bounds message as the group bar's, with the bad index.
    if (index < 0 || index >= count())
        throw AppError(formatMessage(GroupBarLayout::kListIndexOutOfBounds, index));
    return m_items[static_cast<std::size_t>(index)].get();
}

int ItemList::indexOf(const ItemListItem *item) const
{
    const auto found =
        std::find_if(m_items.begin(), m_items.end(),
                     [item](const std::unique_ptr<ItemListItem> &p) { return p.get() == item; });
    // Gives -1 for null or for an item of another list.
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

ItemListItem *ItemList::addItem()
{
    return insertItem(count());
}

ItemListItem *ItemList::insertItem(int index)
{
    return insertNew(index, std::unique_ptr<ItemListItem>(new ItemListItem(this)));
}

ItemListItem *ItemList::insertNew(int index, std::unique_ptr<ItemListItem> item)
{
    ItemListItem *raw = item.get();
    // The index is clamped. Example: -5 inserts at the front, and anything past count appends. The
    // callback runs before the items are arranged.
    m_items.insert(m_items.begin() + std::clamp(index, 0, count()), std::move(item));
    if (onItemInserted)
        onItemInserted(this, raw);
    arrange();
    return raw;
}

void ItemList::removeItem(int index)
{
    // item() throws for a bad index before anything changes. itemDeleting runs while the item
    // still exists.
    itemDeleting(item(index));
    m_items.erase(m_items.begin() + index);
    arrange();
}

void ItemList::clear()
{
    beginUpdate();
    // Items are removed from the end, inside one update bracket.
    while (count() > 0)
        removeItem(count() - 1);
    endUpdate();
}

void ItemList::beginUpdate()
{
    ++m_updateCount;
}

void ItemList::endUpdate()
{
    // An extra endUpdate at zero is ignored.
    if (m_updateCount > 0 && --m_updateCount == 0)
        arrange();
}

void ItemList::itemDeleting(ItemListItem *item)
{
    if (onItemDeleting)
        onItemDeleting(this, item);
    // The item's callback runs first. Then a drag of it is cancelled, its editing is dropped
    // without saving, and any hot, pressed or selected reference is cleared. A selected item is
    // also reported as deselected.
    if (m_drag && m_drag->item() == item)
        cancelDrag();
    if (m_editing == item)
        endEditing(false);
    if (m_hot == item) {
        m_hot = nullptr;
        m_hotPoll->stop();
    }
    if (m_pressed == item)
        m_pressed = nullptr;
    if (m_selected == item) {
        m_selected = nullptr;
        if (onItemSelected)
            onItemSelected(this, item, false);
    }
}

void ItemList::itemChanged(ItemListItem *)
{
    arrange();
}

// --- properties

void ItemList::setViewStyle(ViewStyle style)
{
    // Only the two icon styles are accepted. Any other style throws, even before it is compared
    // with the current one.
    if (style != ViewStyle::Icon && style != ViewStyle::SmallIcon)
        throw AppError(ItemListLayout::kInvalidViewStyle);
    if (style == m_viewStyle)
        return;
    m_viewStyle = style;
    arrange();
}

void ItemList::setItemSpace(int itemSpace)
{
    // Normalizing happens before the comparison, so values that normalize to the same space do not
    // re-arrange.
    itemSpace = ItemListLayout::normalizedItemSpace(itemSpace);
    if (itemSpace == m_itemSpace)
        return;
    m_itemSpace = itemSpace;
    arrange();
}

void ItemList::setBorderStyle(BorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    // A single border reserves two pixels on each side.
    const int edge = style == BorderStyle::Single ? 2 : 0;
    setContentsMargins(edge, edge, edge, edge);
    arrange();
}

void ItemList::setTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    // With a tab stop the list takes strong focus; without one it takes focus only by click.
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ItemList::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ItemList::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void ItemList::watchImages()
{
    // The old connections are dropped so that a replaced image list stops triggering arrange. Both
    // changed and destroyed re-arrange.
    for (const QMetaObject::Connection &connection : m_imageConnections)
        disconnect(connection);
    m_imageConnections.clear();
    for (ImageList *images : {largeImages(), smallImages()}) {
        if (!images)
            continue;
        m_imageConnections.push_back(connect(images, &ImageList::changed, this, [this] { arrange(); }));
        m_imageConnections.push_back(connect(images, &QObject::destroyed, this, [this] { arrange(); }));
    }
    arrange();
}

QMenu *ItemList::popupMenu() const
{
    return m_popupMenu.data();
}

void ItemList::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

// --- following the group bar

GroupBar *ItemList::groupBar() const
{
    // Searches all ancestors for the nearest GroupBar, not only the parent. Returns null if there
    // is none.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *bar = qobject_cast<GroupBar *>(w))
            return bar;
    }
    return nullptr;
}

bool ItemList::followsBar(Property property) const
{
    return m_followsBar.test(static_cast<std::size_t>(property));
}

void ItemList::setFollowsBar(Property property, bool on)
{
    m_followsBar.set(static_cast<std::size_t>(property), on);
    // Turning following on copies the bar's value at once.
    if (on)
        takeFromBar(property);
}

void ItemList::takeFromBar(Property property)
{
    GroupBar *bar = groupBar();
    if (!bar)
        return;
    // The flag stops lookChanged from clearing the follow bit during the copy. It is reset on an
    // exception too, before the exception is rethrown.
    m_takingFromBar = true;
    try {
        copyLook(*bar, property);
    } catch (...) {
        m_takingFromBar = false;
        throw;
    }
    m_takingFromBar = false;
}

void ItemList::lookChanged(Property property)
{
    // A value set on the list itself ends following the bar.
    if (!m_takingFromBar)
        m_followsBar.reset(static_cast<std::size_t>(property));
    // Image lists are watched again, a wrap line count re-arranges, and every change repaints.
    if (property == Property::LargeImages || property == Property::SmallImages)
        watchImages();
    else if (property == Property::WrapLineCount)
        arrange();
    update();
}

// --- selection

void ItemList::setSelectedItem(ItemListItem *item)
{
    selectItem(item);
}

int ItemList::selectedIndex() const
{
    return m_selected ? indexOf(m_selected) : -1;
}

void ItemList::setSelectedIndex(int index)
{
    // An index outside the list deselects instead of throwing.
    selectItem(index >= 0 && index < count() ? item(index) : nullptr);
}

void ItemList::selectItem(ItemListItem *item)
{
    if (item == m_selected)
        return;
    ItemListItem *old = m_selected;
    m_selected = item;
    updateItem(old);
    updateItem(item);
    // The old item is reported deselected before the new one is reported selected.
    if (old && onItemSelected)
        onItemSelected(this, old, false);
    if (item && onItemSelected)
        onItemSelected(this, item, true);
    // With oneSelected(), selecting here clears the other lists of the bar.
    if (GroupBar *bar = item ? groupBar() : nullptr; bar && bar->oneSelected())
        bar->clearOtherSelections(this);
}
