#include "app/EdgeDocking.h"

#include "app/Docking.h"

#include <QTimer>
#include <QWidget>

EdgeDocking::EdgeDocking(QWidget *window, Platform::WindowSystem *windows, QObject *parent)
    : QObject(parent), m_window(window), m_windows(windows), m_watchTimer(new QTimer(this)),
      m_hideTimer(new QTimer(this))
{
    for (QTimer *timer : {m_watchTimer, m_hideTimer})
        timer->setInterval(50);
    connect(m_watchTimer, &QTimer::timeout, this, &EdgeDocking::watchPointer);
    connect(m_hideTimer, &QTimer::timeout, this, &EdgeDocking::hideStep);
    // Both run from the creation on; their ticks are handled once the event loop runs.
    m_watchTimer->start();
    m_hideTimer->start();
}

Platform::WindowId EdgeDocking::windowId() const
{
    return static_cast<Platform::WindowId>(m_window->winId());
}

void EdgeDocking::makeDockWindow()
{
    if (m_windows)
        m_windows->setDockWindow(windowId());
}

void EdgeDocking::keepOnTop()
{
    if (m_windows)
        m_windows->setTopmost(windowId());
}

QString EdgeDocking::windowNameAt(Platform::ScreenPoint point) const
{
    if (!m_windows)
        return {};
    const auto id = m_windows->programWindowAt(point);
    const QWidget *widget = id ? QWidget::find(static_cast<WId>(id)) : nullptr;
    return widget ? widget->window()->objectName() : QString();
}

void EdgeDocking::watchPointer()
{
    if (Docking::reappliesTopmost(m_window->x()))
        keepOnTop();
    const QString name = m_windows ? windowNameAt(m_windows->cursorPos()) : QString();
    if (name == m_window->objectName()) {
        m_held = false;
        m_hideTimer->stop();
        setLeft(Docking::kShownLeft);
    } else if (m_held && !m_heldOut.hasExpired()) {
        return;
    } else if (!m_hideTimer->isActive()) {
        // Enabling a running timer leaves it running: a restart every tick would keep it from firing.
        m_hideTimer->start();
    }
}

void EdgeDocking::hideStep()
{
    if (const auto left = Docking::hideStep(m_window->x(), m_window->width()))
        setLeft(*left);
}

void EdgeDocking::bringOut(int holdMilliseconds)
{
    m_held = true;
    m_heldOut.setRemainingTime(holdMilliseconds);
    m_hideTimer->stop();
    keepOnTop();
    m_window->raise();
    setLeft(Docking::kShownLeft);
}

void EdgeDocking::setLeft(int left)
{
    if (m_window->x() == left)
        return;
    // Only the left edge is the docking's: the window keeps the height it really has, which Qt may not know
    // yet while a window manager takes the window in. Nothing moves before the window is on screen.
    int top = m_window->y();
    if (m_windows) {
        const auto real = m_windows->windowPosition(windowId());
        if (!real)
            return;
        top = real->y;
    }
    m_window->move(left, top);
}
