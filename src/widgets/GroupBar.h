#pragma once

// The group bar: a stack of groups, each with a caption button; one group is open at a time and fills the
// space between the buttons above it and those below it. A click on a caption opens its group with a
// sliding animation. Every group holds an item list that takes its look from the bar.

#include "base/AnsiText.h"
#include "widgets/DragHoverSite.h"
#include "widgets/GroupBarGroup.h"
#include "widgets/GroupBarLayout.h"
#include "widgets/ItemListLook.h"
#include "widgets/WidgetEvents.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class GroupCaptionEditor;
class ItemList;
class ItemListItem;
class QMenu;
class QPainter;
class QTimer;
class SlideOverlay;

namespace Platform {
class Shell;
}

class GroupBar : public QWidget,
                 public DragHoverSite,
                 public ItemListLook,
                 public ItemHandlers,
                 public MouseHandlers<GroupBar>
{
    Q_OBJECT
public:
    explicit GroupBar(QWidget *parent = nullptr);
    ~GroupBar() override;

    // The open group, -1 when none. Setting it opens that group (onActiveGroupChanging may refuse).
    int activeGroupIndex() const { return m_active; }
    void setActiveGroupIndex(int index);
    GroupBarGroup *activeGroup() const;

    // Group i from 0; an index outside the groups raises "列表索引越界 (%d)".
    GroupBarGroup *group(int index) const;
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    int indexOf(const GroupBarGroup *group) const;
    // Appends a group captioned "New Group" (or the first free "New GroupN") holding a new list.
    GroupBarGroup *addGroup();
    // Frees a group: the same as deleting it.
    void removeGroup(int index);
    // The list of group i (nullptr when that group has none).
    ItemList *list(int groupIndex) const;

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    // Gap after each caption button; negative values raise "无效的属性值".
    int buttonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space);
    QColor buttonSpaceColor() const { return m_buttonSpaceColor; }
    void setButtonSpaceColor(const QColor &color);
    // Caption buttons drawn with a 1-pixel frame except the hot one.
    bool flatGroups() const { return m_flatGroups; }
    void setFlatGroups(bool on);
    // Frames of the opening animation; below 2 there is none.
    int frequency() const { return m_frequency; }
    void setFrequency(int frequency) { m_frequency = frequency; }
    // The hot caption is drawn in hotColor().
    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool on);
    QColor hotColor() const { return m_hotColor; }
    void setHotColor(const QColor &color);
    // 3-D or flat border edge.
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);

    // With oneSelected(), selecting an item in one group's list clears the selection of the other lists.
    bool oneSelected() const { return m_oneSelected; }
    void setOneSelected(bool on) { m_oneSelected = on; }
    // Handed to every list, for running item commands.
    void setShell(Platform::Shell *shell);

    // While loading, activations are remembered and applied by endLoad() without asking
    // onActiveGroupChanging.
    void beginLoad();
    void endLoad();
    bool isLoading() const { return m_loading; }

    // Geometry, in the bar's coordinates.
    QRect innerRect() const;
    QRect pageRect() const;
    QRect captionButtonRect(int index) const; // raises "列表索引越界 (%d)"
    // The caption under a point, -1 for none.
    int groupAt(int x, int y) const;
    int captionButtonHeight(int index) const;

    // Caption button states.
    int hotIndex() const { return m_hot; }
    int pressedIndex() const { return m_pressed; }
    bool isPressedShown() const { return m_pressedShown; }
    // The 100 ms hot-caption poll and the 500 ms drag-hover timer, called by their timers.
    void hotPollTick();
    void dragHoverTick();
    bool isHotPollRunning() const;
    bool isDragHoverTimerRunning() const;
    int dragHoverIndex() const { return m_dragHover; }
    static constexpr int kHotPollInterval = 100;
    static constexpr int kDragHoverDelay = 500;

    // In-place caption editing: shows the editor over caption button i; a second request hides it.
    void editCaption(int index);
    bool isEditing() const;
    GroupCaptionEditor *captionEditor() const { return m_editor; }
    int editIndex() const { return m_editIndex; }
    // Ends editing: committing sets the caption through changeGroupCaption().
    void endEditing(bool commit);
    // Sets a group's caption as the editor does: asks onGroupCaptionChanging, then raises
    // onGroupCaptionChanged.
    void changeGroupCaption(GroupBarGroup *group, const AnsiString &caption);

    // The frame offsets of the last sliding animation (empty when the group was shown at once).
    const std::vector<int> &lastSlideOffsets() const { return m_lastSlide; }
    // Raised after frame k of the sliding animation is on the screen (for observers of the animation).
    std::function<void(int frame)> onSlideFrame;

    // Drag hover: an item drag (or another drag) over the bar opens the group under the pointer after 500 ms.
    bool itemDragHover(const QPoint &globalPos) override;
    void itemDragLeave() override;

    std::function<void(GroupBar *bar)> onActiveGroupChanged;
    std::function<void(GroupBar *bar, GroupBarGroup *newGroup, bool &allowChange)> onActiveGroupChanging;
    std::function<void(GroupBar *bar, GroupBarGroup *group, const AnsiString &newCaption, bool &canChange)>
        onGroupCaptionChanging;
    std::function<void(GroupBar *bar, GroupBarGroup *group)> onGroupCaptionChanged;
    // Before a caption button is drawn; ownerDraw = true skips the built-in drawing.
    std::function<void(GroupBar *bar, GroupBarGroup *group, QPainter &painter, const QRect &rect,
                       bool &ownerDraw)>
        onGroupDraw;

protected:
    void lookChanged(Property property) override;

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
    friend class ItemList;

    GroupBarLayout::Bar layout() const;
    GroupBarLayout::Bar layoutWith(int active) const;
    void groupDestroyed(GroupBarGroup *group);
    void moveGroup(GroupBarGroup *group, int index);
    void placeGroups();
    void activate(int index, bool ask);
    void slide(GroupBarGroup *oldGroup, const QRect &oldPage, GroupBarGroup *newGroup, const QRect &newPage);
    void paintButton(QPainter &painter, const GroupBarLayout::Bar &bar, int index);
    void paintCaption(QPainter &painter, const GroupBarGroup &group, int index, const QRect &inner,
                      bool pushed);
    void setHot(int index);
    void updateButton(int index);
    std::vector<ItemList *> lists() const;
    void clearOtherSelections(ItemList *keep);

    std::vector<GroupBarGroup *> m_groups;
    int m_active = -1;
    BorderStyle m_borderStyle = BorderStyle::Single;
    int m_buttonSpace = 1;
    QColor m_buttonSpaceColor = SystemColors::btnFace();
    bool m_flatGroups = true;
    int m_frequency = 10;
    bool m_hotTrack = false;
    QColor m_hotColor = QColor(0, 0, 128);
    bool m_ctl3D = true;
    bool m_oneSelected = false;
    Platform::Shell *m_shell = nullptr;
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
    std::vector<int> m_lastSlide;
    SlideOverlay *m_overlay = nullptr;
};
