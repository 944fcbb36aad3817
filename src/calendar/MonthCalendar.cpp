/*
 * Draws and drives the month calendar widget. Setters store a property and then either repaint or,
 * for anything that changes geometry, call relayout, which resizes the widget to its measured
 * content when autoSize is on and then repaints. Each paint measures the fonts again through
 * measureNow and keeps the result in m_metrics. It then paints the panel, the tiled picture, the
 * title and weekday lines and every day cell, and schedules a resize when the size no longer fits.
 * Mouse moves hit-test against the metrics of the last paint, so hovering follows the layout that
 * is on screen. A left press and release pair up into click, which turns the hovered cell into a
 * date for the handlers.
 */
#include "calendar/MonthCalendar.h"

#include "calendar/LunarCalendar.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace MonthCalendarLayout;

namespace {

// Indexed by month - 1 for the title line.
const QString kMonthNames[12] = {QStringLiteral("一月"), QStringLiteral("二月"),   QStringLiteral("三月"),
                                 QStringLiteral("四月"), QStringLiteral("五月"),   QStringLiteral("六月"),
                                 QStringLiteral("七月"), QStringLiteral("八月"),   QStringLiteral("九月"),
                                 QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
// Index 0 is Sunday, matching dayOfWeek's 0 and grid column 1; each suffix is appended to
// m_weekString.
const QString kWeekSuffixes[7] = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                  QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                  QStringLiteral("六")};
const QString kYearJoin = QStringLiteral("年 ");
// The lunar text a column must fit; its width also sets the middle band that the hit test accepts.
const QString kWordSample = QStringLiteral("初七");

// Stores a new value; false when it equals the old one.
template <typename T> bool assign(T &member, const T &value)
{
    // The setters relayout or repaint only when this returns true, so storing an equal value
    // causes no work.
    if (member == value)
        return false;
    member = value;
    return true;
}

QString fromUtf8(const std::string &text)
{
    // The explicit length converts exactly the bytes of the string.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// m_date starts at the current moment, set directly rather than through setDate; fitSize sizes the
// widget from the default fonts at once.
MonthCalendar::MonthCalendar(QWidget *parent)
    : BevelPanel(parent), m_date(QDateTime::currentDateTime()), m_weekString(QStringLiteral("星期"))
{
    setCaption(QString());
    // Move events must arrive without a pressed button for the hover highlight.
    setMouseTracking(true);
    fitSize();
}

MonthCalendar::~MonthCalendar() = default;

void MonthCalendar::setAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    // Switching autoSize on resizes at once through relayout; switching it off keeps the current
    // size.
    m_autoSize = value;
    relayout();
}

void MonthCalendar::setBitmap(const QPixmap &bitmap)
{
    m_bitmap = bitmap;
    // Only the picture's size is kept; a null picture gives an empty rect, and paintEvent then
    // draws nothing.
    m_pictureRect = QRect(0, 0, bitmap.width(), bitmap.height());
    update();
}

void MonthCalendar::setDate(const QDateTime &value)
{
    if (value == m_date)
        return;
    // From 1901-01-01 00:00 to 2050-12-31 00:00: any later moment of that last day is refused too.
    const QDate day = value.date();
    if (!day.isValid() || day < QDate(LunarCalendar::kFirstYear, 1, 1) ||
        day > QDate(LunarCalendar::kLastYear, 12, 31) ||
        (day == QDate(LunarCalendar::kLastYear, 12, 31) && value.time() > QTime(0, 0)))
        return;
    // Compared before m_date is overwritten. Only a new month can change the first column or the
    // row count, e.g. 2024-03-15 to 2024-03-20 keeps the layout while 2024-04-01 relayouts.
    const bool otherMonth = day.year() != m_date.date().year() || day.month() != m_date.date().month();
    m_date = value;
    // A change of the day alone waits for the next repaint to move the mark.
    if (otherMonth)
        relayout();
}

void MonthCalendar::setOptions(MonthCalendarOptions options)
{
    // Options change the row content and the title and weekday lines, so this setter, like the
    // font and spacing setters, relayouts; the colour setters below only repaint.
    if (assign(m_options, options))
        relayout();
}

void MonthCalendar::setFontNumber(const KalendarFont &font)
{
    if (assign(m_fontNumber, font))
        relayout();
}

void MonthCalendar::setFontTitle(const KalendarFont &font)
{
    if (assign(m_fontTitle, font))
        relayout();
}

void MonthCalendar::setFontWord(const KalendarFont &font)
{
    if (assign(m_fontWord, font))
        relayout();
}

void MonthCalendar::setFontWeek(const KalendarFont &font)
{
    if (assign(m_fontWeek, font))
        relayout();
}

void MonthCalendar::setHSpace(int value)
{
    if (assign(m_spacing.hSpace, value))
        relayout();
}

void MonthCalendar::setVSpace(int value)
{
    if (assign(m_spacing.vSpace, value))
        relayout();
}

void MonthCalendar::setBorder(int value)
{
    if (assign(m_spacing.border, value))
        relayout();
}

void MonthCalendar::setSpace(int value)
{
    if (assign(m_spacing.space, value))
        relayout();
}

void MonthCalendar::setSundayColor(const QColor &color)
{
    if (assign(m_sundayColor, color))
        update();
}

void MonthCalendar::setSaturdayColor(const QColor &color)
{
    if (assign(m_saturdayColor, color))
        update();
}

void MonthCalendar::setTodayColor(const QColor &color)
{
    if (assign(m_todayColor, color))
        update();
}

void MonthCalendar::setHolidayColor(const QColor &color)
{
    if (assign(m_holidayColor, color))
        update();
}

void MonthCalendar::relayout()
{
    // Resizing comes before update so the repaint sees the new size; with autoSize off this only
    // repaints.
    fitSize();
    update();
}

int MonthCalendar::textHeight(const QFont &font)
{
    // 宋体's text line is exactly one em high; the CJK faces that stand in for it have a taller line box,
    // which would spread the rows far apart. A line counts one em, and texts are centred on it.
    return QFontInfo(font).pixelSize();
}

Metrics MonthCalendar::measureNow() const
{
    // weekW comes from the Sunday name alone, and numW from one digit; measure takes the largest
    // width for the column.
    TextSizes sizes;
    const QFontMetrics week(m_fontWeek.font, this);
    sizes.weekW = week.horizontalAdvance(m_weekString + kWeekSuffixes[0]);
    sizes.weekH = textHeight(m_fontWeek.font);
    sizes.numW = QFontMetrics(m_fontNumber.font, this).horizontalAdvance(QLatin1Char('0'));
    sizes.numH = textHeight(m_fontNumber.font);
    sizes.wordW = QFontMetrics(m_fontWord.font, this).horizontalAdvance(kWordSample);
    sizes.wordH = textHeight(m_fontWord.font);
    sizes.titleH = textHeight(m_fontTitle.font);
    return measure(m_options, m_spacing, sizes);
}

int MonthCalendar::firstColumn() const
{
    const QDate d = m_date.date();
    // dayOfWeek counts Sunday as 0, so + 1 maps onto columns 1 to 7: a month starting on a
    // Wednesday (3) starts in column 4.
    return LunarCalendar::dayOfWeek(d.year(), d.month(), 1) + 1;
}

QDate MonthCalendar::cellDate(Cell cell) const
{
    const QDate d = m_date.date();
    const int day = dayOfCell(firstColumn(), LunarCalendar::daysInMonth(d.year(), d.month()), cell);
    // A cell before the 1st or after the last day gives day 0 and so a null QDate.
    return day == 0 ? QDate() : QDate(d.year(), d.month(), day);
}

QRect MonthCalendar::cellRect(Cell cell) const
{
    // A cell with a non-positive part, such as the {-1, -1} left when the pointer leaves, gives an
    // empty rect, so updating it repaints nothing.
    if (cell.column < 1 || cell.row < 1)
        return {};
    // The whole column's width and a pixel either side: the bold copy is drawn one pixel to the right.
    const int left = m_metrics.spacing.border + (cell.column - 1) * m_metrics.columnWidth;
    return QRect(left - 1, m_metrics.rowTop(cell.row), m_metrics.columnWidth + 3, m_metrics.rowHeight);
}

void MonthCalendar::fitSize()
{
    if (!m_autoSize)
        return;
    const Metrics m = measureNow();
    const QDate d = m_date.date();
    // The height follows the last day's row: a 31-day month starting on a Saturday (column 7)
    // gives index 36, column 2, row 6.
    const int lastRow = cellOfDay(firstColumn(), LunarCalendar::daysInMonth(d.year(), d.month())).row;
    const QSize wanted(m.width(), m.heightFor(lastRow));
    if (size() != wanted)
        resize(wanted);
}

void MonthCalendar::drawText(QPainter &painter, const KalendarFont &font, const QColor &color, int x, int y,
                             const QString &text) const
{
    const QFontMetrics fm(font.font, this);
    painter.setFont(font.font);
    painter.setPen(color);
    // y is the top of a line one textHeight high; the font's own line box is centred on it. With
    // textHeight 12, height 16 and ascent 13, the baseline lies at y + (12 - 16) / 2 + 13 = y +
    // 11.
    painter.drawText(x, y + (textHeight(font.font) - fm.height()) / 2 + fm.ascent(), text);
}

void MonthCalendar::drawCell(QPainter &painter, int day, bool highlighted) const
{
    const QDate date = m_date.date();
    const Cell cell = cellOfDay(firstColumn(), day);
    // Colours follow a precedence in which later assignments win: weekday colour, then today, then
    // a solar festival, which recolours only the number.
    QColor numberColor = m_fontNumber.color;
    QColor wordColor = m_fontWord.color;
    if (cell.column == 1)
        numberColor = wordColor = m_sundayColor;
    if (cell.column == 7)
        numberColor = wordColor = m_saturdayColor;
    // Today is matched by day number alone, since every cell belongs to m_date's month.
    if (day == date.day())
        numberColor = wordColor = m_todayColor;

    const std::string solar = LunarCalendar::solarFestivalText(date.month(), day);
    if (!solar.empty())
        numberColor = m_holidayColor;
    // Highlighted, a text is drawn once more a pixel to the right, so it looks bold.
    auto draw = [&](const KalendarFont &font, const QColor &color, int y, const QString &text) {
        const int x = m_metrics.textLeft(cell.column, QFontMetrics(font.font, this).horizontalAdvance(text));
        if (highlighted)
            drawText(painter, font, color, x + 1, y, text);
        drawText(painter, font, color, x, y, text);
    };
    if (m_options.contains(lkoYang))
        draw(m_fontNumber, numberColor, m_metrics.rowTop(cell.row), QString::number(day));
    if (m_options.contains(lkoYin)) {
        // A solar festival replaces the lunar text and counts as a festival; otherwise
        // lunarCellText decides, and its festival flag picks the holiday colour.
        LunarCalendar::CellText lunar{solar, true};
        if (solar.empty())
            lunar = LunarCalendar::lunarCellText(date.year(), date.month(), day);
        draw(m_fontWord, lunar.festival ? m_holidayColor : wordColor, m_metrics.wordTop(cell.row),
             fromUtf8(lunar.text));
    }
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter);

