#include "widgets/GroupBar.h"

#include "base/AppError.h"
#include "kit/KitApplication.h"
#include "kit/QtText.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

OutBarLayout::Rect toLayout(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect toQt(const OutBarLayout::Rect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

void drawFrame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.top() + r.height() - 1, r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.left() + r.width() - 1, r.top(), 1, r.height()), bottomRight);
}

// The two rings of a push button, raised or pushed.
void drawPushFrame(QPainter &painter, const QRect &r, bool pushed)
{
    if (pushed) {
        drawFrame(painter, r, SystemColors::btnShadow(), SystemColors::btnHighlight());
        drawFrame(painter, r.adjusted(1, 1, -1, -1), SystemColors::dkShadow3D(), SystemColors::light3D());
    } else {
        drawFrame(painter, r, SystemColors::btnHighlight(), SystemColors::dkShadow3D());
        drawFrame(painter, r.adjusted(1, 1, -1, -1), SystemColors::light3D(), SystemColors::btnShadow());
    }
}

} // namespace

// The picture of the changing area during the slide: the composed picture with the frame's copies over it.
class SlideOverlay : public QWidget
{
public:
    explicit SlideOverlay(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    QPixmap composed;
    int areaHeight = 0;
    int areaTop = 0;
    std::vector<OutBarLayout::FrameCopy> copies;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const qreal ratio = composed.devicePixelRatio();
        const auto source = [&](int y, int height) {
            return QRectF(0, y * ratio, composed.width(), height * ratio);
        };
        painter.drawPixmap(QRectF(0, 0, width(), areaHeight), composed, source(0, areaHeight));
        for (const OutBarLayout::FrameCopy &copy : copies) {
            if (copy.height <= 0)
                continue;
            painter.drawPixmap(QRectF(0, copy.destY - areaTop, width(), copy.height), composed,
                               source(copy.sourceY, copy.height));
        }
    }
};

// ---------------------------------------------------------------------------------------------------------
// Groups

GroupBarGroup::GroupBarGroup(GroupBarBase *bar) : QWidget(bar), m_bar(bar)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

GroupBarGroup::~GroupBarGroup()
{
    // Freeing a group removes it from its bar. A handler failing meanwhile cannot leave a destructor: it is
    // shown as any failing handler is.
    if (!m_bar)
        return;
    try {
        m_bar->removeGroup(this);
    } catch (...) {
        Kit::showCurrentException();
    }
}

void GroupBarGroup::setCaption(const AnsiString &caption)
{
    m_caption = caption;
    if (m_bar)
        m_bar->groupChanged(this);
}

void GroupBarGroup::setCaptionAlignment(TAlignment alignment)
{
    m_captionAlignment = alignment;
    if (m_bar)
        m_bar->groupChanged(this);
}

void GroupBarGroup::setCaptionAutoSize(bool on)
{
    m_captionAutoSize = on;
    if (m_bar)
        m_bar->groupMetricsChanged();
}

void GroupBarGroup::setCaptionHeight(int height)
{
    m_captionHeight = height;
    if (m_bar)
        m_bar->groupMetricsChanged();
}

int GroupBarGroup::GroupIndex() const
{
    return m_bar ? m_bar->Groups().IndexOf(this) : -1;
}

void GroupBarGroup::setGroupIndex(int index)
{
    if (m_bar)
        m_bar->moveGroup(this, index);
}

void GroupBarGroup::setColor(const QColor &color)
{
    m_color = color;
    update();
    if (m_bar)
        m_bar->groupChanged(this);
}

void GroupBarGroup::setFontColor(const QColor &color)
{
    m_fontColor = color;
    if (m_bar)
        m_bar->groupChanged(this);
}

void GroupBarGroup::fillWith(QWidget *control)
{
    if (control->parentWidget() != this)
        control->setParent(this);
    m_fill.emplace_back(control);
    control->setGeometry(rect());
    control->show();
}

