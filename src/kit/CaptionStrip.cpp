/*
 * Draws a window's custom title strip: a gradient background, frame lines, the title and minimize,
 * maximize and close buttons on the right, and turns mouse input into window actions. Painting and
 * hit testing share buttonRect, so what is drawn is what responds. A press on a button is
 * remembered and fires only if released over the same button; a press elsewhere drags the whole
 * window by its offset from the frame's corner. Mouse tracking delivers moves without a button
 * held, which keep the hover state current; leaving clears it.
 */
#include "kit/CaptionStrip.h"

#include "kit/KitStyle.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kButtonSize = 19;
constexpr int kButtonGap = 2;
constexpr int kRightMargin = 4;

// The title in bold 13 pixels where it fits; a narrow window (the sidebar) gets a lighter or smaller face
// before the title is cut short.
QFont titleFont(const QString &title, int width)
{
    // Tried in order; if none fits, the smallest is used and the paint elides the title.
    const QFont candidates[] = {KitStyle::songTi(13, true), KitStyle::songTi(13), KitStyle::songTi(12),
                                KitStyle::songTi(11)};
    for (const QFont &font : candidates) {
        if (QFontMetrics(font).horizontalAdvance(title) <= width)
            return font;
    }
    return candidates[std::size(candidates) - 1];
}

} // namespace

CaptionStrip::CaptionStrip(QWidget *window) : QWidget(window)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionStrip::setTitle(const QString &title)
{
    m_title = title;
    update();
}

QRect CaptionStrip::buttonRect(Button button) const
{
    // Buttons are centred vertically; slot 0 is rightmost.
    const int top = (height() - kButtonSize) / 2;
    int slot = 0;
    switch (button) {
    case Button::Close: slot = 0; break;
    case Button::Maximize: slot = 1; break;
    case Button::Minimize: slot = 2; break;
    // An empty rect contains no point, so None never matches in buttonAt.
    case Button::None: return {};
    }
    // Width 400, height 25: top is 3, and Close spans x 377–395, Maximize x 356–374, Minimize x
    // 335–353.
    const int right = width() - kRightMargin - slot * (kButtonSize + kButtonGap);
    return QRect(right - kButtonSize, top, kButtonSize, kButtonSize);
}

CaptionStrip::Button CaptionStrip::buttonAt(QPoint pos) const
{
    for (Button b : {Button::Close, Button::Maximize, Button::Minimize}) {
        if (buttonRect(b).contains(pos))
            return b;
    }
    return Button::None;
}

void CaptionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, KitStyle::captionTop());
    gradient.setColorAt(0.45, KitStyle::captionBottom());
    gradient.setColorAt(1.0, KitStyle::captionBottom().darker(115));
    painter.fillRect(rect(), gradient);
    // Continue the window's 1-pixel frame around the strip, so the outline runs unbroken.
    painter.setPen(KitStyle::frameColor());
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);

    painter.setPen(Qt::white);
    // The text runs from x 6 to two pixels short of the minimize button; with Minimize at 335 the
    // width is 327.
    const QRect textRect(6, 0, buttonRect(Button::Minimize).left() - 8, height());
    painter.setFont(titleFont(m_title, textRect.width()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, textRect.width()));

    painter.setRenderHint(QPainter::Antialiasing);
    for (Button b : {Button::Minimize, Button::Maximize, Button::Close}) {
        // The half-pixel inset puts the 1-pixel antialiased border on pixel centres.
        const QRectF r = QRectF(buttonRect(b)).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = b == Button::Close ? QColor(218, 70, 32) : QColor(40, 110, 240);
        // Darkened only while pressed and hovered; moving off the pressed button shows it normal,
        // matching the release that cancels.
        if (m_pressed == b && m_hot == b)
            fill = fill.darker(130);
        else if (m_hot == b)
            fill = fill.lighter(125);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(r, 3, 3);

        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        // The glyph sits 5 pixels inside the button.
        const QRectF g = r.adjusted(5, 5, -5, -5);
        switch (b) {
        case Button::Minimize:
            painter.drawLine(QPointF(g.left(), g.bottom()), QPointF(g.right() - 2, g.bottom()));
            break;
        case Button::Maximize:
            painter.drawRect(g);
            break;
        case Button::Close:
            painter.drawLine(g.topLeft(), g.bottomRight());
            painter.drawLine(g.topRight(), g.bottomLeft());
            break;
        case Button::None:
            break;
        }
    }
}

void CaptionStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = buttonAt(event->position().toPoint());
    if (m_pressed == Button::None) {
        m_dragging = true;
        // The offset from the frame's corner keeps the grabbed point under the pointer while the
        // window moves.
        m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
    update();
}

void CaptionStrip::mouseMoveEvent(QMouseEvent *event)
{
    // While dragging, hover is not tracked.
    if (m_dragging) {
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    const Button hot = buttonAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const Button released = buttonAt(event->position().toPoint());
    const Button pressed = m_pressed;
    m_pressed = Button::None;
    m_dragging = false;
    update();
    // A release outside the pressed button, or after a drag, does nothing.
    if (pressed != Button::None && pressed == released)
        activate(pressed);
}

void CaptionStrip::leaveEvent(QEvent *)
{
    m_hot = Button::None;
    update();
}

void CaptionStrip::activate(Button button)
{
    QWidget *w = window();
    switch (button) {
    case Button::Minimize:
        w->showMinimized();
        break;
    case Button::Maximize:
        // Toggles between maximized and normal.
        w->isMaximized() ? w->showNormal() : w->showMaximized();
        break;
    case Button::Close:
        w->close();
        break;
    case Button::None:
        break;
    }
}
