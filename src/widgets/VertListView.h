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
class TDCVertListView;

namespace Platform {
class Shell;
}

// One item of a list: caption and icon, plus what the drag carries along.
class TDCVertListItem
{
public:
    TDCVertListItem(const TDCVertListItem &) = delete;
    TDCVertListItem &operator=(const TDCVertListItem &) = delete;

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
    std::function<void(TDCVertListItem *Item)> OnClick;

    int Index() const;
    bool Selected() const;
    void setSelected(bool selected);
    bool Focused() const { return Selected(); }
    TDCVertListView *ListView() const { return m_owner; }
    void MakeVisible();
    void EditCaption();

    // Where the list placed it, in the list's client coordinates.
    QRect DisplayRect() const { return m_bounds; }
    QRect IconRect() const { return m_icon; }
    QRect LabelRect() const { return m_label; }

private:
    friend class TDCVertListItems;
    friend class TDCVertListView;
    explicit TDCVertListItem(TDCVertListView *owner) : m_owner(owner) {}

    TDCVertListView *m_owner;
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
class TDCVertListItems
{
public:
    explicit TDCVertListItems(TDCVertListView *owner) : m_owner(owner) {}

    TDCVertListItem *Add();
    TDCVertListItem *Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    // Raises "列表索引越界 (%d)" for an index outside the items.
    TDCVertListItem *Item(int index) const;
    TDCVertListItem *operator[](int index) const { return Item(index); }
    int IndexOf(const TDCVertListItem *item) const;
    // Changes inside an update are arranged once, at its end.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TDCVertListView;
    TDCVertListView *m_owner;
    std::vector<std::unique_ptr<TDCVertListItem>> m_items;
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
class TCustomDCListViewEx : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomDCListViewEx(QWidget *parent = nullptr);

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
class TDCScrollButton : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Up, Down };
    TDCScrollButton(Direction direction, QWidget *parent);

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
class TDCVertListView : public TCustomDCListViewEx
{
    Q_OBJECT
public:
    explicit TDCVertListView(QWidget *parent = nullptr);
    ~TDCVertListView() override;

    TDCVertListItems &Items() { return m_items; }
    const TDCVertListItems &Items() const { return m_items; }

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
    TImageList *LargeImages() const { return m_largeImages; }
    void setLargeImages(TImageList *images);
    TImageList *SmallImages() const { return m_smallImages; }
    void setSmallImages(TImageList *images);
    QMenu *PopupMenu() const;
    void setPopupMenu(QMenu *menu);
    // The shell that runs an item's command; without one, commands are not run.
    void setShell(Platform::Shell *shell) { m_shell = shell; }

    TDCVertListItem *HotItem() const { return m_hot; }
    TDCVertListItem *SelectedItem() const { return m_selected; }
    TDCVertListItem *GetSelectedItem() const { return m_selected; }
    TDCVertListItem *Selected() const { return m_selected; }
    // Selecting from code runs no click.
    void setSelected(TDCVertListItem *item);
    // Index of the selected item, -1 when none.
    int ItemIndex() const;
    void setItemIndex(int index);

    // The item whose bounds hold a client point.
    TDCVertListItem *GetItemAt(int x, int y) const;
    QPoint ScrollOrigin() const { return QPoint(0, m_scrollY); }
    int TopMargin() const { return ListLayout::topMargin(m_itemSpace); }
    int Pitch(const TDCVertListItem *item) const;

    // One step of the arrow buttons.
    void ScrollUp();
    void ScrollDown();
    void MakeVisible(TDCVertListItem *item);
    TDCScrollButton *UpButton() const { return m_upButton; }
    TDCScrollButton *DownButton() const { return m_downButton; }
    // The arrow buttons are squares of the vertical scroll bar's width.
    int ScrollButtonSize() const;

    // Runs the click of an item: execute it (unless UseDblClick), its own notification, then OnButtonClick.
    void ButtonClick(TDCVertListItem *item);
    // Asks OnExecuteItem, then opens the item's command through the shell.
    void ExecuteItem(TDCVertListItem *item);

    // Caption editing in place.
    void EditCaption(TDCVertListItem *item);
    bool IsEditing() const;
    QLineEdit *CaptionEditor() const { return m_editor; }
    void EndEditing(bool accept);