int GroupBarGroup::FontHeight() const
{
    const QFont f = font();
    if (f.pixelSize() > 0)
        return -f.pixelSize();
    return -static_cast<int>(std::lround(f.pointSizeF() * logicalDpiY() / 72.0));
}

void GroupBarGroup::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), m_color);
}

void GroupBarGroup::resizeEvent(QResizeEvent *)
{
    std::erase_if(m_fill, [](const QPointer<QWidget> &w) { return w.isNull(); });
    for (const QPointer<QWidget> &control : m_fill)
        control->setGeometry(rect());
}

void GroupBarGroup::changeEvent(QEvent *event)
{
    if (m_bar && event->type() == QEvent::FontChange)
        m_bar->groupMetricsChanged();
    if (m_bar && event->type() == QEvent::EnabledChange)
        m_bar->groupChanged(this);
    QWidget::changeEvent(event);
}

void GroupBarGroup::mousePressEvent(QMouseEvent *event)
{
    if (m_bar && event->button() == Qt::RightButton)
        m_bar->EndEdit(true);
    event->ignore();
}

GroupBarGroup *GroupBarGroups::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw AppError(formatMessage(OutBarLayout::kListIndexOutOfBounds, index));
    return m_groups[static_cast<std::size_t>(index)];
}

int GroupBarGroups::IndexOf(const GroupBarGroup *group) const
{
    const auto found = std::find(m_groups.begin(), m_groups.end(), group);
    return found == m_groups.end() ? -1 : static_cast<int>(found - m_groups.begin());
}

GroupBarGroup *GroupBarGroups::Add()
{
    return m_bar->addGroup();
}

void GroupBarGroups::Delete(int index)
{
    // The group goes even when a handler raised by the removal fails.
    std::unique_ptr<GroupBarGroup> group(Items(index));
    m_bar->removeGroup(group.get());
}

// ---------------------------------------------------------------------------------------------------------
// The caption editor

GroupCaptionEditor::GroupCaptionEditor(GroupBarBase *bar) : QLineEdit(bar), m_bar(bar)
{
    setFrame(false);
    hide();
}

void GroupCaptionEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_bar->EndEdit(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_bar->EndEdit(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GroupCaptionEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_bar->m_editEnded)
        m_bar->EndEdit(true);
}

// ---------------------------------------------------------------------------------------------------------
// The bar

GroupBarBase::GroupBarBase(QWidget *parent)
    : QWidget(parent), m_groups(this), m_hotPoll(new QTimer(this)), m_dragHoverTimer(new QTimer(this))
{
    resize(150, 200);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hotPoll->setInterval(kHotPollInterval);
    connect(m_hotPoll, &QTimer::timeout, this, &GroupBarBase::hotPollTick);
    m_dragHoverTimer->setInterval(kDragHoverDelay);
    connect(m_dragHoverTimer, &QTimer::timeout, this, &GroupBarBase::dragHoverTick);
}

GroupBarBase::~GroupBarBase()
{
    m_destroying = true;
    while (!m_groups.m_groups.empty())
        delete m_groups.m_groups.back();
}

GroupBarGroup *GroupBarBase::ActiveGroup() const
{
    return m_active >= 0 && m_active < m_groups.Count()
               ? m_groups.m_groups[static_cast<std::size_t>(m_active)]
               : nullptr;
}

OutBarLayout::Bar GroupBarBase::layoutWith(int active) const
{
    OutBarLayout::Bar bar;
    bar.inner = OutBarLayout::innerRect(toLayout(rect()), m_borderStyle == bsSingle);
    bar.active = active;
    bar.buttonSpace = m_buttonSpace;
    for (int i = 0; i < m_groups.Count(); ++i)
        bar.heights.push_back(CaptionButtonHeight(i));
    return bar;
}

OutBarLayout::Bar GroupBarBase::layout() const
{
    return layoutWith(m_active);
}

