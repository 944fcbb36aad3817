/*
 * Paints a checkable button as a small square box, a hand-placed check mark and an optional
 * caption to its right. The hover flag set by the enter and leave events adds an inner highlight
 * border. QAbstractButton handles the toggling, and the whole widget area counts as a hit.
 */
#include "kit/FlatCheckBox.h"

#include "kit/KitStyle.h"

#include <QPainter>

namespace {

constexpr int kGap = 5;

} // namespace

FlatCheckBox::FlatCheckBox(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize FlatCheckBox::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The caption adds the gap, its width and 2 px. A 40 px caption with a 15 px font height gives
    // 13+5+40+2 = 60 by max(13,15)+2 = 17.
    const int textWidth = text().isEmpty() ? 0 : kGap + fm.horizontalAdvance(text()) + 2;
    return QSize(kBoxSize + textWidth, std::max(kBoxSize, fm.height()) + 2);
}

QRect FlatCheckBox::boxRect() const
{
    // Centres the box vertically. At a height of 17 the box's top is at 2.
    return QRect(0, (height() - kBoxSize) / 2, kBoxSize, kBoxSize);
}

bool FlatCheckBox::hitButton(const QPoint &pos) const
{
    // Any point of the widget, caption included, toggles the box.
    return rect().contains(pos);
}

void FlatCheckBox::enterEvent(QEnterEvent *event)
{
    // The hover state feeds the inner highlight border in paintEvent.
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatCheckBox::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = boxRect();
    const bool enabled = isEnabled();

    painter.fillRect(box, isDown() ? QColor(220, 220, 212) : Qt::white);
    painter.setPen(enabled ? KitStyle::flatBorder() : QColor(160, 160, 160));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (m_hot && enabled) {
        painter.setPen(KitStyle::flatHot());
        painter.drawRect(box.adjusted(1, 1, -2, -2));
    }
    if (isChecked()) {
        // The classic check mark: seven columns, three pixels tall, pixel for pixel.
        static constexpr int kTops[] = {2, 3, 4, 3, 2, 1, 0};
        const QColor mark = enabled ? QColor(33, 161, 33) : QColor(160, 160, 160);
        const int x0 = box.left() + 3;
        const int y0 = box.top() + 3;
        for (int i = 0; i < 7; ++i)
            painter.fillRect(x0 + i, y0 + kTops[i], 1, 3, mark);
    }
    if (!text().isEmpty()) {
        painter.setPen(enabled ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
        // The caption starts kGap pixels after the box's last column: with a 13 px box, at x = 18.
        const QRect textRect(box.right() + 1 + kGap, 0, width() - box.width() - kGap, height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) {
            // The dotted focus frame wraps the caption's drawn bounds, not the whole text
            // rectangle.
            QRect focus = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
            painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
            painter.drawRect(focus.adjusted(-1, 0, 0, -1));
        }
    }
}
