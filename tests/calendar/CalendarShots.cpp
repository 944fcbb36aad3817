// Saves pictures of the system time window (offscreen) for a look by eye: calendar_shots <folder>.
#include "calendar/MonthCalendar.h"
#include "calendar/TimeWindow.h"
#include "kit/KitStyle.h"
#include "kit/DigitalClock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>

namespace {

void save(QWidget *w, const QString &folder, const QString &name)
{
    const QImage shot = w->grab().toImage();
    shot.save(QDir(folder).filePath(name));
    shot.scaled(shot.size() * 2).save(QDir(folder).filePath(QStringLiteral("x2-") + name));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    Platform::Services services;
    TimeWindow form(services);
    form.onCreated();
    form.show();
    QApplication::processEvents();
    save(&form, folder, QStringLiteral("form12-today.png"));

    // The pointer over a day: that day's texts are drawn bold.
    const QRect cell = form.calendar()->cellRect({3, 2});
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     form.calendar()->mapToGlobal(QPointF(cell.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.calendar(), &move);
    QApplication::processEvents();
    save(&form, folder, QStringLiteral("form12-hover.png"));

    // A month of six rows: the window grows to hold it.
    form.calendar()->setDate(QDateTime(QDate(2005, 7, 4), QTime(15, 44, 34)));
    QApplication::processEvents();
    save(&form, folder, QStringLiteral("form12-six-rows.png"));

    // The stored layout's date, with the festival colours: a month with the lunar new year.
    form.calendar()->setDate(QDateTime(QDate(2005, 2, 4), QTime(15, 44, 34)));
    QApplication::processEvents();
    save(&form, folder, QStringLiteral("form12-spring-festival.png"));
    form.calendar()->setDate(QDateTime(QDate(2005, 1, 4), QTime(15, 44, 34)));
    QApplication::processEvents();
    save(&form, folder, QStringLiteral("form12-new-year.png"));
    return 0;
}
