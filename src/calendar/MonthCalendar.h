#pragma once

#include "kit/BevelPanel.h"
#include "calendar/MonthCalendarLayout.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPixmap>

#include <functional>

class MonthCalendar;

// A font of the calendar with its colour.
struct KalendarFont {
    QFont font;
    QColor color = Qt::black;
    bool operator==(const KalendarFont &) const = default;
};

using DateClickHandler = std::function<void(MonthCalendar *calendar, QDate date, bool &proceed)>;
using DateDoubleClickHandler = std::function<void(MonthCalendar *calendar, QDate date, bool &proceed)>;

// The month calendar: the month of Date as a grid of seven columns (Sunday first), each day with its
// number and beneath it its lunar day, the lunar month on a lunar month's first day, or a festival. A
// title line and a weekday line above it. It sizes itself to its content, highlights the day under the
// pointer, and reports clicks on a day as dates. It has no navigation: the month shown is Date's.
class MonthCalendar : public BevelPanel
{
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget *parent = nullptr);
    ~MonthCalendar() override;

    // After each paint the size follows the content.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    // Background picture, tiled from the top-left corner.
    QPixmap bitmap() const { return m_bitmap; }
    void setBitmap(const QPixmap &bitmap);
    // Its month is shown and its day marked; taken only from 1901-01-01 00:00 to 2050-12-31 00:00.
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &value);
    MonthCalendarOptions options() const { return m_options; }
    void setOptions(MonthCalendarOptions options);
    KalendarFont fontNumber() const { return m_fontNumber; }
    void setFontNumber(const KalendarFont &font);
    KalendarFont fontTitle() const { return m_fontTitle; }
    void setFontTitle(const KalendarFont &font);
    KalendarFont fontWord() const { return m_fontWord; }
    void setFontWord(const KalendarFont &font);
    KalendarFont fontWeek() const { return m_fontWeek; }
    void setFontWeek(const KalendarFont &font);
    int hSpace() const { return m_spacing.hSpace; }
    void setHSpace(int value);
    int vSpace() const { return m_spacing.vSpace; }
    void setVSpace(int value);
    int border() const { return m_spacing.border; }
    void setBorder(int value);
    int space() const { return m_spacing.space; }
    void setSpace(int value);
    QColor sundayColor() const { return m_sundayColor; }
    void setSundayColor(const QColor &color);
    QColor saturdayColor() const { return m_saturdayColor; }
    void setSaturdayColor(const QColor &color);
    QColor todayColor() const { return m_todayColor; }
    void setTodayColor(const QColor &color);
    QColor holidayColor() const { return m_holidayColor; }
    void setHolidayColor(const QColor &color);
    // Prefix of the weekday names; shows at the next repaint.
    QString weekString() const { return m_weekString; }
    void setWeekString(const QString &text) { m_weekString = text; }

    DateClickHandler onDateClicked;
    DateDoubleClickHandler onDateDoubleClicked;
    // The ordinary click, double-click and mouse-move handling.
    std::function<void(MonthCalendar *calendar)> onClicked;
    std::function<void(MonthCalendar *calendar)> onDoubleClicked;
    std::function<void(MonthCalendar *calendar, Qt::KeyboardModifiers modifiers, int x, int y)> onMouseMoved;

    // A click on the widget: reports the date of the cell last under the pointer, then, unless the
    // handler said no, the ordinary click.
    void click();
    void doubleClick();

    // What the last paint measured (zero before the first), and the hover state.
    const MonthCalendarLayout::Metrics &metrics() const { return m_metrics; }
    bool hovering() const { return m_hovering; }
    MonthCalendarLayout::Cell hoverCell() const { return m_hoverCell; }
    // The date of a cell of the shown month; null when the cell shows no day.
    QDate cellDate(MonthCalendarLayout::Cell cell) const;
    // Where the texts of a cell are drawn.
    QRect cellRect(MonthCalendarLayout::Cell cell) const;

    // The height of a font's text line, as the layout counts it.
    static int textHeight(const QFont &font);
    // Measures the texts in the fonts and works out the layout, as a paint does.
    MonthCalendarLayout::Metrics measureNow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fitSize();
    void relayout(); // the size follows and a repaint is due
    void drawText(QPainter &painter, const KalendarFont &font, const QColor &color, int x, int y,
                  const QString &text) const;
    void drawCell(QPainter &painter, int day, bool highlighted) const;
    int firstColumn() const;

    bool m_autoSize = true;
    QPixmap m_bitmap;
    QRect m_pictureRect;
    QDateTime m_date;
    MonthCalendarOptions m_options = MonthCalendarOptions::all();
    KalendarFont m_fontNumber;
    KalendarFont m_fontTitle;
    KalendarFont m_fontWord;
    KalendarFont m_fontWeek;
    MonthCalendarLayout::Spacing m_spacing;
    QColor m_sundayColor{255, 0, 0};
    QColor m_saturdayColor{0, 128, 0};
    QColor m_todayColor{0, 0, 255};
    QColor m_holidayColor{255, 0, 0};
    QString m_weekString;

    MonthCalendarLayout::Metrics m_metrics{};
    bool m_hovering = false;
    MonthCalendarLayout::Cell m_hoverCell{0, 0};
    bool m_pressed = false;
};
