#pragma once

// The vertical item list: items one under another in a single column over a painted background, a hot item
// under the mouse, a pushed look while pressed, arrow buttons and the mouse wheel scrolling a whole item at
// a time, and items dragged to another place or into another such list. In a group of a group bar the list
// follows the bar's look (see followsBar()) and the bar hears of its events too.

#include "base/AnsiText.h"
#include "widgets/ImageList.h"
#include "widgets/ItemListItem.h"
#include "widgets/ItemListLayout.h"
#include "widgets/ItemListLook.h"
#include "widgets/WidgetEvents.h"

#include <QPointer>
#include <QWidget>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GroupBar;
class ItemDrag;
class QLineEdit;
class QMenu;
class QTimer;
class ScrollButton;

namespace Platform {
class Shell;
}

class ItemList : public QWidget, public ItemListLook, public ItemHandlers, public MouseHandlers<ItemList>
{
    Q_OBJECT
public:
    explicit ItemList(QWidget *parent = nullptr);
    ~ItemList() override;

    // The items, addressed by index from 0.
    int count() const { return static_cast<int>(m_items.size()); }
    // Raises "列表索引越界 (%d)" for an index outside the items.
    ItemListItem *item(int index) const;
    int indexOf(const ItemListItem *item) const;
    ItemListItem *addItem();
    ItemListItem *insertItem(int index);
    void removeItem(int index);
    void clear();
    // Changes between these two are arranged once, at the end.
    void beginUpdate();
    void endUpdate();

    // Icon or SmallIcon; other styles raise "Invalid view style".
    ViewStyle viewStyle() const { return m_viewStyle; }
    void setViewStyle(ViewStyle style);
    // Vertical gap between items; values below 5 become 5.
    int itemSpace() const { return m_itemSpace; }
    void setItemSpace(int itemSpace);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);
    // Background colour and text colour.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QMenu *popupMenu() const;
    void setPopupMenu(QMenu *menu);
    // The shell that runs an item's command; without one, commands are not run.
    void setShell(Platform::Shell *shell) { m_shell = shell; }

    // The group bar whose group holds the list, if any. While the list follows the bar in a look property
    // it takes the bar's value; setting that property on the list to a different value ends following,
    // following again copies the bar's current value. A new list follows in every property.
    GroupBar *groupBar() const;
    bool followsBar(Property property) const;
    void setFollowsBar(Property property, bool on);

    ItemListItem *hotItem() const { return m_hot; }
    ItemListItem *selectedItem() const { return m_selected; }
    // Selecting from code runs no click.
    void setSelectedItem(ItemListItem *item);
    // Index of the selected item, -1 when none.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // The area inside the border, where items live; client coordinates start at its top-left corner.
    QRect clientRect() const;
    int clientWidth() const { return clientRect().width(); }
    int clientHeight() const { return clientRect().height(); }

    // The item under a client point: its bounds, or its whole framed row with the expanded selection.
    ItemListItem *itemAt(int x, int y) const;
    QPoint scrollOrigin() const { return QPoint(0, m_scrollY); }
    int topMargin() const { return ItemListLayout::topMargin(m_itemSpace); }
    int pitch(const ItemListItem *item) const;

    // One step of the arrow buttons.
    void scrollUp();
    void scrollDown();
    void makeVisible(ItemListItem *item);
    ScrollButton *upButton() const { return m_upButton; }
    ScrollButton *downButton() const { return m_downButton; }
    // The arrow buttons are squares of the vertical scroll bar's width.
    int scrollButtonSize() const;

    // Runs the click of an item: execute it (unless useDoubleClick()), its own notification, then
    // onItemClicked.
    void clickItem(ItemListItem *item);
    // Asks onExecuteItem, then opens the item's command through the shell.
    void executeItem(ItemListItem *item);

    // Caption editing in place.
    void editCaption(ItemListItem *item);
    bool isEditing() const { return m_editing != nullptr; }
    QLineEdit *captionEditor() const { return m_editor; }
    void endEditing(bool accept);

    // Drag state. Raises "Error loading cursor" when a cursor resource is missing; the drag is then
    // cancelled.
    void beginDrag(ItemListItem *item);
    bool isDragging() const;
    void cancelDrag();
    // The cursor resource the running drag shows ("" when none).
    std::string dragCursorName() const;
    // While this list is the target of a drag: the drop position (-1: none).
    int dropPosition() const { return m_dropPosition; }

    // The 10 ms hot-item poll and the 200 ms drag scroll, called by their timers.
    void hotPollTick();
    void dragScrollTick();
    bool isHotPollRunning() const;
    static constexpr int kHotPollInterval = 10;
    static constexpr int kDragScrollInterval = 200;

    // Events besides those of ItemHandlers and MouseHandlers.
    std::function<void(ItemList *list, int x, int y)> onBeforeMousePress;
    std::function<void(ItemList *list)> onBeforeScroll;
    std::function<void(ItemList *list)> onAfterScroll;
    std::function<void(ItemList *list, ItemListItem *item, bool selected)> onItemSelected;
    std::function<void(ItemList *list, ItemListItem *item)> onItemInserted;
    std::function<void(ItemList *list, ItemListItem *item)> onItemDeleting;
    std::function<void(ItemList *list, ItemListItem *item, bool &allowEdit)> onCaptionEditing;
    std::function<void(ItemList *list, ItemListItem *item, AnsiString &caption)> onCaptionEdited;
    std::function<void(ItemList *list, int key, Qt::KeyboardModifiers modifiers)> onKeyPressed;

