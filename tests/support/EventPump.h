#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Runs the event loop until `condition` holds or `timeoutMs` passed; returns the condition's last value.
template <typename Condition> bool pumpUntil(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
