#pragma once

// The group bar: a stack of groups, each with a caption button; one group is open at a time and fills the
// space between the buttons above it and those below it. A click on a caption opens its group with a
// sliding animation.

#include "base/AnsiText.h"
#include "widgets/DragHoverSite.h"
#include "widgets/OutBarLayout.h"
#include "widgets/WidgetTypes.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class QTimer;
class GroupBarBase;
class ItemList;

// One group: a borderless container, shown only while it is open, with its caption button on the bar.
class GroupBarGroup : public QWidget
{
    Q_OBJECT
public:
    ~GroupBarGroup() override;

    GroupBarBase *Bar() const { return m_bar; }

    // The caption in the ANSI code page.
    AnsiString Caption() const { return m_caption; }
    void setCaption(const AnsiString &caption);
    TAlignment CaptionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(TAlignment alignment);
    // With CaptionAutoSize the button is twice the font's height tall, else CaptionHeight.
    bool CaptionAutoSize() const { return m_captionAutoSize; }
    void setCaptionAutoSize(bool on);
    int CaptionHeight() const { return m_captionHeight; }
    void setCaptionHeight(int height);
    // Position in the bar; setting it moves the group (clamped to the last position).
    int GroupIndex() const;
    void setGroupIndex(int index);
    // Fill colour of the caption button and of the group's area.
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    AnsiString Hint() const { return m_hint; }
    void setHint(const AnsiString &hint) { m_hint = hint; }
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled) { QWidget::setEnabled(enabled); }

    // The list a GroupBar put in the group (none in a plain StandardGroupBar, or once it was deleted).
    ItemList *List() const;
    // Makes a control fill the group and follow its size, as the list does.
    void fillWith(QWidget *control);

    // Font.Height of the caption: the negative character height in pixels.
    int FontHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class GroupBarBase;
    explicit GroupBarGroup(GroupBarBase *bar);

    GroupBarBase *m_bar;
    AnsiString m_caption;
    TAlignment m_captionAlignment = taCenter;
    bool m_captionAutoSize = true;
    int m_captionHeight = 20;
    QColor m_color = SystemColors::btnFace();
    QColor m_fontColor = SystemColors::btnText();
    AnsiString m_hint;
    std::vector<QPointer<QWidget>> m_fill;
};

// The groups of a bar, addressed by index from 0.
class GroupBarGroups
{
public:
    explicit GroupBarGroups(GroupBarBase *bar) : m_bar(bar) {}

    int Count() const { return static_cast<int>(m_groups.size()); }
    // Raises "列表索引越界 (%d)" for an index outside the groups.
    GroupBarGroup *Items(int index) const;
    GroupBarGroup *operator[](int index) const { return Items(index); }
    int IndexOf(const GroupBarGroup *group) const;
    // Appends a group captioned "New Group" (or the first free "New GroupN").
    GroupBarGroup *Add();
    // Frees a group: the same as deleting it.
    void Delete(int index);

private:
    friend class GroupBarBase;
    GroupBarBase *m_bar;
    std::vector<GroupBarGroup *> m_groups;
};

// The borderless one-line edit that renames a group in place.
class GroupCaptionEditor : public QLineEdit
{
    Q_OBJECT
public:
    explicit GroupCaptionEditor(GroupBarBase *bar);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    GroupBarBase *m_bar;
};

class SlideOverlay;

// The behaviour of the group bar.
class GroupBarBase : public QWidget, public DragHoverSite
{
    Q_OBJECT
public:
    explicit GroupBarBase(QWidget *parent = nullptr);
    ~GroupBarBase() override;

    GroupBarGroups &Groups() { return m_groups; }
    const GroupBarGroups &Groups() const { return m_groups; }