protected:
    // The bounds height of an item as this control measures it (icon and caption lines).
    virtual int itemHeight(const ItemListItem &item) const;
    // The distance from an item's bounds top to its position point.
    virtual int itemOffset() const { return 0; }

    void lookChanged(Property property) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ItemListItem;
    friend class ItemDrag;
    friend class GroupBar;

    // The item collection and selection (ItemList.cpp).
    ItemListItem *insertNew(int index, std::unique_ptr<ItemListItem> item);
    void itemDeleting(ItemListItem *item);
    void itemChanged(ItemListItem *item);
    void selectItem(ItemListItem *item);
    void takeFromBar(Property property);
    void watchImages();

    // Arrangement and scrolling (ItemListArrangement.cpp, ItemListScrolling.cpp).
    void arrange();
    void placeItem(ItemListItem &item, int top) const;
    int labelLines(const ItemListItem &item) const;
    QSize imageSize() const;
    ImageList *currentImages() const;
    ItemListLayout::Column column() const;
    ItemListLayout::FrameInput frameInput(const ItemListItem &item) const;
    void updateScrollButtons();
    void scrollBy(int step);

    // Hot item and clicks (ItemListMouse.cpp, ItemListClicks.cpp).
    void setHot(ItemListItem *item);
    void updateHotAt(const QPoint &client);
    bool overScrollButton(const QPoint &client) const;
    void clickSelected(ItemListItem *item);
    void navigate(int key);
    bool raiseExecute(ItemListItem *item);
    void raiseItemClicked(ItemListItem *item);
    void raiseHotItemChanged(ItemListItem *item);
    QMenu *raiseContextMenu(ItemListItem *item, QMenu *menu);

    QPoint toClient(const QPoint &widgetPoint) const;
    QRect toWidget(const QRect &clientRect) const;
    void updateItem(const ItemListItem *item);

    // Painting (ItemListPainting.cpp).
    void paintBorder(QPainter &painter) const;
    void paintBackground(QPainter &painter, const QRect &area) const;
    void paintItem(QPainter &painter, const ItemListItem &item) const;
    void paintFrame(QPainter &painter, const ItemListItem &item, bool pushed) const;
    void paintDropMarker(QPainter &painter) const;

    // Drop target side of a drag (ItemListDrag.cpp).
    bool acceptsDragFrom(const ItemList *source) const;
    void dragOver(const QPoint &client);
    void dragLeave();
    ItemListItem *dropItem(ItemList *source, ItemListItem *item, int position, bool copy);

    std::vector<std::unique_ptr<ItemListItem>> m_items;
    int m_updateCount = 0;
    ViewStyle m_viewStyle = ViewStyle::Icon;
    int m_itemSpace = 10;
    BorderStyle m_borderStyle = BorderStyle::Single;
    bool m_tabStop = false;
    QColor m_color = SystemColors::kWindow;
    QColor m_fontColor = SystemColors::kBtnText;
    bool m_readOnly = false;
    std::vector<QMetaObject::Connection> m_imageConnections;
    QPointer<QMenu> m_popupMenu;
    Platform::Shell *m_shell = nullptr;
    std::bitset<kPropertyCount> m_followsBar;
    bool m_takingFromBar = false;

    int m_scrollY = 0;
    int m_wheelPending = 0;
    ItemListItem *m_hot = nullptr;
    ItemListItem *m_selected = nullptr;
    ItemListItem *m_pressed = nullptr;
    QPoint m_pressPoint;
    bool m_dragSuppressed = false; // a drag of a list without dragEnabled(): it only cancels the click
    ScrollButton *m_upButton;
    ScrollButton *m_downButton;
    QTimer *m_hotPoll;
    QTimer *m_dragScroll;
    QLineEdit *m_editor = nullptr;
    ItemListItem *m_editing = nullptr;
    int m_dropPosition = -1;
    QPoint m_dragPoint;
    QPointer<ItemDrag> m_drag;
};
