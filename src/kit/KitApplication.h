#pragma once

#include <QApplication>

#include <functional>

// The application object: an error escaping any event handler is shown in the general error box, and the
// program goes on with the next event.
class KitApplication : public QApplication
{
    Q_OBJECT
public:
    KitApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

namespace Kit {

// Runs a handler outside the event loop (a window's creation or destruction handler) and shows an error
// escaping it the same way; the rest of the handler is skipped. True when it ran to its end.
bool runGuarded(const std::function<void()> &handler);

// Shows the error being handled (call only inside a catch block) in the general error box.
void showCurrentException();

} // namespace Kit
