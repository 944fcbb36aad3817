#include "calendar/MonthCalendar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using MonthCalendarLayout::Cell;

namespace {

// Fonts without antialiasing, so that every text pixel has the text's own colour.
KalendarFont plainFont(int pixelSize, const QColor &color = Qt::black)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return {font, color};
}

const QColor kBackground(248, 246, 230);

// The time window's calendar.
void configure(MonthCalendar &k)
{
    k.setColor(kBackground);
    k.setHSpace(4);
    k.setVSpace(2);
    k.setBorder(10);
    k.setSpace(2);
    k.setFontNumber(plainFont(12));
    k.setFontTitle(plainFont(14, QColor(0, 0, 128)));
    k.setFontWord(plainFont(12));
    k.setFontWeek(plainFont(12));
}

QDateTime at(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

void sendMove(QWidget *w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void sendButton(QWidget *w, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Pixels of one colour in a rectangle of a picture.
int pixelsOf(const QImage &image, const QRect &r, const QColor &color)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == color;
    }
    return n;
}

// The pixels not of the background colour.
int inkIn(const QImage &image, const QRect &r)
{
    return r.width() * r.height() - pixelsOf(image, r, kBackground);
}

class MonthCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configure(k);
        k.setDate(at(2005, 4, 4, 15, 44));
        k.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
        QApplication::processEvents();
    }

    // The rectangle of a text row (numbers or lunar texts) of a cell.
    QRect numberBand(Cell c) const
    {
        const auto &m = k.metrics();
        return QRect(m.spacing.border + (c.column - 1) * m.columnWidth, m.rowTop(c.row), m.columnWidth,
                     m.sizes.numH);
    }
    QRect wordBand(Cell c) const
    {
        const auto &m = k.metrics();
        return QRect(m.spacing.border + (c.column - 1) * m.columnWidth, m.wordTop(c.row), m.columnWidth,
                     m.sizes.wordH);
    }
    QPoint middleOf(Cell c) const
    {
        const auto &m = k.metrics();
        return QPoint(m.spacing.border + (c.column - 1) * m.columnWidth + m.columnWidth / 2,
                      m.rowTop(c.row) + 5);
    }

    MonthCalendar k;
};

} // namespace

TEST(LdKalendar, StartsWithItsDefaults)
{
    const QDateTime before = QDateTime::currentDateTime();
    MonthCalendar k;
    EXPECT_TRUE(k.autoSize());
    EXPECT_TRUE(k.bitmap().isNull());
    EXPECT_GE(k.date(), before.addMSecs(-1));
    EXPECT_LE(k.date(), QDateTime::currentDateTime());
    EXPECT_EQ(k.options(), MonthCalendarOptions::all());
    EXPECT_EQ(k.hSpace(), 16);
    EXPECT_EQ(k.vSpace(), 4);
    EXPECT_EQ(k.border(), 10);
    EXPECT_EQ(k.space(), 1);
    EXPECT_EQ(k.sundayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.saturdayColor(), QColor(0, 128, 0));
    EXPECT_EQ(k.todayColor(), QColor(0, 0, 255));
    EXPECT_EQ(k.holidayColor(), QColor(255, 0, 0));
    EXPECT_EQ(k.weekString(), QStringLiteral("星期"));
    EXPECT_EQ(k.caption(), QString());
    EXPECT_FALSE(k.onDateClicked);
    EXPECT_FALSE(k.onDateDoubleClicked);
    // Nothing measured before the first paint; the pointer finds no cell then.
    EXPECT_EQ(k.metrics().columnWidth, 0);
    EXPECT_EQ(k.metrics().rowHeight, 0);
    EXPECT_FALSE(k.hovering());
    EXPECT_EQ(k.hoverCell(), (Cell{0, 0}));
}

