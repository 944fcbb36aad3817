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
    : KitForm(QStringLiteral("TimeWindow"), QStringLiteral("系统时间检测"),
              QSize(kClientWidth, kClientHeight), Caption::Strip, parent)
{
    m_datePanel = new BevelPanel(this);
    m_datePanel->setObjectName(QStringLiteral("m_datePanel"));
    m_datePanel->setGeometry(8, 32, 148, 25);
    m_datePanel->setColor(kCream);
    m_datePanel->setBevelOuter(BevelPanel::Bevel::Raised);
    m_datePanel->setBevelInner(BevelPanel::Bevel::Lowered);

    m_clock = new DigitalClock(this);
    m_clock->setObjectName(QStringLiteral("m_clock"));
    m_clock->setGeometry(160, 32, 148, 25);
    m_clock->setColor(kCream);

    m_calendar = new MonthCalendar(this);
    m_calendar->setObjectName(QStringLiteral("m_calendar"));
    m_calendar->move(8, kCalendarTop);
    m_calendar->setBevelOuter(BevelPanel::Bevel::Raised);
    m_calendar->setBevelInner(BevelPanel::Bevel::Lowered);
    m_calendar->setColor(kCream);
    m_calendar->setOptions(MonthCalendarOptions::all());
    m_calendar->setHSpace(4);
    m_calendar->setVSpace(2);
    m_calendar->setBorder(10);
    m_calendar->setSpace(2);
    m_calendar->setSundayColor(QColor(255, 0, 0));
    m_calendar->setSaturdayColor(QColor(0, 128, 0));
    m_calendar->setTodayColor(QColor(0, 0, 255));
    m_calendar->setHolidayColor(QColor(255, 0, 0));
    m_calendar->setWeekString(QStringLiteral("星期"));
    m_calendar->setFontNumber(songTi(12));
    m_calendar->setFontTitle(songTi(14, kNavy));
    m_calendar->setFontWord(songTi(12));
    m_calendar->setFontWeek(songTi(12));
    m_calendar->setAutoSize(true);
    // The calendar opens on today (it was made with the moment of its creation).
    m_calendar->setDate(QDateTime::currentDateTime());
    m_calendar->installEventFilter(this);
    fitCalendar();
}

QString TimeWindow::shortDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-M-d"));
}

void TimeWindow::onCreated()
{
    m_datePanel->setCaption(shortDateText(m_calendar->date().date()));
}

void TimeWindow::showEvent(QShowEvent *event)
{
    KitForm::showEvent(event);
    fitCalendar();
    // A program left running past midnight opens on the new day, with the date panel beside it.
    const QDateTime now = QDateTime::currentDateTime();
    if (now.date() != m_calendar->date().date()) {
        m_calendar->setDate(now);
        m_calendar->update();
        m_datePanel->setCaption(shortDateText(m_calendar->date().date()));
    }
}

bool TimeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_calendar && event->type() == QEvent::Resize)
        fitCalendar();
    return KitForm::eventFilter(watched, event);
}

void TimeWindow::fitCalendar()
{
    // A month of six rows is taller than the room under the clock: the window grows to hold it, and
    // takes its own height back for shorter months.
    const int height = std::max(kClientHeight, kCalendarTop + m_calendar->height() + kBottomMargin);
    if (height != this->height())
        setFixedSize(kClientWidth, height);
}
