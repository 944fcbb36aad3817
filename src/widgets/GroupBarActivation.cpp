// Opening a group: the checks, and the sliding animation from the old page to the new one.

#include "widgets/GroupBar.h"

#include "widgets/LayoutRect.h"
#include "widgets/SlideOverlay.h"

#include <QPainter>

void GroupBar::setActiveGroupIndex(int index)
{
    activate(index, true);
}

void GroupBar::activate(int index, bool ask)
{
    // An index outside the groups gives no target; "enabled" is then passed as true, so
    // activationStep decides on the index alone.
    GroupBarGroup *target = index >= 0 && index < groupCount() ? group(index) : nullptr;
    switch (GroupBarLayout::activationStep(index, m_active, !target || target->isEnabled(), m_loading && ask,
                                           isEditing())) {
    case GroupBarLayout::Activation::Ignore:
        return;
    // During loading with asking on, the index is only stored for endLoad.
    case GroupBarLayout::Activation::Remember:
        m_loadedIndex = index;
        return;
    case GroupBarLayout::Activation::EndEditing:
        // While a caption is being edited, the activation only commits the edit; no group opens.
        endEditing(true);
        return;
    case GroupBarLayout::Activation::Ask:
        break;
    }
    if (ask && onActiveGroupChanging) {
        bool allow = true;
        onActiveGroupChanging(this, target, allow);
        if (!allow)
            return;
    }
    // The range check runs after onActiveGroupChanging, so the handler can see a request for a bad
    // index.
    GroupBarLayout::checkActiveIndex(index, groupCount());
    GroupBarGroup *oldGroup = activeGroup();
    // The old page is read before m_active changes. The new page comes from the layout with index
    // as active.
    const QRect oldPage = pageRect();
    const QRect newPage = qtRect(GroupBarLayout::pageRect(layoutWith(index)));
    m_lastSlide.clear();
    // The switch is immediate for frequency below 2, when no group was open, or when the bar is
    // hidden.
    if (m_frequency < 2 || !oldGroup || !isVisible()) {
        m_active = index;
        target->setGeometry(newPage);
        target->show();
        update();
        if (oldGroup)
            oldGroup->hide();
    } else {
        slide(oldGroup, oldPage, target, newPage);
    }
    update();
    if (onActiveGroupChanged)
        onActiveGroupChanged(this);
}

void GroupBar::slide(GroupBarGroup *oldGroup, const QRect &oldPage, GroupBarGroup *newGroup,
                     const QRect &newPage)
{
    const GroupBarLayout::Slide plan =
        GroupBarLayout::planSlide(layoutRect(oldPage), layoutRect(newPage), m_frequency);
    const int pageHeight = newPage.height();
    const int areaHeight = plan.areaBottom - plan.areaTop;
    const QRect area(newPage.left(), plan.areaTop, newPage.width(), areaHeight);

    // The current picture of the changing area, then the new group's picture below it.
    const QPixmap current = grab(area);
    // The composed pixmap keeps the grab's device pixel ratio, so sizes stay in logical pixels on
    // high-DPI screens.
    const qreal ratio = current.devicePixelRatio();
    QPixmap composed(QSize(area.width(), areaHeight + pageHeight) * ratio);
    composed.setDevicePixelRatio(ratio);
    composed.fill(m_buttonSpaceColor);
    QPainter painter(&composed);
    painter.drawPixmap(0, 0, current);

    if (!m_overlay)
        m_overlay = new SlideOverlay(this);
    m_overlay->composed = composed;
    m_overlay->areaTop = plan.areaTop;
    m_overlay->areaHeight = areaHeight;
    m_overlay->copies.clear();
    m_overlay->setGeometry(area);
    m_overlay->raise();
    m_overlay->show();

    // The new group is painted in place, hidden behind the picture.
    m_active = indexOf(newGroup);
    newGroup->setGeometry(newPage);
    newGroup->show();
    // The freshly shown group is grabbed into the composed picture at plan.newPageY.
    painter.drawPixmap(0, plan.newPageY, newGroup->grab());
    painter.end();
    m_overlay->composed = composed;

    for (std::size_t k = 0; k < plan.frames.size(); ++k) {
        m_overlay->copies = plan.frames[k];
        // repaint() draws each frame at once rather than queueing it, so onSlideFrame runs after
        // that frame is painted.
        m_overlay->repaint();
        if (onSlideFrame)
            onSlideFrame(static_cast<int>(k));
    }
    m_lastSlide = GroupBarLayout::frameOffsets(pageHeight, m_frequency);

    oldGroup->hide();
    m_overlay->hide();
    // Drops the composed picture so its memory is not held between animations.
    m_overlay->composed = QPixmap();
    newGroup->update();
    update();
}
