// What a click on an item runs, and the item events that the list's group bar hears too.

#include "widgets/ItemList.h"

#include "platform/Shell.h"
#include "widgets/GroupBar.h"

void ItemList::clickSelected(ItemListItem *item)
{
    QPointer<ItemList> self(this);
    selectItem(item);
    clickItem(item);
    if (self && indexOf(item) >= 0) {
        updateItem(item);
        makeVisible(item);
    }
}

void ItemList::clickItem(ItemListItem *item)
{
    if (!item)
        return;
    QPointer<ItemList> self(this);
    const auto gone = [&] { return !self || indexOf(item) < 0; };
    if (!useDoubleClick())
        executeItem(item);
    if (gone())
        return;
    if (item->onClicked)
        item->onClicked(item);
    if (gone())
        return;
    raiseItemClicked(item);
}

void ItemList::raiseItemClicked(ItemListItem *item)
{
    QPointer<ItemList> self(this);
    if (onItemClicked)
        onItemClicked(this, item);
    if (!self || indexOf(item) < 0)
        return;
    if (GroupBar *bar = groupBar(); bar && bar->onItemClicked)
        bar->onItemClicked(this, item);
}

void ItemList::executeItem(ItemListItem *item)
{
    if (item)
        raiseExecute(item);
}

bool ItemList::raiseExecute(ItemListItem *item)
{
    bool processed = false;
    // The bar is asked first; the list's own execution runs only when the bar left it.
    if (GroupBar *bar = groupBar(); bar && bar->onExecuteItem)
        bar->onExecuteItem(this, item, processed);
    if (!processed && onExecuteItem)
        onExecuteItem(this, item, processed);
    if (processed || item->command().empty() || !m_shell)
        return processed;
    // The shell takes one text: the command, then its parameters.
    AnsiString target = item->command();
    if (!item->parameters().empty())
        target += " " + item->parameters();
    m_shell->openDocument(Ansi::toUtf8(target));
    return true;
}

void ItemList::raiseHotItemChanged(ItemListItem *item)
{
    if (onHotItemChanged)
        onHotItemChanged(this, item);
    if (GroupBar *bar = groupBar(); bar && bar->onHotItemChanged)
        bar->onHotItemChanged(this, item);
}

QMenu *ItemList::raiseContextMenu(ItemListItem *item, QMenu *menu)
{
    // With a handler on the bar the bar decides, starting from the list's own menu.
    if (GroupBar *bar = groupBar(); bar && bar->onContextMenu)
        bar->onContextMenu(this, item, menu);
    else if (onContextMenu)
        onContextMenu(this, item, menu);
    return menu;
}
