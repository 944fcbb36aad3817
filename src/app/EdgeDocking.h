#pragma once

#include "platform/WindowSystem.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QTimer;
class QWidget;

// Keeps the sidebar at the left screen edge: out at left 0 while the pointer is over it, back to its 4-pixel
// strip as soon as the pointer is elsewhere. Two 50 ms timers drive it from the window's creation to the end
// of the program; they go on ticking while a modal window or a menu is open.
class EdgeDocking : public QObject
{
    Q_OBJECT
public:
    EdgeDocking(QWidget *window, Platform::WindowSystem *windows, QObject *parent = nullptr);

    // Makes the window the desktop's docked panel, before it is first shown.
    void makeDockWindow();
    // Puts the window in front of all others; position and size stay.
    void keepOnTop();

    // The pointer watch: out at left 0 over the window, otherwise the hide step is switched on.
    void watchPointer();
    // The hide step: back to the strip unless the window has been moved far off the screen.
    void hideStep();
    // Out at left 0 as if the pointer had touched the strip (another start of the program asked); it stays
    // out until the pointer has been over it, or for `holdMilliseconds` when the pointer does not come.
    void bringOut(int holdMilliseconds = 5000);

    // The object name of the program's top-level window under a screen point; empty over anything else.
    QString windowNameAt(Platform::ScreenPoint point) const;

    QTimer *watchTimer() const { return m_watchTimer; }
    QTimer *hideTimer() const { return m_hideTimer; }

private:
    void setLeft(int left);
    Platform::WindowId windowId() const;

    QWidget *m_window;
    Platform::WindowSystem *m_windows;
    QTimer *m_watchTimer;
    QTimer *m_hideTimer;
    QDeadlineTimer m_heldOut{QDeadlineTimer::Forever};
    bool m_held = false;
};
