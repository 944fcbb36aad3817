#include "kit/PieGauge.h"

#include <QPainter>

#include <algorithm>

PieGauge::PieGauge(QWidget *parent) : QWidget(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void PieGauge::setMinValue(std::int64_t value)
{
    m_min = value;
    m_max = std::max(m_max, m_min);
    setProgress(m_progress);
}

void PieGauge::setMaxValue(std::int64_t value)
{
    m_max = value;
    m_min = std::min(m_min, m_max);
    setProgress(m_progress);
}

void PieGauge::setProgress(std::int64_t value)
{
    const std::int64_t kept = std::clamp(value, m_min, m_max);
    if (kept == m_progress)
        return;
    m_progress = kept;
    update();
}

void PieGauge::addProgress(std::int64_t step)
{
    setProgress(m_progress + step);
}

int PieGauge::percentDone() const
{
    if (m_max <= m_min)
        return 0;
    return static_cast<int>((m_progress - m_min) * 100 / (m_max - m_min));
}

void PieGauge::setForeColor(const QColor &color)
{
    m_fore = color;
    update();
}

void PieGauge::setBackColor(const QColor &color)
{
    m_back = color;
    update();
}

void PieGauge::setTextColor(const QColor &color)
{
    m_text = color;
    update();
}

void PieGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ellipse = QRectF(rect()).adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_back);
    painter.drawEllipse(ellipse);

    const double done = m_max > m_min ? double(m_progress - m_min) / double(m_max - m_min) : 0.0;
    if (done > 0) {
        painter.setBrush(m_fore);
        if (done >= 1.0)
            painter.drawEllipse(ellipse);
        else // Qt counts sixteenths of a degree, anticlockwise from three o'clock
            painter.drawPie(ellipse, 90 * 16, -static_cast<int>(done * 360 * 16));
    }

    painter.setPen(m_text);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(percentDone()));
}