    // Drag state. Raises "Error loading cursor" when a cursor resource is missing; the drag is then
    // cancelled.
    void BeginDrag(TDCVertListItem *item);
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
    std::function<void(QObject *Sender, TDCVertListItem *Item)> OnButtonClick;
    std::function<void(QObject *Sender, TDCVertListItem *Item, bool &Processed)> OnExecuteItem;
    std::function<void(QObject *Sender, TDCVertListItem *Item)> OnHotTrackItem;
    std::function<void(QObject *Sender, TDCVertListItem *Item, QMenu *&PopupMenu)> OnPopupMenu;
    std::function<void(QObject *Sender, int X, int Y)> OnBeforeMouseDown;
    TNotifyEvent OnBeforeScroll;
    TNotifyEvent OnAfterScroll;
    std::function<void(QObject *Sender, TDCVertListItem *Item, bool Selected)> OnSelectItem;
    std::function<void(QObject *Sender, TDCVertListItem *Item)> OnInsert;
    std::function<void(QObject *Sender, TDCVertListItem *Item)> OnDeletion;
    std::function<void(QObject *Sender, TDCVertListItem *Item, bool &AllowEdit)> OnEditing;
    std::function<void(QObject *Sender, TDCVertListItem *Item, AnsiString &S)> OnEdited;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;
    std::function<void(QObject *Sender, int Key, Qt::KeyboardModifiers Shift)> OnKeyDown;

protected:
    // The bounds height of an item as this control measures it (icon and caption lines).
    virtual int itemHeight(const TDCVertListItem &item) const;
    // The distance from an item's bounds top to its position point.
    virtual int itemOffset() const { return 0; }

    // Event raising, overridden by the lists of a group bar to involve the bar.
    virtual void doButtonClick(TDCVertListItem *item);
    virtual void doHotTrackItem(TDCVertListItem *item);
    virtual bool doExecuteItem(TDCVertListItem *item);
    virtual QMenu *doPopupMenu(TDCVertListItem *item, QMenu *menu);
    virtual void selectionChanged(TDCVertListItem *item) {}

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
    friend class TDCVertListItems;
    friend class TDCVertListItem;
    friend class ItemDrag;

    // Re-runs the arrangement: every item's place, then the scroll buttons.
    void arrange();
    void itemInserted(TDCVertListItem *item);
    void itemDeleting(TDCVertListItem *item);
    void itemChanged(TDCVertListItem *item);
    void placeItem(TDCVertListItem &item, int top) const;
    int labelLines(const TDCVertListItem &item) const;
    QSize imageSize() const;
    TImageList *currentImages() const;
    ListLayout::Column column() const;
    void updateScrollButtons();
    void scrollBy(int step);
    void setHot(TDCVertListItem *item);
    void updateHotAt(const QPoint &client);
    void selectItem(TDCVertListItem *item);
    QPoint toClient(const QPoint &widgetPoint) const;
    QRect toWidget(const QRect &clientRect) const;
    void updateItem(const TDCVertListItem *item);
    QRect frameRectOf(const TDCVertListItem &item) const;

    void paintItem(QPainter &painter, const TDCVertListItem &item) const;
    void paintFrame(QPainter &painter, const TDCVertListItem &item, bool pushed) const;
    void paintDropMarker(QPainter &painter) const;

    // Drop target side of a drag.
    bool acceptsDragFrom(const TDCVertListView *source) const;
    void dragOver(const QPoint &client);
    void dragLeave();
    TDCVertListItem *dropItem(TDCVertListView *source, TDCVertListItem *item, int position, bool copy);

    TDCVertListItems m_items;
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
    QPointer<TImageList> m_largeImages;
    QPointer<TImageList> m_smallImages;
    QPointer<QMenu> m_popupMenu;
    Platform::Shell *m_shell = nullptr;

    int m_scrollY = 0;
    TDCVertListItem *m_hot = nullptr;
    TDCVertListItem *m_selected = nullptr;
    TDCVertListItem *m_pressed = nullptr;
    QPoint m_pressPoint;
    bool m_dragSuppressed = false; // a drag of a list without DragEnabled: it only cancels the click
    TDCScrollButton *m_upButton;
    TDCScrollButton *m_downButton;
    QTimer *m_hotPoll;
    QTimer *m_dragScroll;
    QLineEdit *m_editor = nullptr;
    TDCVertListItem *m_editing = nullptr;
    int m_dropPosition = -1;
    QPoint m_dragPoint;
    QPointer<ItemDrag> m_drag;
};
