/*
 * Links a group bar to the item list inside each of its groups. Each list keeps one bit per
 * list-look property in m_parentFlags. While a bit is set, the bar's setter hands its new value
 * down through handDown, takeFromBar and applyTo. A value set on the list itself clears the bit
 * through lookChanged, except while m_takingFromBar marks the value as coming from the bar. The
 * lists also pass their item events on to the bar's callbacks, and when OneSelected is on, the bar
 * keeps a single selection across all lists.
 */
#include "widgets/OutBar.h"

#include "widgets/ImageList.h"

namespace {

unsigned flagBit(ListLook property)
{
    // The property's enum value chooses the bit, so every value must be smaller than the bit count
    // of unsigned.
    return 1u << static_cast<unsigned>(property);
}

// All thirteen properties, used to set every flag at construction and to copy every value when a
// group is created. A new property needs an entry here and a case in applyTo.
constexpr ListLook kAllLooks[] = {
    ListLook::BackGround,     ListLook::BackGroundMode,     ListLook::DragEnabled,
    ListLook::DragPlaceColor, ListLook::GradientBeginColor, ListLook::GradientEndColor,
    ListLook::HighlightColor, ListLook::HighlightFontColor, ListLook::HighlightSelection,
    ListLook::SelectionType,  ListLook::SunkSelected,       ListLook::UseDblClick,
    ListLook::WrapLineCount,
};

} // namespace

ItemList *GroupBarGroup::List() const
{
    // Only a direct child ItemList is found; the result is nullptr if the group has none.
    return findChild<ItemList *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---------------------------------------------------------------------------------------------------------
// The list in a group

ItemList::ItemList(QWidget *parent) : StandardItemList(parent)
{
    // A new list starts out following the bar for every property.
    m_parentFlags = 0;
    for (ListLook property : kAllLooks)
        m_parentFlags |= flagBit(property);
    setBorderStyle(bsNone);
}

GroupBar *ItemList::OutBar() const
{
    // Walks up any number of parents and returns the nearest GroupBar ancestor.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *bar = qobject_cast<GroupBar *>(w))
            return bar;
    }
    return nullptr;
}

bool ItemList::ParentFlag(ListLook property) const
{
    return (m_parentFlags & flagBit(property)) != 0;
}

void ItemList::setParentFlag(ListLook property, bool on)
{
    if (on)
        m_parentFlags |= flagBit(property);
    else
        m_parentFlags &= ~flagBit(property);
    // Clearing a flag keeps the current value; only setting it copies the bar's value at once.
    if (on)
        takeFromBar(property);
}

void ItemList::takeFromBar(ListLook property)
{
    GroupBar *bar = OutBar();
    if (!bar)
        return;
    // The mark makes lookChanged keep the flag for a value the bar itself supplies. It is reset
    // before rethrowing, so a failing setter cannot leave later changes on the list unable to
    // clear flags.
    m_takingFromBar = true;
    try {
        bar->applyTo(this, property);
    } catch (...) {
        m_takingFromBar = false;
        throw;
    }
    m_takingFromBar = false;
}

void ItemList::lookChanged(ListLook property)
{
    // A value set on the list itself ends following the bar.
    if (!m_takingFromBar)
        m_parentFlags &= ~flagBit(property);
    StandardItemList::lookChanged(property);
}

void ItemList::doButtonClick(ItemListItem *item)
{
    // The guard notices if the base handler deletes the list, and the index check notices if it
    // removes the item. In either case the bar's callback is skipped.
    QPointer<ItemList> self(this);
    StandardItemList::doButtonClick(item);
    if (!self || Items().IndexOf(item) < 0)
        return;
    if (GroupBar *bar = OutBar(); bar && bar->OnButtonClick)
        bar->OnButtonClick(this, item);
}

void ItemList::doHotTrackItem(ItemListItem *item)
{
    StandardItemList::doHotTrackItem(item);
    if (GroupBar *bar = OutBar(); bar && bar->OnHotTrackItem)
        bar->OnHotTrackItem(this, item);
}

bool ItemList::doExecuteItem(ItemListItem *item)
{
    // The bar's handler runs first; setting processed to true skips the list's own handling.
    if (GroupBar *bar = OutBar(); bar && bar->OnExecuteItem) {
        bool processed = false;
        bar->OnExecuteItem(this, item, processed);
        if (processed)
            return true;
    }
    return StandardItemList::doExecuteItem(item);
}

QMenu *ItemList::doPopupMenu(ItemListItem *item, QMenu *menu)
{
    if (GroupBar *bar = OutBar(); bar && bar->OnPopupMenu) {
        // The callback may replace the menu through its reference argument. Its result is returned
        // and the base handler is not asked.
        bar->OnPopupMenu(this, item, menu);
        return menu;
    }
    return StandardItemList::doPopupMenu(item, menu);
}

void ItemList::selectionChanged(ItemListItem *item)
{
    // A cleared selection leaves the other lists alone. A null call that follows
    // clearOtherSelections returns here, so clearing does not cascade.
    if (!item)
        return;
    if (GroupBar *bar = OutBar(); bar && bar->OneSelected())
        bar->clearOtherSelections(this);
}

// ---------------------------------------------------------------------------------------------------------
// The bar

GroupBar::GroupBar(QWidget *parent) : StandardGroupBar(parent) {}

ItemList *GroupBar::List(int groupIndex) const
{
    // The group index must be valid, because the group is dereferenced without a check.
    return Groups().Items(groupIndex)->List();
}