    // The picture is drawn once at the origin; when it is smaller than the widget in either
    // direction it is tiled from (0, 0).
    const int w = m_pictureRect.width(), h = m_pictureRect.height();
    if (w > 0 && h > 0) {
        painter.drawPixmap(0, 0, m_bitmap);
        if (w < width() || h < height()) {
            for (int x = 0; x < width(); x += w) {
                for (int y = 0; y < height(); y += h)
                    painter.drawPixmap(x, y, m_bitmap);
            }
        }
    }

    // Refreshed on every paint; hitTest and cellRect read this copy.
    m_metrics = measureNow();
    const QDate date = m_date.date();
    const int days = LunarCalendar::daysInMonth(date.year(), date.month());
    if (m_autoSize) {
        const QSize wanted(m_metrics.width(), m_metrics.heightFor(cellOfDay(firstColumn(), days).row));
        if (size() != wanted)
            QTimer::singleShot(0, this, [this] { fitSize(); });
    }

    if (m_options.contains(lkoMonthTitle)) {
        // Year 2005 and month 3 give "2005年 三月".
        const QString text = QString::number(date.year()) + kYearJoin + kMonthNames[date.month() - 1];
        drawText(painter, m_fontTitle, m_fontTitle.color, m_metrics.titleLeft(), m_metrics.titleTop, text);
    }
    // The stem-branch text ends in three blanks that separate it from the zodiac name; the joined
    // text is right-aligned at titleRight.
    if (m_options.contains(lkoGanZhi) || m_options.contains(lkoShengXiao)) {
        QString text;
        if (m_options.contains(lkoGanZhi))
            text = fromUtf8(LunarCalendar::ganZhiText(date.year(), date.month(), date.day()));
        if (m_options.contains(lkoShengXiao))
            text += fromUtf8(LunarCalendar::shengXiaoText(date.year()));
        const int width = QFontMetrics(m_fontTitle.font, this).horizontalAdvance(text);
        drawText(painter, m_fontTitle, m_fontTitle.color, m_metrics.titleRight() - width, m_metrics.titleTop,
                 text);
    }

