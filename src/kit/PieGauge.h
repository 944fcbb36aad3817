#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

// A pie gauge: an ellipse filling up clockwise from twelve o'clock as the progress goes from the minimum to
// the maximum, with the percentage done written in the middle.
class PieGauge : public QWidget
{
    Q_OBJECT
public:
    explicit PieGauge(QWidget *parent = nullptr);

    std::int64_t MinValue() const { return m_min; }
    void setMinValue(std::int64_t value);
    std::int64_t MaxValue() const { return m_max; }
    void setMaxValue(std::int64_t value);
    std::int64_t Progress() const { return m_progress; }
    void setProgress(std::int64_t value); // kept within the minimum and the maximum
    void addProgress(std::int64_t step);

    // The whole percentage the progress stands at (0 ... 100).
    int percentDone() const;

    QColor foreColor() const { return m_fore; } // the part done
    void setForeColor(const QColor &color);
    QColor backColor() const { return m_back; } // the part to go
    void setBackColor(const QColor &color);
    QColor textColor() const { return m_text; }
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_min = 0;
    std::int64_t m_max = 100;
    std::int64_t m_progress = 0;
    QColor m_fore = Qt::black;
    QColor m_back = Qt::white;
    QColor m_text = Qt::black;
};
