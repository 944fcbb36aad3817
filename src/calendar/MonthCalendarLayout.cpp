/*
 * Computes the calendar's geometry from the option set, spacing and text sizes. measure fixes the
 * column width, row height and the tops of the title, weekday and grid lines in a Metrics, whose
 * methods then derive positions, the automatic height and hit tests from those fields alone.
 * cellOfDay and dayOfCell convert between a day and its grid cell, inverse on days 1 to
 * daysInMonth.
 */
#include "calendar/MonthCalendarLayout.h"

#include <algorithm>

namespace MonthCalendarLayout {

Metrics measure(MonthCalendarOptions options, const Spacing &spacing, const TextSizes &sizes)
{
    Metrics m;
    m.options = options;
    m.spacing = spacing;
    m.sizes = sizes;

    const bool yang = options.contains(lkoYang), yin = options.contains(lkoYin);
    int content = 0;
    if (yang && yin)
        content = spacing.space + sizes.numH + sizes.wordH;
    else if (yang)
        content = sizes.numH;
    else if (yin)
        content = sizes.wordH;
    // vSpace 4, space 1, numH 12 and wordH 12 give rowHeight 29.
    m.rowHeight = spacing.vSpace + content;
    // The weekday width counts even when the weekday line is off.
    m.columnWidth = spacing.hSpace + std::max({sizes.numW, sizes.wordW, sizes.weekW});

    m.titleTop = spacing.border;
    m.title =
        options.contains(lkoMonthTitle) || options.contains(lkoShengXiao) || options.contains(lkoGanZhi);
    // With a title, the weekday line starts two vSpace gaps below it.
    int y = m.title ? spacing.border + sizes.titleH + 2 * spacing.vSpace : spacing.border;
    m.weekTop = y;
    if (options.contains(lkoWeekTitle))
        y += sizes.weekH + spacing.vSpace;
    m.gridTop = y;
    return m;
}

int Metrics::width() const
{
    return 7 * columnWidth + 2 * spacing.border;
}

int Metrics::textLeft(int column, int textWidth) const
{
    // Integer division truncates toward zero, also for a text wider than the column.
    return spacing.border + (column - 1) * columnWidth + (columnWidth - textWidth) / 2;
}

int Metrics::weekdayLeft(int index) const
{
    return spacing.border + (columnWidth - sizes.weekW) / 2 + index * columnWidth;
}

int Metrics::titleLeft() const
{
    return weekdayLeft(0);
}

int Metrics::titleRight() const
{
    return weekdayLeft(6) + sizes.weekW;
}

int Metrics::rowTop(int row) const
{
    return gridTop + (row - 1) * rowHeight;
}

int Metrics::wordTop(int row) const
{
    return rowTop(row) + (options.contains(lkoYang) ? sizes.numH + spacing.space : 0);
}

int Metrics::heightFor(int lastRow) const
{
    const bool yang = options.contains(lkoYang), yin = options.contains(lkoYin);
    // The last row's content height plus the bottom border, without that row's vSpace gap.
    return rowTop(lastRow) + (yang ? sizes.numH : 0) + (yin ? sizes.wordH : 0) +
           (yang && yin ? spacing.space : 0) + spacing.border;
}

Cell Metrics::hitTest(int x, int y) const
{
    Cell cell;
    const int dy = y - gridTop;
    // With rowHeight 29 and vSpace 4, dy 1 to 24 is row 1, dy 25 to 28 hits no row, and dy 29
    // starts row 2; dy 0 hits nothing.
    if (rowHeight != 0 && dy > 0 && dy % rowHeight < rowHeight - spacing.vSpace)
        cell.row = dy / rowHeight + 1;
    const int dx = x - spacing.border;
    if (columnWidth != 0 && dx > 0) {
        const int bandLeft = (columnWidth - sizes.wordW) / 2;
        const int offset = dx % columnWidth;
        const int column = dx / columnWidth + 1;
        // The band excludes its edges, and a column past 7, in the right border, hits nothing.
        if (bandLeft < offset && offset < bandLeft + sizes.wordW && column <= 7)
            cell.column = column;
    }
    return cell;
}

Cell cellOfDay(int firstColumn, int day)
{
    // firstColumn 4 and day 1 give index 3, so column 4 and row 1.
    const int index = firstColumn - 1 + day - 1;
    return {index % 7 + 1, index / 7 + 1};
}

int dayOfCell(int firstColumn, int daysInMonth, Cell cell)
{
    if (cell.column < 1 || cell.column > 7 || cell.row < 1)
        return 0;
    // With firstColumn 4, column 1 of row 1 gives -2, so no day.
    const int d = (cell.row - 1) * 7 + cell.column - firstColumn + 1;
    return 1 <= d && d <= daysInMonth ? d : 0;
}

} // namespace MonthCalendarLayout
