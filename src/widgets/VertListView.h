#pragma once

// The vertical item list: items one under another in a single column over a painted background, a hot item
// under the mouse, a pushed look while pressed, arrow buttons that scroll a whole item at a time, and items
// dragged to another place or into another such list.

#include "base/AnsiText.h"
#include "widgets/ImageList.h"
#include "widgets/ListLayout.h"
#include "widgets/WidgetTypes.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class QTimer;
class StandardItemList;

namespace Platform {
class Shell;
}

// One item of a list: caption and icon, plus what the drag carries along.
class ItemListItem
{
public:
    ItemListItem(const ItemListItem &) = delete;
    ItemListItem &operator=(const ItemListItem &) = delete;

    // The caption in the ANSI code page; a change shows at once.
    AnsiString Caption() const { return m_caption; }
    void setCaption(const AnsiString &caption);
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    int HotIndex() const { return m_hotIndex; } // image while hot, -1: none
    void setHotIndex(int index);
    int SelectedIndex() const { return m_selectedIndex; } // image while focused, -1: none
    void setSelectedIndex(int index);
    int OverlayIndex = -1;
    int StateIndex = -1;
    void *Data = nullptr;
    std::vector<AnsiString> SubItems;
    // Run through the shell with its parameters when the item is executed.
    AnsiString Command;
    AnsiString Parameters;
    // The item's own click notification, raised before the list's OnButtonClick.
    std::function<void(ItemListItem *Item)> OnClick;

    int Index() const;
    bool Selected() const;
    void setSelected(bool selected);
    bool Focused() const { return Selected(); }
    StandardItemList *ListView() const { return m_owner; }
    void MakeVisible();
    void EditCaption();

    // Where the list placed it, in the list's client coordinates.
    QRect DisplayRect() const { return m_bounds; }
    QRect IconRect() const { return m_icon; }
    QRect LabelRect() const { return m_label; }

private:
    friend class ItemListItems;
    friend class StandardItemList;
    explicit ItemListItem(StandardItemList *owner) : m_owner(owner) {}

    StandardItemList *m_owner;
    AnsiString m_caption;
    int m_imageIndex = -1;
    int m_hotIndex = -1;
    int m_selectedIndex = -1;
    QRect m_bounds;
    QRect m_icon;
    QRect m_label;
    int m_lines = 1;
};

// The items of a list, addressed by index from 0.
class ItemListItems
{
public:
    explicit ItemListItems(StandardItemList *owner) : m_owner(owner) {}

    ItemListItem *Add();
    ItemListItem *Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    // Raises "列表索引越界 (%d)" for an index outside the items.
    ItemListItem *Item(int index) const;
    ItemListItem *operator[](int index) const { return Item(index); }
    int IndexOf(const ItemListItem *item) const;
    // Changes inside an update are arranged once, at its end.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class StandardItemList;
    StandardItemList *m_owner;
    std::vector<std::unique_ptr<ItemListItem>> m_items;
};

// The look properties that a list in a group bar can take from the bar.
enum class ListLook {
    BackGround,
    BackGroundMode,
    DragEnabled,
    DragPlaceColor,
    GradientBeginColor,
    GradientEndColor,
    HighlightColor,
    HighlightFontColor,
    HighlightSelection,
    SelectionType,
    SunkSelected,
    UseDblClick,
    WrapLineCount,
};

// A list control with a painted background: plain colour, gradient or bitmap.
class ItemListBase : public QWidget
{
    Q_OBJECT
public:
    explicit ItemListBase(QWidget *parent = nullptr);

    QPixmap BackGround() const { return m_backGround; }
    void setBackGround(const QPixmap &bitmap);
    TBackGroundMode BackGroundMode() const { return m_backGroundMode; }
    void setBackGroundMode(TBackGroundMode mode);
    QColor GradientBeginColor() const { return m_gradientBegin; }
    void setGradientBeginColor(const QColor &color);
    QColor GradientEndColor() const { return m_gradientEnd; }
    void setGradientEndColor(const QColor &color);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop);
    // Background colour and text colour.
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);

    // The area inside the border, where items live; client coordinates start at its top-left corner.
    QRect clientRect() const;
    int ClientWidth() const { return clientRect().width(); }
    int ClientHeight() const { return clientRect().height(); }

protected:
    // A look property changed through its setter.
    virtual void lookChanged(ListLook property);
    virtual void bordersChanged() {}
    // Paints the background of `area` (client coordinates) of a client of the given size.
    void paintBackground(QPainter &painter, const QRect &area) const;
    void paintBorder(QPainter &painter) const;