int GroupBarBase::CaptionButtonHeight(int index) const
{
    const GroupBarGroup *group = m_groups.Items(index);
    return OutBarLayout::captionButtonHeight(group->CaptionAutoSize(), group->FontHeight(),
                                             group->CaptionHeight(), m_buttonSpace);
}

QRect GroupBarBase::InnerRect() const
{
    return toQt(layout().inner);
}

QRect GroupBarBase::PageRect() const
{
    return toQt(OutBarLayout::pageRect(layout()));
}

QRect GroupBarBase::CaptionButtonRect(int index) const
{
    return toQt(OutBarLayout::buttonRect(layout(), index));
}

int GroupBarBase::GetGroupAt(int x, int y) const
{
    return OutBarLayout::hitTest(layout(), x, y);
}

void GroupBarBase::setBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    placeGroups();
}

void GroupBarBase::setButtonSpace(int space)
{
    OutBarLayout::checkButtonSpace(space);
    m_buttonSpace = space;
    placeGroups();
}

void GroupBarBase::setButtonSpaceColor(const QColor &color)
{
    m_buttonSpaceColor = color;
    update();
}

void GroupBarBase::setFlatGroups(bool on)
{
    m_flatGroups = on;
    update();
}

void GroupBarBase::setHotTrack(bool on)
{
    m_hotTrack = on;
    update();
}

void GroupBarBase::setHotColor(const QColor &color)
{
    m_hotColor = color;
    update();
}

void GroupBarBase::setCtl3D(bool on)
{
    m_ctl3D = on;
    update();
}

void GroupBarBase::BeginLoad()
{
    m_loading = true;
}

void GroupBarBase::Loaded()
{
    m_loading = false;
    const int index = m_loadedIndex;
    m_loadedIndex = -1;
    if (index >= 0)
        activate(index, false);
}

// --- the group list

GroupBarGroup *GroupBarBase::addGroup()
{
    std::vector<std::string> captions;
    for (const GroupBarGroup *group : m_groups.m_groups)
        captions.push_back(group->Caption());
    auto *group = new GroupBarGroup(this);
    group->m_caption = OutBarLayout::newGroupCaption(captions);
    m_groups.m_groups.push_back(group);
    if (m_editor)
        m_editor->raise();
    groupCreated(group);
    if (m_active < 0)
        m_active = 0;
    placeGroups();
    return group;
}

void GroupBarBase::groupCreated(GroupBarGroup *) {}

void GroupBarBase::removeGroup(GroupBarGroup *group)
{
    const int index = m_groups.IndexOf(group);
    if (index < 0)
        return;
    if (m_editIndex == index) {
        m_editIndex = -1;
        m_editEnded = true;
        m_editor->hide();
    } else if (m_editIndex > index) {
        --m_editIndex;
    }
    // The neighbour of an open group opens at once (removing cannot be refused); the list is put right
    // before any handler runs, so a failing handler leaves no freed group behind.
    const OutBarLayout::Removal removal =
        OutBarLayout::removal(m_groups.Count(), m_active, index, m_destroying);
    m_groups.m_groups.erase(m_groups.m_groups.begin() + index);
    group->m_bar = nullptr;
    group->hide();
    m_active = removal.activeAfter;
    m_hot = m_pressed = m_dragHover = -1;
    m_pressedShown = false;
    m_dragHoverTimer->stop();
    if (m_destroying)
        return;
    placeGroups();
    if (removal.activateFirst >= 0 && OnChange)
        OnChange(this);
}

void GroupBarBase::moveGroup(GroupBarGroup *group, int index)
{
    const int from = m_groups.IndexOf(group);
    const int to = OutBarLayout::clampGroupIndex(index, m_groups.Count());
    if (from < 0 || from == to)
        return;
    EndEdit(true);
    m_groups.m_groups.erase(m_groups.m_groups.begin() + from);
    m_groups.m_groups.insert(m_groups.m_groups.begin() + to, group);
    m_active = OutBarLayout::activeAfterMove(m_active, from, to);
    m_hot = m_pressed = -1;
    placeGroups();
}

