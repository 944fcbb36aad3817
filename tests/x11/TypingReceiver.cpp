// A receiver of typed text for the x11 tests: one focused line edit. It answers commands on standard input,
// one per line, with one line on standard output:
//   text        the line edit's text, UTF-8 as hex digits
//   clear       empties the line edit                                   -> ok
//   register N  registers Ctrl+N through the program's keyboard service, as a second copy would
//                                                                       -> ok | refused
//   presses     how many of its own hotkey presses arrived
// It prints "ready" once its window is shown and has the keyboard focus.
#include "platform/linux/LinuxServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void answer(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("lumatrel typing receiver"));
    edit.setMaxLength(1 << 20);
    edit.resize(600, 40);
    edit.move(0, 0);
    edit.show();
    edit.activateWindow();
    edit.setFocus();

    std::unique_ptr<Platform::LinuxServices> services;
    int presses = 0;

    QTimer readyCheck;
    QObject::connect(&readyCheck, &QTimer::timeout, [&] {
        if (edit.isActiveWindow() && edit.hasFocus()) {
            readyCheck.stop();
            answer("ready");
        } else {
            edit.activateWindow();
        }
    });
    readyCheck.start(20);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, std::size_t(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "text") {
                answer(edit.text().toUtf8().toHex().toStdString());
            } else if (command == "clear") {
                edit.clear();
                answer("ok");
            } else if (command.rfind("register ", 0) == 0) {
                if (!services) {
                    services = std::make_unique<Platform::LinuxServices>();
                    services->services().keyboard->setHotKeyHandler([&](int) { ++presses; });
                }
                const int digit = std::stoi(command.substr(9));
                const bool ok = services->services().keyboard->registerHotKey(
                    digit, {Platform::ControlModifier, char('0' + digit)});
                answer(ok ? "ok" : "refused");
            } else if (command == "presses") {
                answer(std::to_string(presses));
            } else {
                answer("unknown");
            }
        }
    });
    return app.exec();
}