    // The open group, -1 when none. Writing it opens that group (OnChanging may refuse).
    int ActiveGroupIndex() const { return m_active; }
    void setActiveGroupIndex(int index);
    GroupBarGroup *ActiveGroup() const;

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);
    // Gap after each caption button; negative values raise "无效的属性值".
    int ButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space);
    QColor ButtonSpaceColor() const { return m_buttonSpaceColor; }
    void setButtonSpaceColor(const QColor &color);
    bool FlatGroups() const { return m_flatGroups; }
    void setFlatGroups(bool on);
    // Frames of the opening animation; below 2 there is none.
    int Frequency() const { return m_frequency; }
    void setFrequency(int frequency) { m_frequency = frequency; }
    bool HotTrack() const { return m_hotTrack; }
    void setHotTrack(bool on);
    QColor HotColor() const { return m_hotColor; }
    void setHotColor(const QColor &color);
    bool Ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);

    // While loading, activations are remembered and applied by Loaded() without asking OnChanging.
    void BeginLoad();
    void Loaded();
    bool Loading() const { return m_loading; }

    // Geometry, in the bar's coordinates.
    QRect InnerRect() const;
    QRect PageRect() const;
    QRect CaptionButtonRect(int index) const; // raises "列表索引越界 (%d)"
    // The caption under a point, -1 for none.
    int GetGroupAt(int x, int y) const;
    int CaptionButtonHeight(int index) const;

    // Caption button states.
    int HotIndex() const { return m_hot; }
    int PressedIndex() const { return m_pressed; }
    bool PressedShown() const { return m_pressedShown; }
    bool hotPollRunning() const;
    // The 100 ms hot-caption poll and the 500 ms drag-hover timer, called by their timers.
    void hotPollTick();
    void dragHoverTick();
    bool dragHoverTimerRunning() const;
    int DragHoverIndex() const { return m_dragHover; }
    static constexpr int kHotPollInterval = 100;
    static constexpr int kDragHoverDelay = 500;

    // In-place caption editing: shows the editor over caption button i; a second request hides it.
    void EditCaption(int index);
    bool Editing() const;
    GroupCaptionEditor *GroupEdit() const { return m_editor; }
    int EditIndex() const { return m_editIndex; }
    // Ends editing: committing sets the caption through OnGroupCaptionChanging / OnGroupCaptionChanged.
    void EndEdit(bool commit);
    // Sets a group's caption as the editor does: asks OnGroupCaptionChanging, then raises the changed event.
    void ChangeGroupCaption(GroupBarGroup *group, const AnsiString &caption);

    // The frame offsets of the last sliding animation (empty when the group was shown at once).
    const std::vector<int> &LastSlideOffsets() const { return m_lastSlide; }
    // Raised after frame k of the sliding animation is on the screen (for observers of the animation).
    std::function<void(int Frame)> OnSlideFrame;

    // Drag hover: an item drag (or another drag) over the bar opens the group under the pointer after 500 ms.
    bool itemDragHover(const QPoint &globalPos) override;
    void itemDragLeave() override;

    TNotifyEvent OnChange;
    std::function<void(QObject *Sender, GroupBarGroup *NewGroup, bool &AllowChange)> OnChanging;
    std::function<void(QObject *Sender, GroupBarGroup *Group, const AnsiString &NewGroupCaption,
                       bool &CanChange)>
        OnGroupCaptionChanging;
    std::function<void(QObject *Sender, GroupBarGroup *Group)> OnGroupCaptionChanged;
    std::function<void(QObject *Sender, GroupBarGroup *Group, QPainter &Canvas, const QRect &ARect,
                       bool &OwnerDraw)>
        OnGroupDraw;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;

protected:
    // A group was made by the bar (GroupBar puts a list in it).
    virtual void groupCreated(GroupBarGroup *group);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class GroupBarGroup;
    friend class GroupBarGroups;
    friend class GroupCaptionEditor;

    OutBarLayout::Bar layout() const;
    OutBarLayout::Bar layoutWith(int active) const;
    GroupBarGroup *addGroup();
    void removeGroup(GroupBarGroup *group);
    void moveGroup(GroupBarGroup *group, int index);
    void groupMetricsChanged();
    void groupChanged(GroupBarGroup *group);
    void placeGroups();
    void activate(int index, bool ask);
    void slide(GroupBarGroup *oldGroup, const QRect &oldPage, GroupBarGroup *newGroup,
               const QRect &newPage);
    void paintButton(QPainter &painter, int index);
    void setHot(int index);
    void updateButton(int index);

    GroupBarGroups m_groups;
    int m_active = -1;
    TBorderStyle m_borderStyle = bsSingle;
    int m_buttonSpace = 1;
    QColor m_buttonSpaceColor = SystemColors::btnFace();
    bool m_flatGroups = true;
    int m_frequency = 10;
    bool m_hotTrack = false;
    QColor m_hotColor = QColor(0, 0, 128);
    bool m_ctl3D = true;
    bool m_loading = false;
    int m_loadedIndex = -1;
    bool m_destroying = false;

    int m_pressed = -1;
    bool m_pressedShown = false;
    int m_hot = -1;
    QTimer *m_hotPoll;
    int m_dragHover = -1;
    QPoint m_dragHoverPoint;
    QTimer *m_dragHoverTimer;
    GroupCaptionEditor *m_editor = nullptr;
    int m_editIndex = -1;
    bool m_editEnded = true;
    std::vector<int> m_lastSlide;
    SlideOverlay *m_overlay = nullptr;
};

// The group bar with its properties published.
class StandardGroupBar : public GroupBarBase
{
    Q_OBJECT
public:
    explicit StandardGroupBar(QWidget *parent = nullptr) : GroupBarBase(parent) {}
};