void GroupBarBase::groupMetricsChanged()
{
    placeGroups();
}

void GroupBarBase::groupChanged(GroupBarGroup *)
{
    update();
}

void GroupBarBase::placeGroups()
{
    if (m_destroying)
        return;
    const QRect page = PageRect();
    for (int i = 0; i < m_groups.Count(); ++i) {
        GroupBarGroup *group = m_groups.m_groups[static_cast<std::size_t>(i)];
        if (i == m_active) {
            group->setGeometry(page);
            group->show();
        } else {
            group->hide();
        }
    }
    if (Editing())
        m_editor->setGeometry(CaptionButtonRect(m_editIndex));
    update();
}

// --- activation

void GroupBarBase::setActiveGroupIndex(int index)
{
    activate(index, true);
}

void GroupBarBase::activate(int index, bool ask)
{
    GroupBarGroup *target = index >= 0 && index < m_groups.Count() ? m_groups.Items(index) : nullptr;
    switch (OutBarLayout::activationStep(index, m_active, !target || target->isEnabled(), m_loading && ask,
                                         Editing())) {
    case OutBarLayout::Activation::Ignore:
        return;
    case OutBarLayout::Activation::Remember:
        m_loadedIndex = index;
        return;
    case OutBarLayout::Activation::EndEditing:
        EndEdit(true);
        return;
    case OutBarLayout::Activation::Ask:
        break;
    }
    if (ask && OnChanging) {
        bool allow = true;
        OnChanging(this, target, allow);
        if (!allow)
            return;
    }
    OutBarLayout::checkActiveIndex(index, m_groups.Count());
    GroupBarGroup *oldGroup = ActiveGroup();
    const QRect oldPage = PageRect();
    const QRect newPage = toQt(OutBarLayout::pageRect(layoutWith(index)));
    m_lastSlide.clear();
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
    if (OnChange)
        OnChange(this);
}

void GroupBarBase::slide(GroupBarGroup *oldGroup, const QRect &oldPage, GroupBarGroup *newGroup,
                              const QRect &newPage)
{
    const OutBarLayout::Slide plan =
        OutBarLayout::planSlide(toLayout(oldPage), toLayout(newPage), m_frequency);
    const int pageHeight = newPage.height();
    const int areaHeight = plan.areaBottom - plan.areaTop;
    const QRect area(newPage.left(), plan.areaTop, newPage.width(), areaHeight);

    // The current picture of the changing area, then the new group's picture below it.
    const QPixmap current = grab(area);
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
    m_active = m_groups.IndexOf(newGroup);
    newGroup->setGeometry(newPage);
    newGroup->show();
    painter.drawPixmap(0, plan.newPageY, newGroup->grab());
    painter.end();
    m_overlay->composed = composed;

    for (std::size_t k = 0; k < plan.frames.size(); ++k) {
        m_overlay->copies = plan.frames[k];
        m_overlay->repaint();
        if (OnSlideFrame)
            OnSlideFrame(static_cast<int>(k));
    }
    m_lastSlide = OutBarLayout::frameOffsets(pageHeight, m_frequency);

    oldGroup->hide();
    m_overlay->hide();
    m_overlay->composed = QPixmap();
    newGroup->update();
    update();
}

// --- painting

void GroupBarBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const OutBarLayout::Bar bar = layout();
    if (m_borderStyle == bsSingle) {
        if (m_ctl3D)
            drawFrame(painter, rect(), SystemColors::btnShadow(), SystemColors::btnHighlight());
        else
            drawFrame(painter, rect(), SystemColors::windowFrame(), SystemColors::windowFrame());
    }
    const QRect page = toQt(OutBarLayout::pageRect(bar));
    if (!ActiveGroup()) {
        painter.fillRect(page, SystemColors::btnFace());
    } else if (m_ctl3D && m_borderStyle == bsSingle) {
        const int top = page.top() - 2;
        const int bottom = page.top() + page.height() - 1;
        painter.fillRect(QRect(page.left() - 1, top, 1, bottom - top + 1), SystemColors::dkShadow3D());
    }
    for (int i = 0; i < m_groups.Count(); ++i)
        paintButton(painter, i);
}

