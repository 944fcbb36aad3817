#include "kit/KitApplication.h"

#include "kit/MessageBoxes.h"

#include <cstdio>
#include <exception>

namespace {

// An error box runs its own event loop, so a handler that fails again and again (a paint handler, say) would
// stack boxes without end; past a few nested boxes the error goes to stderr instead.
constexpr int kMaxNestedBoxes = 4;
int g_openBoxes = 0;

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

} // namespace

KitApplication::KitApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool KitApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Kit::showCurrentException();
        return false;
    }
}

namespace Kit {

void showCurrentException()
{
    const QString text = currentExceptionText();
    if (g_openBoxes >= kMaxNestedBoxes) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    ++g_openBoxes;
    try {
        showErrorBox(text);
    } catch (...) {
        // The box itself failed (no memory left, most likely): nothing better can be done than go on.
    }
    --g_openBoxes;
}

bool runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace Kit
