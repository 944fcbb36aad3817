#include "calendar/TimeWindow.h"

#include "kit/BevelPanel.h"
#include "calendar/MonthCalendar.h"
#include "kit/KitStyle.h"
#include "kit/DigitalClock.h"

#include <QEvent>

#include <algorithm>

namespace {

const QColor kCream(248, 246, 230);
const QColor kNavy(0, 0, 128);
constexpr int kCalendarTop = 60;
// The room the window leaves under a calendar of five rows (256 - 60 - 190).
constexpr int kBottomMargin = 6;

KalendarFont songTi(int pixelSize, const QColor &color = Qt::black)
{
    return {KitStyle::songTi(pixelSize), color};
}

} // namespace

TimeWindow::TimeWindow(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("TimeWindow"), QStringLiteral("系统时间检测"), QSize(kClientWidth, kClientHeight),
              Caption::Strip, parent)
{
    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 32, 148, 25);
    Panel1->setColor(kCream);
    Panel1->setBevelOuter(BevelPanel::Bevel::Raised);
    Panel1->setBevelInner(BevelPanel::Bevel::Lowered);

    RxClock1 = new DigitalClock(this);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->setGeometry(160, 32, 148, 25);
    RxClock1->setColor(kCream);

    LdKalendar1 = new MonthCalendar(this);
    LdKalendar1->setObjectName(QStringLiteral("LdKalendar1"));
    LdKalendar1->move(8, kCalendarTop);
    LdKalendar1->setBevelOuter(BevelPanel::Bevel::Raised);
    LdKalendar1->setBevelInner(BevelPanel::Bevel::Lowered);
    LdKalendar1->setColor(kCream);
    LdKalendar1->setOptions(MonthCalendarOptions::all());
    LdKalendar1->setHSpace(4);
    LdKalendar1->setVSpace(2);
    LdKalendar1->setBorder(10);
    LdKalendar1->setSpace(2);
    LdKalendar1->setSundayColor(QColor(255, 0, 0));
    LdKalendar1->setSaturdayColor(QColor(0, 128, 0));
    LdKalendar1->setTodayColor(QColor(0, 0, 255));
    LdKalendar1->setHolidayColor(QColor(255, 0, 0));
    LdKalendar1->setWeekString(QStringLiteral("星期"));
    LdKalendar1->setFontNumber(songTi(12));
    LdKalendar1->setFontTitle(songTi(14, kNavy));
    LdKalendar1->setFontWord(songTi(12));
    LdKalendar1->setFontWeek(songTi(12));
    LdKalendar1->setAutoSize(true);
    // The calendar opens on today (it was made with the moment of its creation).
    LdKalendar1->setDate(QDateTime::currentDateTime());
    LdKalendar1->installEventFilter(this);
    fitCalendar();
}

QString TimeWindow::shortDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-M-d"));
}

void TimeWindow::FormCreate()
{
    Panel1->setCaption(shortDateText(LdKalendar1->Date().date()));
}

void TimeWindow::showEvent(QShowEvent *event)
{
    KitForm::showEvent(event);
    fitCalendar();
    // A program left running past midnight opens on the new day, with the date panel beside it.
    const QDateTime now = QDateTime::currentDateTime();
    if (now.date() != LdKalendar1->Date().date()) {
        LdKalendar1->setDate(now);
        LdKalendar1->update();
        Panel1->setCaption(shortDateText(LdKalendar1->Date().date()));
    }
}

bool TimeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LdKalendar1 && event->type() == QEvent::Resize)
        fitCalendar();
    return KitForm::eventFilter(watched, event);
}

void TimeWindow::fitCalendar()
{
    // A month of six rows is taller than the room under the clock: the window grows to hold it, and
    // takes its own height back for shorter months.
    const int height = std::max(kClientHeight, kCalendarTop + LdKalendar1->height() + kBottomMargin);
    if (height != this->height())
        setFixedSize(kClientWidth, height);
}
