#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

class BevelPanel;
class DigitalClock;
class MonthCalendar;

// The system time window: a date panel and a running clock side by side, the month calendar with lunar
// dates under them.
class TimeWindow : public KitForm
{
    Q_OBJECT
public:
    explicit TimeWindow(const Platform::Services &services, QWidget *parent = nullptr);

    void onCreated() override;

    BevelPanel *datePanel() const { return m_datePanel; }
    DigitalClock *clock() const { return m_clock; }
    MonthCalendar *calendar() const { return m_calendar; }

    // The date panel's text of a date: the short date of the Chinese systems (2005-4-4).
    static QString shortDateText(const QDate &date);

    static constexpr int kClientWidth = 317;
    static constexpr int kClientHeight = 256;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitCalendar();

    BevelPanel *m_datePanel = nullptr;
    DigitalClock *m_clock = nullptr;
    MonthCalendar *m_calendar = nullptr;
};