TEST_F(MonthCalendarTest, MeasuresAndSizesItselfToTheMonth)
{
    const auto &m = k.metrics();
    EXPECT_EQ(m.rowHeight, 28);
    EXPECT_EQ(m.gridTop, 42);
    EXPECT_EQ(k.size(), QSize(m.width(), 190)); // April 2005: five rows
    EXPECT_EQ(m.width(), 7 * m.columnWidth + 20);
    EXPECT_EQ(m.columnWidth, 4 + std::max({m.sizes.numW, m.sizes.wordW, m.sizes.weekW}));

    struct Case {
        QDateTime date;
        int height;
    };
    for (const Case &c : {Case{at(2009, 2, 1), 162}, Case{at(2005, 7, 1), 218}, Case{at(2005, 4, 30), 190}}) {
        k.setDate(c.date);
        QApplication::processEvents();
        EXPECT_EQ(k.height(), c.height) << c.date.toString().toStdString();
    }
    // Without AutoSize the size stays as it is.
    k.setAutoSize(false);
    k.setDate(at(2009, 2, 1));
    QApplication::processEvents();
    EXPECT_EQ(k.height(), 190);
}

TEST_F(MonthCalendarTest, TakesDatesOnlyWithinTheTable)
{
    struct Case {
        const char *name;
        QDateTime value;
        bool taken;
    };
    const Case cases[] = {
        {"day before the table", at(1900, 12, 31, 23, 59), false},
        {"first moment of the table", at(1901, 1, 1), true},
        {"last day at midnight", at(2050, 12, 31), true},
        {"last day at noon", at(2050, 12, 31, 12), false},
        {"after the table", at(2051, 1, 1), false},
        {"invalid", QDateTime(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime start = at(2005, 4, 4, 15, 44);
        k.setDate(start);
        k.setDate(c.value);
        EXPECT_EQ(k.date(), c.taken ? c.value : start);
    }
}

TEST_F(MonthCalendarTest, RepaintsOnlyForAnotherMonth)
{
    PaintCounter paints(&k);
    k.setDate(at(2005, 4, 20, 9, 30)); // another day of the shown month
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(k.date(), at(2005, 4, 20, 9, 30));

    k.setDate(at(2005, 5, 20));
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);

    // Setters of the looks repaint only when the value changes.
    paints.count = 0;
    k.setHSpace(4);
    k.setSundayColor(QColor(255, 0, 0));
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    k.setSundayColor(QColor(200, 0, 0));
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
}

TEST_F(MonthCalendarTest, MarksTheDayAtTheNextRepaint)
{
    const QColor today = k.todayColor();
    // April 2005: the 4th is a Monday (column 2, row 2), the 20th a Wednesday (column 4, row 4).
    const Cell fourth{2, 2}, twentieth{4, 4};
    QImage image = k.grab().toImage();
    EXPECT_GT(pixelsOf(image, numberBand(fourth), today), 0);
    EXPECT_EQ(pixelsOf(image, numberBand(twentieth), today), 0);

    k.setDate(at(2005, 4, 20));
    image = k.grab().toImage();
    EXPECT_EQ(pixelsOf(image, numberBand(fourth), today), 0);
    EXPECT_GT(pixelsOf(image, wordBand(twentieth), today), 0);
}

TEST_F(MonthCalendarTest, ColoursWeekendsFestivalsAndNewYear)
{
    const QColor red(255, 0, 0), green(0, 128, 0), blue(0, 0, 255), black(0, 0, 0);
    k.setHolidayColor(QColor(200, 0, 100)); // to tell festivals from Sundays
    const QColor holiday = k.holidayColor();

    // January 2005: the 1st a Saturday (column 7, row 1), shown with "元旦" and a festive number.
    k.setDate(at(2005, 1, 20));
    QImage image = k.grab().toImage();
    EXPECT_GT(pixelsOf(image, numberBand({7, 1}), holiday), 0);
    EXPECT_EQ(pixelsOf(image, numberBand({7, 1}), green), 0);
    EXPECT_GT(pixelsOf(image, wordBand({7, 1}), holiday), 0);
    EXPECT_GT(pixelsOf(image, numberBand({7, 2}), green), 0); // the 8th, a Saturday
    EXPECT_GT(pixelsOf(image, numberBand({1, 2}), red), 0);   // the 2nd, a Sunday
    EXPECT_GT(pixelsOf(image, numberBand({5, 4}), blue), 0);  // the 20th, the day of Date
    EXPECT_GT(pixelsOf(image, wordBand({5, 4}), blue), 0);

    // February 2005: the lunar new year on the 9th (Wednesday, row 2): the text is festive, the number not.
    k.setDate(at(2005, 2, 1));
    image = k.grab().toImage();
    EXPECT_GT(pixelsOf(image, wordBand({4, 2}), holiday), 0);
    EXPECT_EQ(pixelsOf(image, numberBand({4, 2}), holiday), 0);
    EXPECT_GT(pixelsOf(image, numberBand({4, 2}), black), 0);
    // 元宵 on the 23rd (Wednesday, row 4).
    EXPECT_GT(pixelsOf(image, wordBand({4, 4}), holiday), 0);

    // The weekday line: Sunday and Saturday in their colours.
    const auto &m = k.metrics();
    const QRect sunday(m.weekdayLeft(0), m.weekTop, m.sizes.weekW, m.sizes.weekH);
    const QRect saturday(m.weekdayLeft(6), m.weekTop, m.sizes.weekW, m.sizes.weekH);
    EXPECT_GT(pixelsOf(image, sunday, red), 0);
    EXPECT_GT(pixelsOf(image, saturday, green), 0);
    EXPECT_EQ(pixelsOf(image, saturday, red), 0);
}

TEST_F(MonthCalendarTest, DrawsOnlyTheTextsItsOptionsAsk)
{
    k.setOptions(MonthCalendarOptions::all().without(lkoYin));
    QImage image = k.grab().toImage();
    const auto &m = k.metrics();
    EXPECT_EQ(m.rowHeight, 2 + 12);
    // Nothing under the numbers: the lower part of every row is bare.
    const QRect underFirstRow(m.spacing.border, m.rowTop(1) + m.sizes.numH, 7 * m.columnWidth,
                              m.spacing.vSpace);
    EXPECT_EQ(inkIn(image, underFirstRow), 0);
    EXPECT_GT(inkIn(image, numberBand({6, 1})), 0);

    // Without the numbers the lunar text stands at the row top.
    k.setOptions(MonthCalendarOptions::all().without(lkoYang));
    image = k.grab().toImage();
    EXPECT_EQ(k.metrics().wordTop(1), k.metrics().rowTop(1));
    EXPECT_GT(inkIn(image, wordBand({6, 1})), 0);

    // Without the month title but with the stem-branch names the title line stays: the grid starts below it.
    k.setOptions(MonthCalendarOptions::all().without(lkoMonthTitle));
    image = k.grab().toImage();
    EXPECT_EQ(k.metrics().gridTop, 42);
    const QRect titleLeftHalf(0, 10, k.width() / 2, 14);
    const QRect titleRightHalf(k.width() / 2, 10, k.width() / 2 - 10, 14);
    EXPECT_EQ(inkIn(image, titleLeftHalf.adjusted(2, 0, 0, 0)), 0);
    EXPECT_GT(inkIn(image, titleRightHalf), 0);
}

TEST_F(MonthCalendarTest, TilesTheBackgroundPicture)
{
    QPixmap tile(7, 5);
    tile.fill(QColor(10, 20, 30));
    k.setBitmap(tile);
    const QImage image = k.grab().toImage();
    // Tiles cover the whole control, far beyond the first one, bevels included.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(k.width() - 1, k.height() - 1), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(k.width() / 2, 3), QColor(10, 20, 30));
    EXPECT_EQ(pixelsOf(image, image.rect(), kBackground), 0);
}

TEST_F(MonthCalendarTest, HighlightsTheDayUnderThePointerAndRestoresIt)
{
    const QImage plain = k.grab().toImage();
    const Cell fifth{3, 2}; // Tuesday 5 April
    const QRect cell = k.cellRect(fifth);

    sendMove(&k, middleOf(fifth));
    EXPECT_TRUE(k.hovering());
    EXPECT_EQ(k.hoverCell(), fifth);
    const QImage bold = k.grab().toImage();
    EXPECT_GT(inkIn(bold, cell), inkIn(plain, cell)); // drawn twice, a pixel apart

    // In the lower VSpace pixels of the row: no cell; the last one is restored.
    const auto &m = k.metrics();
    sendMove(&k, QPoint(middleOf(fifth).x(), m.rowTop(2) + m.rowHeight - 1));
    EXPECT_FALSE(k.hovering());
    EXPECT_EQ(k.hoverCell(), (Cell{-1, -1}));
    EXPECT_EQ(k.grab().toImage(), plain);

    // Outside the middle band of a column: likewise.
    sendMove(&k, middleOf(fifth));
    sendMove(&k, QPoint(m.spacing.border + 2 * m.columnWidth + 2, m.rowTop(2) + 5));
    EXPECT_FALSE(k.hovering());
    EXPECT_EQ(k.grab().toImage(), plain);

    // From cell to cell: the old one is restored, the new one highlighted.
    sendMove(&k, middleOf(fifth));
    sendMove(&k, middleOf({4, 2}));
    EXPECT_EQ(k.hoverCell(), (Cell{4, 2}));
    const QImage moved = k.grab().toImage();
    EXPECT_EQ(moved.copy(cell), plain.copy(cell));
    EXPECT_GT(inkIn(moved, k.cellRect({4, 2})), inkIn(plain, k.cellRect({4, 2})));

    // A cell without a day is remembered but drawn as nothing.
    sendMove(&k, middleOf({1, 1}));
    EXPECT_TRUE(k.hovering());
    EXPECT_EQ(k.hoverCell(), (Cell{1, 1}));
    EXPECT_EQ(k.grab().toImage(), plain);
}

TEST_F(MonthCalendarTest, PassesMovesOnToTheOrdinaryHandling)
{
    std::vector<QPoint> moves;
    k.onMouseMoved = [&](MonthCalendar *sender, Qt::KeyboardModifiers, int x, int y) {
        EXPECT_EQ(sender, &k);
        moves.emplace_back(x, y);
    };
    sendMove(&k, QPoint(3, 4));
    sendMove(&k, middleOf({3, 2}));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], QPoint(3, 4));
}

