// Saves pictures of the system time window (offscreen) for a look by eye: calendar_shots <folder>.
#include "calendar/MonthCalendar.h"
#include "calendar/TimeWindow.h"
#include "kit/DigitalClock.h"
#include "support/ShotProgram.h"

#include <QApplication>
#include <QMouseEvent>

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);
    bool ok = true;
    const auto save = [&](QWidget &window, const QString &name) { ok = shots.save(window, name, 2) && ok; };

    Platform::Services services;
    TimeWindow form(services);
    form.onCreated();
    form.show();
    save(form, QStringLiteral("form12-today.png"));

    // The pointer over a day: that day's texts are drawn bold.
    const QRect cell = form.calendar()->cellRect({3, 2});
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     form.calendar()->mapToGlobal(QPointF(cell.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.calendar(), &move);
    save(form, QStringLiteral("form12-hover.png"));

    // A month of six rows: the window grows to hold it.
    form.calendar()->setDate(QDateTime(QDate(2005, 7, 4), QTime(15, 44, 34)));
    save(form, QStringLiteral("form12-six-rows.png"));

    // The stored layout's date, with the festival colours: a month with the lunar new year.
    form.calendar()->setDate(QDateTime(QDate(2005, 2, 4), QTime(15, 44, 34)));
    save(form, QStringLiteral("form12-spring-festival.png"));
    form.calendar()->setDate(QDateTime(QDate(2005, 1, 4), QTime(15, 44, 34)));
    save(form, QStringLiteral("form12-new-year.png"));
    return ok ? 0 : 1;
}
