// The group bar: its properties, its groups and their lists, and where everything lies.

#include "widgets/GroupBar.h"

#include "base/AppError.h"
#include "widgets/GroupCaptionEditor.h"
#include "widgets/ItemList.h"
#include "widgets/LayoutRect.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <memory>

GroupBar::GroupBar(QWidget *parent)
    : QWidget(parent), m_hotPoll(new QTimer(this)), m_dragHoverTimer(new QTimer(this))
{
    // Mouse tracking delivers move events with no button held, for the hot caption. The
    // opaque-paint attribute means paintEvent must cover the whole widget. Both timers are
    // children of the bar and go with it.
    resize(150, 200);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hotPoll->setInterval(kHotPollInterval);
    connect(m_hotPoll, &QTimer::timeout, this, &GroupBar::hotPollTick);
    m_dragHoverTimer->setInterval(kDragHoverDelay);
    connect(m_dragHoverTimer, &QTimer::timeout, this, &GroupBar::dragHoverTick);
}

GroupBar::~GroupBar()
{
    // With the flag set, placeGroups does nothing, and groupDestroyed returns before relayout and
    // handlers. Deleting the last group runs its destructor, which calls groupDestroyed and erases
    // it from m_groups, so the loop shrinks the vector until it is empty.
    m_destroying = true;
    while (!m_groups.empty())
        delete m_groups.back();
}

// --- properties

void GroupBar::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    placeGroups();
}

void GroupBar::setButtonSpace(int space)
{
    // The value is checked before it is stored; a rejected value leaves the old spacing in place.
    GroupBarLayout::checkButtonSpace(space);
    m_buttonSpace = space;
    placeGroups();
}

void GroupBar::setButtonSpaceColor(const QColor &color)
{
    m_buttonSpaceColor = color;
    update();
}

void GroupBar::setFlatGroups(bool on)
{
    m_flatGroups = on;
    update();
}

void GroupBar::setHotTrack(bool on)
{
    m_hotTrack = on;
    update();
}

void GroupBar::setHotColor(const QColor &color)
{
    m_hotColor = color;
    update();
}

void GroupBar::setCtl3D(bool on)
{
    m_ctl3D = on;
    update();
}

void GroupBar::beginLoad()
{
    m_loading = true;
}

void GroupBar::endLoad()
{
    m_loading = false;
    const int index = m_loadedIndex;
    // The pending index is cleared before activating. activate(index, false) skips
    // onActiveGroupChanging and cannot be remembered again, since m_loading is already false.
    m_loadedIndex = -1;
    if (index >= 0)
        activate(index, false);
}

// --- the lists in the groups

std::vector<ItemList *> GroupBar::lists() const
{
    std::vector<ItemList *> result;
    for (const GroupBarGroup *group : m_groups) {
        // findChildren searches recursively, so lists nested deeper inside a group are collected
        // too.
        for (ItemList *list : group->findChildren<ItemList *>())
            result.push_back(list);
    }
    return result;
}

ItemList *GroupBar::list(int groupIndex) const
{
    // group() throws for a bad index before list() is reached.
    return group(groupIndex)->list();
}

void GroupBar::lookChanged(Property property)
{
    for (ItemList *list : lists()) {
        // Only lists that follow the bar for this property copy the new value.
        if (list->followsBar(property))
            list->takeFromBar(property);
    }
}

void GroupBar::clearOtherSelections(ItemList *keep)
{
    for (ItemList *list : lists()) {
        if (list != keep)
            list->setSelectedItem(nullptr);
    }
}

void GroupBar::setShell(Platform::Shell *shell)
{
    m_shell = shell;
    for (ItemList *list : lists())
        list->setShell(shell);
}

// --- the groups

GroupBarGroup *GroupBar::group(int index) const
{
    // The message carries the rejected index.
    if (index < 0 || index >= groupCount())
        throw AppError(formatMessage(GroupBarLayout::kListIndexOutOfBounds, index));
    return m_groups[static_cast<std::size_t>(index)];
}

int GroupBar::indexOf(const GroupBarGroup *group) const
{
    const auto found = std::find(m_groups.begin(), m_groups.end(), group);
    return found == m_groups.end() ? -1 : static_cast<int>(found - m_groups.begin());
}

GroupBarGroup *GroupBar::activeGroup() const
{
    // nullptr when m_active is -1 or no longer within the groups.
    return m_active >= 0 && m_active < groupCount() ? m_groups[static_cast<std::size_t>(m_active)] : nullptr;
}

GroupBarGroup *GroupBar::addGroup()
{
    // The existing captions are gathered before the new group exists, so the free name is chosen
    // among the others only.
    std::vector<std::string> captions;
    for (const GroupBarGroup *group : m_groups)
        captions.push_back(group->caption());
    auto *group = new GroupBarGroup(this);
    group->m_caption = GroupBarLayout::newGroupCaption(captions);
    m_groups.push_back(group);
    // Keeps an open caption editor above the newly created child widget.
    if (m_editor)
        m_editor->raise();

    // The group's list, in the bar's look.
    auto *list = new ItemList(group);
    // The list has no border of its own and fills the group. It then takes every bar property, 0
    // to kPropertyCount - 1, so it starts in the bar's look.
    list->setBorderStyle(BorderStyle::None);
    group->fillWith(list);
    list->setColor(SystemColors::kBtnShadow);
    list->setFontColor(SystemColors::kWindow);
    for (int p = 0; p < kPropertyCount; ++p)
        list->takeFromBar(static_cast<Property>(p));
    list->setShell(m_shell);

    // The first group added becomes the open one.
    if (m_active < 0)
        m_active = 0;
    placeGroups();
    return group;
}