TEST_F(MonthCalendarTest, ReportsClicksOnDays)
{
    struct Call {
        std::string what;
        QDate date;
    };
    std::vector<Call> calls;
    bool allow = true;
    k.onClicked = [&](MonthCalendar *) { calls.push_back({"click", {}}); };
    k.onDoubleClicked = [&](MonthCalendar *) { calls.push_back({"dblclick", {}}); };

    // No date handler: straight to the ordinary click.
    sendMove(&k, middleOf({3, 2}));
    QTest::mouseClick(&k, Qt::LeftButton, Qt::NoModifier, middleOf({3, 2}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "click");

    k.onDateClicked = [&](MonthCalendar *sender, QDate t, bool &doClick) {
        EXPECT_EQ(sender, &k);
        EXPECT_TRUE(doClick);
        calls.push_back({"date", t});
        doClick = allow;
    };
    k.onDateDoubleClicked = [&](MonthCalendar *, QDate t, bool &doDblClick) {
        calls.push_back({"dbldate", t});
        doDblClick = allow;
    };

    struct Case {
        const char *name;
        Cell cell;
        bool allow;
        std::vector<std::string> expected;
        QDate date;
    };
    const Case cases[] = {
        {"a day, handler lets the click through", {3, 2}, true, {"date", "click"}, QDate(2005, 4, 5)},
        {"a day, handler stops the click", {7, 5}, false, {"date"}, QDate(2005, 4, 30)},
        {"a cell before the 1st", {1, 1}, false, {"click"}, QDate()},
        {"a cell after the last day", {1, 6}, false, {"click"}, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        allow = c.allow;
        sendMove(&k, middleOf(c.cell));
        QTest::mouseClick(&k, Qt::LeftButton, Qt::NoModifier, middleOf(c.cell));
        std::vector<std::string> what;
        for (const Call &call : calls)
            what.push_back(call.what);
        EXPECT_EQ(what, c.expected);
        if (c.date.isValid()) {
            EXPECT_EQ(calls[0].date, c.date);
        }
    }

    // After the pointer left the grid no date is reported.
    calls.clear();
    sendMove(&k, QPoint(2, 2));
    k.click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "click");

    // A double click reports the date to its own handler, and so on.
    calls.clear();
    allow = true;
    sendMove(&k, middleOf({2, 2}));
    // The sequence a double click arrives as: press, release, press, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        sendButton(&k, type, middleOf({2, 2}));
    std::vector<std::string> what;
    for (const Call &call : calls)
        what.push_back(call.what);
    // The first press and release make a click, the double click its own call, the last release nothing.
    EXPECT_EQ(what, (std::vector<std::string>{"date", "click", "dbldate", "dblclick"}));
    EXPECT_EQ(calls[2].date, QDate(2005, 4, 4));
    calls.clear();
    allow = false;
    k.doubleClick();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].what, "dbldate");
}