void GroupBarBase::paintButton(QPainter &painter, int index)
{
    const OutBarLayout::Bar bar = layout();
    GroupBarGroup *group = m_groups.Items(index);
    const QRect button = toQt(OutBarLayout::buttonRect(bar, index));
    bool ownerDraw = false;
    if (OnGroupDraw) {
        painter.save();
        OnGroupDraw(this, group, painter, button, ownerDraw);
        painter.restore();
    }
    if (ownerDraw)
        return;
    const QRect gap = toQt(OutBarLayout::gapRect(bar, index));
    if (gap.height() > 0)
        painter.fillRect(gap, m_buttonSpaceColor);
    const bool pushed = index == m_pressed && m_pressedShown;
    const int inset = m_flatGroups && index != m_hot ? 1 : 2;
    drawPushFrame(painter, button, pushed);
    const QRect inner = button.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(inner, group->Color());

    QColor color = group->FontColor();
    if (!group->isEnabled())
        color = SystemColors::grayText();
    else if (m_hotTrack && index == m_hot)
        color = m_hotColor;
    painter.setPen(color);
    painter.setFont(group->font());
    QRect textRect = inner.adjusted(2, 0, -2, 0);
    if (pushed)
        textRect.translate(1, 1);
    int alignment = Qt::AlignHCenter;
    if (group->CaptionAlignment() == taLeftJustify)
        alignment = Qt::AlignLeft;
    else if (group->CaptionAlignment() == taRightJustify)
        alignment = Qt::AlignRight;
    const QString text =
        QFontMetrics(group->font())
            .elidedText(qtText(group->Caption()), Qt::ElideRight, std::max(textRect.width(), 0));
    painter.save();
    painter.setClipRect(inner);
    painter.drawText(textRect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void GroupBarBase::updateButton(int index)
{
    if (index >= 0 && index < m_groups.Count())
        update(CaptionButtonRect(index));
}

void GroupBarBase::resizeEvent(QResizeEvent *)
{
    placeGroups();
}

void GroupBarBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        placeGroups();
    QWidget::changeEvent(event);
}

// --- mouse

void GroupBarBase::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int hit = GetGroupAt(p.x(), p.y());
        if (hit >= 0 && m_groups.Items(hit)->isEnabled()) {
            m_pressed = hit;
            m_pressedShown = true;
            updateButton(hit);
        } else {
            m_pressed = -1;
            m_pressedShown = false;
        }
    } else if (event->button() == Qt::RightButton) {
        EndEdit(true);
    }
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void GroupBarBase::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons().testFlag(Qt::LeftButton)) {
        if (m_pressed >= 0) {
            const bool over = GetGroupAt(p.x(), p.y()) == m_pressed;
            if (over != m_pressedShown) {
                m_pressedShown = over;
                updateButton(m_pressed);
            }
        }
    } else if (event->buttons() == Qt::NoButton) {
        setHot(GetGroupAt(p.x(), p.y()));
    }
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), p.x(), p.y());
}