private:
    QPixmap m_backGround;
    TBackGroundMode m_backGroundMode = bkmNone;
    QColor m_gradientBegin = QColor(0, 0, 255);
    QColor m_gradientEnd = QColor(0, 0, 0);
    TBorderStyle m_borderStyle = bsSingle;
    bool m_tabStop = false;
    QColor m_color = SystemColors::window();
    QColor m_fontColor = SystemColors::btnText();
};

// A square arrow button of the list that scrolls it a step when pressed and every 200 ms while held.
class ScrollButton : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Up, Down };
    ScrollButton(Direction direction, QWidget *parent);

    Direction direction() const { return m_direction; }
    bool isDown() const { return m_down; } // shown pressed
    // One step; raised at the press and at every repeat.
    std::function<void()> OnClick;
    // The 200 ms repeat: another step while the button is held with the pointer over it.
    void repeatTick();
    static constexpr int kRepeatInterval = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Direction m_direction;
    QTimer *m_repeat;
    bool m_held = false;
    bool m_down = false;
};

class ItemDrag;

// The column of items with hot tracking, pushed look, scroll buttons, drag and drop and click semantics.
class StandardItemList : public ItemListBase
{
    Q_OBJECT
public:
    explicit StandardItemList(QWidget *parent = nullptr);
    ~StandardItemList() override;

    ItemListItems &Items() { return m_items; }
    const ItemListItems &Items() const { return m_items; }

