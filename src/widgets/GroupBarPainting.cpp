// Painting the group bar: its border, the empty page, and the caption buttons.

#include "widgets/GroupBar.h"

#include "kit/QtText.h"
#include "widgets/Bevel.h"
#include "widgets/LayoutRect.h"

#include <QPainter>
#include <algorithm>

void GroupBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The layout is computed once and shared by all the painting below.
    const GroupBarLayout::Bar bar = layout();
    if (m_borderStyle == BorderStyle::Single) {
        if (m_ctl3D)
            Bevel::drawFrame(painter, rect(), SystemColors::kBtnShadow, SystemColors::kBtnHighlight);
        else
            Bevel::drawFrame(painter, rect(), SystemColors::kWindowFrame, SystemColors::kWindowFrame);
    }
    const QRect page = qtRect(GroupBarLayout::pageRect(bar));
    // With no open group the page is filled with button face. With an open group, a 3D single
    // border instead gets a one-pixel dark line along the page's left side, starting two rows
    // above the page.
    if (!activeGroup()) {
        painter.fillRect(page, SystemColors::btnFace());
    } else if (m_ctl3D && m_borderStyle == BorderStyle::Single) {
        const int top = page.top() - 2;
        const int bottom = page.top() + page.height() - 1;
        painter.fillRect(QRect(page.left() - 1, top, 1, bottom - top + 1), SystemColors::kDkShadow3D);
    }
    for (int i = 0; i < groupCount(); ++i)
        paintButton(painter, bar, i);
}

void GroupBar::paintButton(QPainter &painter, const GroupBarLayout::Bar &bar, int index)
{
    GroupBarGroup *group = this->group(index);
    const QRect button = qtRect(GroupBarLayout::buttonRect(bar, index));
    bool ownerDraw = false;
    // onGroupDraw paints first, inside a saved painter state. Setting ownerDraw skips all default
    // painting of that button, gap included.
    if (onGroupDraw) {
        painter.save();
        onGroupDraw(this, group, painter, button, ownerDraw);
        painter.restore();
    }
    if (ownerDraw)
        return;
    const QRect gap = qtRect(GroupBarLayout::gapRect(bar, index));
    if (gap.height() > 0)
        painter.fillRect(gap, m_buttonSpaceColor);
    const bool pushed = index == m_pressed && m_pressedShown;
    if (pushed)
        Bevel::drawSunken(painter, button);
    else
        Bevel::drawRaised(painter, button);
    // A flat caption's fill covers one more pixel of the bevel, except on the hot caption.
    const int inset = m_flatGroups && index != m_hot ? 1 : 2;
    const QRect inner = button.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(inner, group->color());
    paintCaption(painter, *group, index, inner, pushed);
}

void GroupBar::paintCaption(QPainter &painter, const GroupBarGroup &group, int index, const QRect &inner,
                            bool pushed)
{
    QColor color = group.fontColor();
    if (!group.isEnabled())
        color = SystemColors::kGrayText;
    else if (m_hotTrack && index == m_hot)
        color = m_hotColor;
    QRect textRect = inner.adjusted(2, 0, -2, 0);
    // Pushed text shifts one pixel down and right.
    if (pushed)
        textRect.translate(1, 1);
    // The text is elided on the right to fit. The max keeps the width from going negative on very
    // narrow buttons.
    const QString text =
        QFontMetrics(group.font())
            .elidedText(qtText(group.caption()), Qt::ElideRight, std::max(textRect.width(), 0));
    painter.save();
    painter.setPen(color);
    painter.setFont(group.font());
    // Clipping to the fill keeps the text from drawing over the bevel.
    painter.setClipRect(inner);
    painter.drawText(textRect, group.captionAlignment() | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void GroupBar::updateButton(int index)
{
    // Indices outside the groups, such as -1 for no hot or pressed caption, are ignored, so
    // callers need not check them.
    if (index >= 0 && index < groupCount())
        update(captionButtonRect(index));
}