void GroupBarBase::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_pressed >= 0) {
        const int pressed = m_pressed;
        m_pressed = -1;
        m_pressedShown = false;
        if (GetGroupAt(p.x(), p.y()) == pressed) {
            const int hot = m_hot;
            m_hot = -1;
            updateButton(hot);
            updateButton(pressed);
            setActiveGroupIndex(pressed);
            setHot(GetGroupAt(p.x(), p.y()));
        } else {
            updateButton(pressed);
        }
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void GroupBarBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void GroupBarBase::setHot(int index)
{
    if (index == m_hot)
        return;
    const int old = m_hot;
    m_hot = index;
    updateButton(old);
    updateButton(index);
    QToolTip::hideText();
    setToolTip(index >= 0 ? qtText(m_groups.Items(index)->Hint()) : QString());
    if (index >= 0 && !m_hotPoll->isActive())
        m_hotPoll->start();
}

bool GroupBarBase::hotPollRunning() const
{
    return m_hotPoll->isActive();
}

void GroupBarBase::hotPollTick()
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (rect().contains(p) && GetGroupAt(p.x(), p.y()) >= 0)
        return;
    m_hotPoll->stop();
    setHot(-1);
}

// --- drag hover

bool GroupBarBase::itemDragHover(const QPoint &globalPos)
{
    const QPoint p = mapFromGlobal(globalPos);
    // The last row and column do not count.
    const bool accepted = p.x() >= 0 && p.y() >= 0 && p.x() < width() - 1 && p.y() < height() - 1;
    const int hit = accepted ? GetGroupAt(p.x(), p.y()) : -1;
    m_dragHoverPoint = p;
    if (hit != m_dragHover) {
        m_dragHover = hit;
        if (hit >= 0)
            m_dragHoverTimer->start();
        else
            m_dragHoverTimer->stop();
    }
    return accepted;
}

void GroupBarBase::itemDragLeave()
{
    m_dragHover = -1;
    m_dragHoverTimer->stop();
}

bool GroupBarBase::dragHoverTimerRunning() const
{
    return m_dragHoverTimer->isActive();
}

void GroupBarBase::dragHoverTick()
{
    m_dragHoverTimer->stop();
    const int index = m_dragHover;
    if (index >= 0 && GetGroupAt(m_dragHoverPoint.x(), m_dragHoverPoint.y()) == index)
        setActiveGroupIndex(index);
}

void GroupBarBase::dragEnterEvent(QDragEnterEvent *event)
{
    // Whoever accepts the drop (the drop target) decides; the bar only opens groups under the pointer.
    itemDragHover(mapToGlobal(event->position().toPoint()));
}

void GroupBarBase::dragMoveEvent(QDragMoveEvent *event)
{
    itemDragHover(mapToGlobal(event->position().toPoint()));
}

void GroupBarBase::dragLeaveEvent(QDragLeaveEvent *)
{
    itemDragLeave();
}

void GroupBarBase::dropEvent(QDropEvent *)
{
    itemDragLeave();
}

// --- caption editing

bool GroupBarBase::Editing() const
{
    return m_editor && m_editIndex >= 0;
}

void GroupBarBase::EditCaption(int index)
{
    if (Editing()) {
        EndEdit(true);
        return;
    }
    const QRect button = CaptionButtonRect(index);
    if (!m_editor)
        m_editor = new GroupCaptionEditor(this);
    m_editIndex = index;
    m_editEnded = false;
    m_editor->setFont(m_groups.Items(index)->font());
    m_editor->setGeometry(button);
    m_editor->setText(qtText(m_groups.Items(index)->Caption()));
    m_editor->selectAll();
    m_editor->raise();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void GroupBarBase::EndEdit(bool commit)
{
    if (!Editing())
        return;
    const int index = m_editIndex;
    m_editIndex = -1;
    m_editEnded = true;
    const QString text = m_editor->text();
    m_editor->hide();
    if (commit && index < m_groups.Count())
        ChangeGroupCaption(m_groups.Items(index), ansiText(text));
}

void GroupBarBase::ChangeGroupCaption(GroupBarGroup *group, const AnsiString &caption)
{
    if (caption == group->Caption())
        return;
    bool canChange = true;
    if (OnGroupCaptionChanging)
        OnGroupCaptionChanging(this, group, caption, canChange);
    if (!canChange)
        return;
    group->m_caption = caption;
    if (OnGroupCaptionChanged)
        OnGroupCaptionChanged(this, group);
    update();
}