    // vsIcon or vsSmallIcon; other styles raise "Invalid view style".
    TViewStyle ViewStyle() const { return m_viewStyle; }
    void setViewStyle(TViewStyle style);
    // Vertical gap between items; values below 5 become 5.
    int ItemSpace() const { return m_itemSpace; }
    void setItemSpace(int itemSpace);
    TSelectionType SelectionType() const { return m_selectionType; }
    void setSelectionType(TSelectionType type);
    bool HighlightSelection() const { return m_highlightSelection; }
    void setHighlightSelection(bool on);
    QColor HighlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    QColor HighlightFontColor() const { return m_highlightFontColor; }
    void setHighlightFontColor(const QColor &color);
    bool SunkSelected() const { return m_sunkSelected; }
    void setSunkSelected(bool on);
    bool UseDblClick() const { return m_useDblClick; }
    void setUseDblClick(bool on);
    // Caption lines with large icons; below 1 raises "Invalid property value".
    int WrapLineCount() const { return m_wrapLineCount; }
    void setWrapLineCount(int count);
    bool DragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool on);
    QColor DragPlaceColor() const { return m_dragPlaceColor; }
    void setDragPlaceColor(const QColor &color);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    ImageList *LargeImages() const { return m_largeImages; }
    void setLargeImages(ImageList *images);
    ImageList *SmallImages() const { return m_smallImages; }
    void setSmallImages(ImageList *images);
    QMenu *PopupMenu() const;
    void setPopupMenu(QMenu *menu);
    // The shell that runs an item's command; without one, commands are not run.
    void setShell(Platform::Shell *shell) { m_shell = shell; }

    ItemListItem *HotItem() const { return m_hot; }
    ItemListItem *SelectedItem() const { return m_selected; }
    ItemListItem *GetSelectedItem() const { return m_selected; }
    ItemListItem *Selected() const { return m_selected; }
    // Selecting from code runs no click.
    void setSelected(ItemListItem *item);
    // Index of the selected item, -1 when none.
    int ItemIndex() const;
    void setItemIndex(int index);

    // The item whose bounds hold a client point.
    ItemListItem *GetItemAt(int x, int y) const;
    QPoint ScrollOrigin() const { return QPoint(0, m_scrollY); }
    int TopMargin() const { return ListLayout::topMargin(m_itemSpace); }
    int Pitch(const ItemListItem *item) const;

    // One step of the arrow buttons.
    void ScrollUp();
    void ScrollDown();
    void MakeVisible(ItemListItem *item);
    ScrollButton *UpButton() const { return m_upButton; }
    ScrollButton *DownButton() const { return m_downButton; }
    // The arrow buttons are squares of the vertical scroll bar's width.
    int ScrollButtonSize() const;

    // Runs the click of an item: execute it (unless UseDblClick), its own notification, then OnButtonClick.
    void ButtonClick(ItemListItem *item);
    // Asks OnExecuteItem, then opens the item's command through the shell.
    void ExecuteItem(ItemListItem *item);

    // Caption editing in place.
    void EditCaption(ItemListItem *item);
    bool IsEditing() const;
    QLineEdit *CaptionEditor() const { return m_editor; }
    void EndEditing(bool accept);

    // Drag state. Raises "Error loading cursor" when a cursor resource is missing; the drag is then
    // cancelled.
    void BeginDrag(ItemListItem *item);
    bool Dragging() const;
    void CancelDrag();
    // The cursor resource the running drag shows ("" when none).
    std::string DragCursorName() const;
    // While this list is the target of a drag: the drop position (-1: none).
    int DropPosition() const { return m_dropPosition; }

    // The 10 ms hot-item poll and the 200 ms drag scroll, called by their timers.
    void hotPollTick();
    void dragScrollTick();
    bool hotPollRunning() const;
    static constexpr int kHotPollInterval = 10;
    static constexpr int kDragScrollInterval = 200;

    // Events.
    std::function<void(QObject *Sender, ItemListItem *Item)> OnButtonClick;
    std::function<void(QObject *Sender, ItemListItem *Item, bool &Processed)> OnExecuteItem;
    std::function<void(QObject *Sender, ItemListItem *Item)> OnHotTrackItem;
    std::function<void(QObject *Sender, ItemListItem *Item, QMenu *&PopupMenu)> OnPopupMenu;
    std::function<void(QObject *Sender, int X, int Y)> OnBeforeMouseDown;
    TNotifyEvent OnBeforeScroll;
    TNotifyEvent OnAfterScroll;
    std::function<void(QObject *Sender, ItemListItem *Item, bool Selected)> OnSelectItem;
    std::function<void(QObject *Sender, ItemListItem *Item)> OnInsert;
    std::function<void(QObject *Sender, ItemListItem *Item)> OnDeletion;
    std::function<void(QObject *Sender, ItemListItem *Item, bool &AllowEdit)> OnEditing;
    std::function<void(QObject *Sender, ItemListItem *Item, AnsiString &S)> OnEdited;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;
    std::function<void(QObject *Sender, int Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

protected:
    // The bounds height of an item as this control measures it (icon and caption lines).
    virtual int itemHeight(const ItemListItem &item) const;
    // The distance from an item's bounds top to its position point.
    virtual int itemOffset() const { return 0; }

    // Event raising, overridden by the lists of a group bar to involve the bar.
    virtual void doButtonClick(ItemListItem *item);
    virtual void doHotTrackItem(ItemListItem *item);
    virtual bool doExecuteItem(ItemListItem *item);
    virtual QMenu *doPopupMenu(ItemListItem *item, QMenu *menu);
    virtual void selectionChanged(ItemListItem *item) {}

    void lookChanged(ListLook property) override;
    void bordersChanged() override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ItemListItems;
    friend class ItemListItem;
    friend class ItemDrag;

    // Re-runs the arrangement: every item's place, then the scroll buttons.
    void arrange();
    void itemInserted(ItemListItem *item);
    void itemDeleting(ItemListItem *item);
    void itemChanged(ItemListItem *item);
    void placeItem(ItemListItem &item, int top) const;
    int labelLines(const ItemListItem &item) const;
    QSize imageSize() const;
    ImageList *currentImages() const;
    ListLayout::Column column() const;
    void updateScrollButtons();
    void scrollBy(int step);
    void setHot(ItemListItem *item);
    void updateHotAt(const QPoint &client);
    void selectItem(ItemListItem *item);
    QPoint toClient(const QPoint &widgetPoint) const;
    QRect toWidget(const QRect &clientRect) const;
    void updateItem(const ItemListItem *item);
    QRect frameRectOf(const ItemListItem &item) const;

    void paintItem(QPainter &painter, const ItemListItem &item) const;
    void paintFrame(QPainter &painter, const ItemListItem &item, bool pushed) const;
    void paintDropMarker(QPainter &painter) const;

    // Drop target side of a drag.
    bool acceptsDragFrom(const StandardItemList *source) const;
    void dragOver(const QPoint &client);
    void dragLeave();
    ItemListItem *dropItem(StandardItemList *source, ItemListItem *item, int position, bool copy);

    ItemListItems m_items;
    int m_updateCount = 0;
    TViewStyle m_viewStyle = vsIcon;
    int m_itemSpace = 10;
    TSelectionType m_selectionType = stStandard;
    bool m_highlightSelection = false;
    QColor m_highlightColor = SystemColors::btnFace();
    QColor m_highlightFontColor = SystemColors::btnText();
    bool m_sunkSelected = false;
    bool m_useDblClick = false;
    int m_wrapLineCount = 1;
    bool m_dragEnabled = true;
    QColor m_dragPlaceColor = SystemColors::dkShadow3D();
    bool m_readOnly = false;
    QPointer<ImageList> m_largeImages;
    QPointer<ImageList> m_smallImages;
    QPointer<QMenu> m_popupMenu;
    Platform::Shell *m_shell = nullptr;

    int m_scrollY = 0;
    ItemListItem *m_hot = nullptr;
    ItemListItem *m_selected = nullptr;
    ItemListItem *m_pressed = nullptr;
    QPoint m_pressPoint;
    bool m_dragSuppressed = false; // a drag of a list without DragEnabled: it only cancels the click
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
