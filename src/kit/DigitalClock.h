#pragma once

#include "kit/BevelPanel.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <functional>

// The digital clock: the local time as hours, minutes and seconds, 24-hour, two digits each (13:05:09).
// Every character sits in a cell as wide as the digit 8, so the line does not jitter as digits change; the
// line is centred inside a raised outer and a lowered inner bevel. A 450 ms tick redraws only the
// characters that changed, and everything when the system time was set.
class DigitalClock : public BevelPanel
{
    Q_OBJECT
public:
    explicit DigitalClock(QWidget *parent = nullptr);

    // The text shown now.
    QString text() const { return m_text; }
    // The time as the clock shows it, with the locale's time separator.
    static QString timeText(const QTime &time);
    // The cell of character i of the text.
    QRect characterRect(int index) const;
    // The characters that differ between two texts; all of them when the lengths differ.
    static QList<int> changedCharacters(const QString &from, const QString &to);

    // Where the clock reads the time: the system clock unless a test gives another.
    void setTimeSource(std::function<QDateTime()> source);
    // Reads the time and redraws what changed; the tick calls it.
    void refresh();

    static constexpr int kInterval = 450;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_text;
    std::function<QDateTime()> m_source;
    QTimer m_timer;
    // To notice a change of the system time: the wall clock moved differently from the steady clock.
    QDateTime m_lastWall;
    QElapsedTimer m_steady;
};
