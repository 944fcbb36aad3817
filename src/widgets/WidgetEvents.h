#pragma once

// Handlers that the group bar and its item lists both offer.

#include <QMenu>
#include <Qt>
#include <functional>

class ItemList;
class ItemListItem;

// The mouse on a control; the handlers get the control and the point in its client coordinates.
template <typename Control> struct MouseHandlers {
    std::function<void(Control *control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                       int y)>
        onMousePressed;
    std::function<void(Control *control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                       int y)>
        onMouseReleased;
    std::function<void(Control *control, Qt::KeyboardModifiers modifiers, int x, int y)> onMouseMoved;
    std::function<void(Control *control)> onDoubleClicked;
};

// What happens to the items of a list. A group bar hears them from all its lists: after the list's own
// handler, or before it for onExecuteItem, and onContextMenu of the bar decides in the list's place.
struct ItemHandlers {
    // The user clicked an item (it is the selected one by then).
    std::function<void(ItemList *list, ItemListItem *item)> onItemClicked;
    // An item is about to run its command; processed = true keeps it from running.
    std::function<void(ItemList *list, ItemListItem *item, bool &processed)> onExecuteItem;
    std::function<void(ItemList *list, ItemListItem *item)> onHotItemChanged;
    // The context menu for an item (none over empty space), starting from the list's own menu.
    std::function<void(ItemList *list, ItemListItem *item, QMenu *&menu)> onContextMenu;
};