void GroupBar::groupCreated(GroupBarGroup *group)
{
    // The group is the list's parent, which is what lets List and lists find it.
    auto *list = new ItemList(group);
    group->fillWith(list);
    // These colours are set directly before the bar's values are copied. Setting them may clear
    // their flags via lookChanged; the loop below still copies every property whatever the flags
    // say.
    list->setColor(SystemColors::btnShadow());
    list->setFontColor(SystemColors::window());
    for (ListLook property : kAllLooks)
        list->takeFromBar(property);
    list->setLargeImages(m_largeImages);
    list->setSmallImages(m_smallImages);
    list->setShell(m_shell);
}

std::vector<ItemList *> GroupBar::lists() const
{
    std::vector<ItemList *> result;
    for (int i = 0; i < Groups().Count(); ++i) {
        // Unlike List, findChildren searches all descendants of each group.
        for (ItemList *list : Groups().Items(i)->findChildren<ItemList *>())
            result.push_back(list);
    }
    return result;
}

void GroupBar::handDown(ListLook property)
{
    for (ItemList *list : lists()) {
        // Lists that have stopped following this property keep their own value.
        if (list->ParentFlag(property))
            list->takeFromBar(property);
    }
}

void GroupBar::clearOtherSelections(ItemList *keep)
{
    for (ItemList *list : lists()) {
        if (list != keep)
            list->setSelected(nullptr);
    }
}

void GroupBar::applyTo(ItemList *list, ListLook property) const
{
    switch (property) {
    case ListLook::BackGround:
        list->setBackGround(m_backGround);
        break;
    case ListLook::BackGroundMode:
        list->setBackGroundMode(m_backGroundMode);
        break;
    case ListLook::DragEnabled:
        list->setDragEnabled(m_dragEnabled);
        break;
    case ListLook::DragPlaceColor:
        list->setDragPlaceColor(m_dragPlaceColor);
        break;
    case ListLook::GradientBeginColor:
        list->setGradientBeginColor(m_gradientBegin);
        break;
    case ListLook::GradientEndColor:
        list->setGradientEndColor(m_gradientEnd);
        break;
    case ListLook::HighlightColor:
        list->setHighlightColor(m_highlightColor);
        break;
    case ListLook::HighlightFontColor:
        list->setHighlightFontColor(m_highlightFontColor);
        break;
    case ListLook::HighlightSelection:
        list->setHighlightSelection(m_highlightSelection);
        break;
    case ListLook::SelectionType:
        list->setSelectionType(m_selectionType);
        break;
    case ListLook::SunkSelected:
        list->setSunkSelected(m_sunkSelected);
        break;
    case ListLook::UseDblClick:
        list->setUseDblClick(m_useDblClick);
        break;
    case ListLook::WrapLineCount:
        list->setWrapLineCount(m_wrapLineCount);
        break;
    }
}

void GroupBar::setBackGround(const QPixmap &bitmap)
{
    m_backGround = bitmap;
    handDown(ListLook::BackGround);
}

void GroupBar::setBackGroundMode(TBackGroundMode mode)
{
    m_backGroundMode = mode;
    handDown(ListLook::BackGroundMode);
}

void GroupBar::setDragEnabled(bool on)
{
    m_dragEnabled = on;
    handDown(ListLook::DragEnabled);
}

void GroupBar::setDragPlaceColor(const QColor &color)
{
    m_dragPlaceColor = color;
    handDown(ListLook::DragPlaceColor);
}

void GroupBar::setGradientBeginColor(const QColor &color)
{
    m_gradientBegin = color;
    handDown(ListLook::GradientBeginColor);
}

void GroupBar::setGradientEndColor(const QColor &color)
{
    m_gradientEnd = color;
    handDown(ListLook::GradientEndColor);
}

void GroupBar::setHighlightColor(const QColor &color)
{
    m_highlightColor = color;
    handDown(ListLook::HighlightColor);
}

void GroupBar::setHighlightFontColor(const QColor &color)
{
    m_highlightFontColor = color;
    handDown(ListLook::HighlightFontColor);
}

void GroupBar::setHighlightSelection(bool on)
{
    m_highlightSelection = on;
    handDown(ListLook::HighlightSelection);
}

void GroupBar::setSelectionType(TSelectionType type)
{
    m_selectionType = type;
    handDown(ListLook::SelectionType);
}

void GroupBar::setSunkSelected(bool on)
{
    m_sunkSelected = on;
    handDown(ListLook::SunkSelected);
}

void GroupBar::setUseDblClick(bool on)
{
    m_useDblClick = on;
    handDown(ListLook::UseDblClick);
}

void GroupBar::setWrapLineCount(int count)
{
    // The count is checked before it is stored or handed to any list.
    ListLayout::checkWrapLineCount(count);
    m_wrapLineCount = count;
    handDown(ListLook::WrapLineCount);
}

void GroupBar::setLargeImages(ImageList *images)
{
    // Image lists and the shell have no flags and go to every list unconditionally.
    m_largeImages = images;
    for (ItemList *list : lists())
        list->setLargeImages(images);
}

void GroupBar::setSmallImages(ImageList *images)
{
    m_smallImages = images;
    for (ItemList *list : lists())
        list->setSmallImages(images);
}

void GroupBar::setShell(Platform::Shell *shell)
{
    m_shell = shell;
    for (ItemList *list : lists())
        list->setShell(shell);
}
