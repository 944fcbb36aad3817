#include "platform/linux/LinuxKeyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>

namespace Platform {
namespace {

// Text to our own focused control: runs of characters as committed input, tab and line break as keys.
void deliverDirectly(QObject *target, std::u32string_view characters)
{
    std::u32string run;
    const auto commit = [&] {
        if (run.empty())
            return;
        QInputMethodEvent event;
        event.setCommitString(QString::fromUcs4(run.data(), qsizetype(run.size())));
        QCoreApplication::sendEvent(target, &event);
        run.clear();
    };
    for (const char32_t c : characters) {
        if (c == U'\t' || c == U'\n') {
            commit();
            const int key = c == U'\t' ? Qt::Key_Tab : Qt::Key_Return;
            const QString text = c == U'\t' ? QStringLiteral("\t") : QStringLiteral("\r");
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(target, &release);
        } else if (c >= 0x20 && (c < 0x7F || c >= 0xA0)) {
            run += c;
        }
    }
    commit();
}

} // namespace

bool LinuxKeyboard::typeToFocus(std::u32string_view characters)
{
    // Our own window cannot handle keys while we type them (this thread is the one that would), so keys
    // through borrowed keycodes would be read after the keycodes changed again: hand the text over directly.
    if (QObject *target = QGuiApplication::focusWindow() ? QGuiApplication::focusObject() : nullptr) {
        deliverDirectly(target, characters);
        return true;
    }
    return m_typist.type(characters);
}

} // namespace Platform