    if (m_options.contains(lkoWeekTitle)) {
        for (int i = 0; i < 7; ++i) {
            const QColor color = i == 0 ? m_sundayColor : i == 6 ? m_saturdayColor : m_fontWeek.color;
            drawText(painter, m_fontWeek, color, m_metrics.weekdayLeft(i), m_metrics.weekTop,
                     m_weekString + kWeekSuffixes[i]);
        }
    }

    // Only a hovered cell that shows a day is highlighted, because cellDate is null for empty
    // cells.
    const QDate hovered = m_hovering ? cellDate(m_hoverCell) : QDate();
    for (int day = 1; day <= days; ++day)
        drawCell(painter, day, hovered.isValid() && hovered.day() == day);
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // hitTest counts only a column's middle band and a row's upper part, so crossing a gap ends
    // hovering; each change repaints only the old and the new cell.
    const Cell hit = m_metrics.hitTest(pos.x(), pos.y());
    if (hit.column > 0 && hit.row > 0) {
        if (!m_hovering) {
            m_hovering = true;
            // update only schedules a repaint, so setting m_hoverCell afterwards still reaches the
            // paint.
            update(cellRect(hit));
            m_hoverCell = hit;
        } else if (hit != m_hoverCell) {
            update(cellRect(m_hoverCell));
            update(cellRect(hit));
            m_hoverCell = hit;
        }
    } else {
        // Leaving repaints the last cell and resets m_hoverCell to {-1, -1}, which click and
        // doubleClick treat as no cell.
        m_hovering = false;
        update(cellRect(m_hoverCell));
        m_hoverCell = {-1, -1};
    }
    // Called on every move, over a cell or not.
    if (onMouseMoved)
        onMouseMoved(this, event->modifiers(), pos.x(), pos.y());
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    // m_pressed pairs a left press with its release, so a release without a press on this widget
    // is ignored.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A release outside the widget ends the press without a click.
    if (rect().contains(event->position().toPoint()))
        click();
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own.
    m_pressed = false;
    doubleClick();
}

void MonthCalendar::click()
{
    // The date handler may set doClick to false to suppress onClicked; with no day under the
    // pointer, onClicked runs without a date report.
    bool doClick = true;
    if (onDateClicked && m_hoverCell.column > 0 && m_hoverCell.row > 0) {
        const QDate date = cellDate(m_hoverCell);
        if (date.isValid())
            onDateClicked(this, date, doClick);
    }
    if (doClick && onClicked)
        onClicked(this);
}

void MonthCalendar::doubleClick()
{
    // Same protocol as click, with the double-click handlers.
    bool doDblClick = true;
    if (onDateDoubleClicked && m_hoverCell.column > 0 && m_hoverCell.row > 0) {
        const QDate date = cellDate(m_hoverCell);
        if (date.isValid())
            onDateDoubleClicked(this, date, doDblClick);
    }
    if (doDblClick && onDoubleClicked)
        onDoubleClicked(this);
}
