/*
 * Shows the local time as a row of fixed-width character cells inside a bevelled panel, and
 * repaints only the cells whose character changed. A timer started in showEvent and stopped in
 * hideEvent calls refresh at each tick. refresh reads the injectable time source and compares how
 * far the wall time moved with how far a steady timer moved. A mismatch or a change in text length
 * makes it repaint the whole panel; otherwise it passes each changed cell's rectangle to update,
 * and paintEvent draws only the cells inside the region to repaint.
 */
#include "kit/DigitalClock.h"

#include <QLocale>
#include <QPainter>
#include <QPaintEvent>

namespace {

// The largest allowed gap between the wall and steady steps. For example, a tick measures 450 ms
// on the steady timer, but the wall time moved 3 600 450 ms. The gap is 3 600 000, far over 1000,
// so the whole panel is repainted.
constexpr qint64 kTimeChangeSlackMs = 1000;

// Takes the first character of the locale's short time format that is neither a letter nor a
// space. "HH:mm" gives ':' and "h.mm" gives '.'. Falls back to ':' when the format has no such
// character.
QChar timeSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace())
            return c;
    }
    return QLatin1Char(':');
}

} // namespace

DigitalClock::DigitalClock(QWidget *parent)
    : BevelPanel(parent), m_source([] { return QDateTime::currentDateTime(); })
{
    setBevelOuter(Bevel::Raised);
    setBevelInner(Bevel::Lowered);
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, &DigitalClock::refresh);
    // Sets the text and both baselines now, so the first tick compares against a real previous
    // reading.
    m_text = timeText(m_source().time());
    m_lastWall = m_source();
    m_steady.start();
}

QString DigitalClock::timeText(const QTime &time)
{
    const QString sep(timeSeparator());
    auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return twoDigits(time.hour()) + sep + twoDigits(time.minute()) + sep + twoDigits(time.second());
}

QRect DigitalClock::characterRect(int index) const
{
    const QRect inner = innerRect();
    const int cell = fontMetrics().horizontalAdvance(QLatin1Char('8'));
    // Centres the whole row using one cell width per character. With 8 characters, cells 7 px wide
    // and an inner width of 100, the row starts 22 px in, and cell 3 starts 21 px further right.
    const int left = inner.left() + (inner.width() - cell * static_cast<int>(m_text.size())) / 2;
    return QRect(left + index * cell, inner.top(), cell, inner.height());
}

QList<int> DigitalClock::changedCharacters(const QString &from, const QString &to)
{
    QList<int> changed;
    for (int i = 0; i < to.size(); ++i) {
        // A length mismatch marks every index of the new text, and the short-circuit keeps from[i]
        // from being read out of range.
        if (from.size() != to.size() || from[i] != to[i])
            changed.append(i);
    }
    return changed;
}

void DigitalClock::setTimeSource(std::function<QDateTime()> source)
{
    m_source = std::move(source);
    // Resets both baselines to the new source, so the next refresh does not read the switch of
    // source as a change of system time.
    m_lastWall = m_source();
    m_steady.restart();
    m_text = timeText(m_lastWall.time());
    update();
}

void DigitalClock::refresh()
{
    const QDateTime now = m_source();
    const qint64 wallStep = m_lastWall.msecsTo(now);
    // restart returns the steady time since the previous reading and starts the next interval in
    // the same step.
    const qint64 steadyStep = m_steady.restart();
    m_lastWall = now;
    const QString text = timeText(now.time());
    if (qAbs(wallStep - steadyStep) > kTimeChangeSlackMs || text.size() != m_text.size()) {
        // The system time was set (or the text changed its length): draw everything anew.
        m_text = text;
        update();
        return;
    }
    const QList<int> changed = changedCharacters(m_text, text);
    m_text = text;
    for (int i : changed)
        update(characterRect(i));
}

void DigitalClock::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintPanel(painter);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < m_text.size(); ++i) {
        const QRect cell = characterRect(i);
        // Skips cells outside the region to repaint, so the per-cell updates from refresh redraw
        // just those characters.
        if (event->region().intersects(cell))
            painter.drawText(cell, Qt::AlignCenter, QString(m_text[i]));
    }
}

void DigitalClock::showEvent(QShowEvent *event)
{
    BevelPanel::showEvent(event);
    // Whenever it is shown, the clock shows the time of now, not the time it was hidden at.
    m_lastWall = m_source();
    m_steady.restart();
    m_text = timeText(m_lastWall.time());
    if (!m_timer.isActive())
        m_timer.start();
}

void DigitalClock::hideEvent(QHideEvent *event)
{
    BevelPanel::hideEvent(event);
    // The timer runs only while the clock is visible, and showEvent resets the baselines before
    // starting it again.
    m_timer.stop();
}
