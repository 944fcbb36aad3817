/*
 * Paints one line of text whose pen is a horizontal linear gradient. The text rectangle is first
 * aligned inside the widget, and the gradient is stretched across exactly that rectangle.
 */
#include "kit/GradientLabel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

GradientLabel::GradientLabel(const QString &text, const QColor &from, const QColor &to, QWidget *parent)
    : QWidget(parent), m_text(text), m_from(from), m_to(to)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void GradientLabel::setText(const QString &text)
{
    m_text = text;
    // sizeHint depends on the text, so layouts must be told to ask again.
    updateGeometry();
    update();
}

void GradientLabel::setColors(const QColor &from, const QColor &to)
{
    m_from = from;
    m_to = to;
    update();
}

void GradientLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize GradientLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(m_text) + 2, fm.height());
}

void GradientLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Places a box of the text's exact size using the alignment and layout direction. Tying the
    // gradient to this box makes the colours run from the first character to the last, whatever
    // the widget's width.
    const QRect textRect =
        QStyle::alignedRect(layoutDirection(), m_alignment,
                            QSize(fontMetrics().horizontalAdvance(m_text), fontMetrics().height()), rect());
    QLinearGradient gradient(textRect.left(), 0, textRect.right(), 0);
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