void GroupBar::removeGroup(int index)
{
    // The group goes even when a handler raised by the removal fails.
    std::unique_ptr<GroupBarGroup> removed(group(index));
    // groupDestroyed clears the group's m_bar before it can return normally. The destructor, run
    // by unique_ptr at scope exit, then does not call back into the bar.
    groupDestroyed(removed.get());
}

void GroupBar::groupDestroyed(GroupBarGroup *group)
{
    const int index = indexOf(group);
    if (index < 0)
        return;
    // A removed group before the edited one shifts the edited index down by one.
    if (m_editIndex == index) {
        m_editIndex = -1;
        m_editor->hide();
    } else if (m_editIndex > index) {
        --m_editIndex;
    }
    // The neighbour of an open group opens at once (removing cannot be refused); the list is put right
    // before any handler runs, so a failing handler leaves no freed group behind.
    const GroupBarLayout::Removal removal =
        GroupBarLayout::removal(groupCount(), m_active, index, m_destroying);
    m_groups.erase(m_groups.begin() + index);
    group->m_bar = nullptr;
    group->hide();
    m_active = removal.activeAfter;
    // Hot, pressed and drag-hover indices would point at shifted groups after the erase, so they
    // are reset.
    m_hot = m_pressed = m_dragHover = -1;
    m_pressedShown = false;
    m_dragHoverTimer->stop();
    if (m_destroying)
        return;
    placeGroups();
    // onActiveGroupChanged is raised only when the plan opened a neighbour, and only after the
    // layout is right.
    if (removal.activateFirst >= 0 && onActiveGroupChanged)
        onActiveGroupChanged(this);
}

void GroupBar::moveGroup(GroupBarGroup *group, int index)
{
    const int from = indexOf(group);
    // The target is clamped into range. An unknown group or an unchanged position does nothing.
    // Otherwise editing is committed first, because the edit index would otherwise follow the
    // wrong group.
    const int to = GroupBarLayout::clampGroupIndex(index, groupCount());
    if (from < 0 || from == to)
        return;
    endEditing(true);
    m_groups.erase(m_groups.begin() + from);
    m_groups.insert(m_groups.begin() + to, group);
    // m_active is remapped from the old and new positions of the moved group.
    m_active = GroupBarLayout::activeAfterMove(m_active, from, to);
    m_hot = m_pressed = -1;
    placeGroups();
}

void GroupBar::placeGroups()
{
    if (m_destroying)
        return;
    const QRect page = pageRect();
    for (int i = 0; i < groupCount(); ++i) {
        GroupBarGroup *group = m_groups[static_cast<std::size_t>(i)];
        // Only the open group is shown, at the page rect; the others stay hidden. An open editor
        // follows its button.
        if (i == m_active) {
            group->setGeometry(page);
            group->show();
        } else {
            group->hide();
        }
    }
    if (isEditing())
        m_editor->setGeometry(captionButtonRect(m_editIndex));
    update();
}

void GroupBar::resizeEvent(QResizeEvent *)
{
    placeGroups();
}

void GroupBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        placeGroups();
    QWidget::changeEvent(event);
}

// --- geometry

GroupBarLayout::Bar GroupBar::layoutWith(int active) const
{
    GroupBarLayout::Bar bar;
    // layoutWith lets activate compute the page of a group it has not opened yet. The inner rect
    // shrinks only for a single border.
    bar.inner = GroupBarLayout::innerRect(layoutRect(rect()), m_borderStyle == BorderStyle::Single);
    bar.active = active;
    bar.buttonSpace = m_buttonSpace;
    for (int i = 0; i < groupCount(); ++i)
        bar.heights.push_back(captionButtonHeight(i));
    return bar;
}

GroupBarLayout::Bar GroupBar::layout() const
{
    return layoutWith(m_active);
}

int GroupBar::captionButtonHeight(int index) const
{
    const GroupBarGroup *g = group(index);
    // The height comes from the auto-size flag, the group's font height, its set caption height
    // and the button space.
    return GroupBarLayout::captionButtonHeight(g->captionAutoSize(), g->fontHeight(), g->captionHeight(),
                                               m_buttonSpace);
}

QRect GroupBar::innerRect() const
{
    return qtRect(layout().inner);
}

QRect GroupBar::pageRect() const
{
    return qtRect(GroupBarLayout::pageRect(layout()));
}

QRect GroupBar::captionButtonRect(int index) const
{
    return qtRect(GroupBarLayout::buttonRect(layout(), index));
}

int GroupBar::groupAt(int x, int y) const
{
    // -1 when the point is on no caption button.
    return GroupBarLayout::hitTest(layout(), x, y);
}
