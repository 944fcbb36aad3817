#pragma once

#include <QPoint>
#include <QWidget>

// Where windows opened from the sidebar come up: just right of it, level with its top unless said otherwise.
namespace SidebarPlaces {

inline QPoint beside(const QWidget *sidebar, int gap = 1, int down = 0)
{
    return QPoint(sidebar->x() + sidebar->width() + gap, sidebar->y() + down);
}

// The tool windows: one pixel right of the sidebar, top aligned.
inline QPoint toolWindow(const QWidget *sidebar)
{
    return beside(sidebar);
}

} // namespace SidebarPlaces
