/*
 * A page of the group bar: a child widget filled with its colour that stretches its controls over
 * its whole area and holds the caption settings the bar draws. Caption, colour and enabled changes
 * repaint the bar through changed(). Changes that alter button heights go through metricsChanged()
 * to relayout the bar. Index changes are forwarded to the bar's moveGroup. Once the bar clears
 * m_bar on removal, these forwards do nothing.
 */
#include "widgets/GroupBarGroup.h"

#include "kit/KitApplication.h"
#include "widgets/GroupBar.h"
#include "widgets/ItemList.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

GroupBarGroup::GroupBarGroup(GroupBar *bar) : QWidget(bar), m_bar(bar)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hidden until the bar's placeGroups shows it as the open page.
    hide();
}

GroupBarGroup::~GroupBarGroup()
{
    // Freeing a group removes it from its bar. A handler failing meanwhile cannot leave a destructor: it is
    // shown as any failing handler is.
    if (!m_bar)
        return;
    try {
        m_bar->groupDestroyed(this);
    } catch (...) {
        Kit::showCurrentException();
    }
}

void GroupBarGroup::changed()
{
    if (m_bar)
        m_bar->update();
}

void GroupBarGroup::metricsChanged()
{
    if (m_bar)
        m_bar->placeGroups();
}

void GroupBarGroup::setCaption(const AnsiString &caption)
{
    m_caption = caption;
    changed();
}

void GroupBarGroup::setCaptionAlignment(Qt::Alignment alignment)
{
    m_captionAlignment = alignment;
    changed();
}

void GroupBarGroup::setCaptionAutoSize(bool on)
{
    m_captionAutoSize = on;
    metricsChanged();
}

void GroupBarGroup::setCaptionHeight(int height)
{
    m_captionHeight = height;
    metricsChanged();
}

int GroupBarGroup::groupIndex() const
{
    return m_bar ? m_bar->indexOf(this) : -1;
}

void GroupBarGroup::setGroupIndex(int index)
{
    if (m_bar)
        m_bar->moveGroup(this, index);
}

void GroupBarGroup::setColor(const QColor &color)
{
    m_color = color;
    // The group repaints its own background and the bar repaints the caption.
    update();
    changed();
}

void GroupBarGroup::setFontColor(const QColor &color)
{
    m_fontColor = color;
    changed();
}

ItemList *GroupBarGroup::list() const
{
    // Only direct children are searched; when there are several, one of them is returned.
    return findChild<ItemList *>(QString(), Qt::FindDirectChildrenOnly);
}

void GroupBarGroup::fillWith(QWidget *control)
{
    if (control->parentWidget() != this)
        control->setParent(this);
    // QPointer entries turn null when their control is deleted; resizeEvent drops those before
    // resizing the rest.
    m_fill.emplace_back(control);
    control->setGeometry(rect());
    control->show();
}

int GroupBarGroup::fontHeight() const
{
    const QFont f = font();
    // The result is negative. For example, a 9-point font at 96 dpi gives 9 * 96 / 72 = 12,
    // returned as -12.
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
    if (event->type() == QEvent::FontChange)
        metricsChanged();
    if (event->type() == QEvent::EnabledChange)
        changed();
    QWidget::changeEvent(event);
}

void GroupBarGroup::mousePressEvent(QMouseEvent *event)
{
    if (m_bar && event->button() == Qt::RightButton)
        m_bar->endEditing(true);
    // The press is ignored so it passes on to the parent widget after any edit is committed.
    event->ignore();
}
