#pragma once

#include "platform/Platform.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class KitForm;
class MainWindow;

// The program's sixteen windows, created once in the order MainWindow ... AboutWindow and destroyed in the
// reverse order. Each window's creation handler runs right after it is built and its destruction handler just
// before it goes; an error escaping either is reported and the next window follows.
class FormSet
{
public:
    static constexpr int kFormCount = 16;
    using ErrorReporter = std::function<void(const QString &text)>;

    FormSet(const Platform::Services &services, ErrorReporter reportError);
    ~FormSet();

    void createAll();
    void destroyAll();

    // Window n (1 ... 16), or nullptr when it does not exist (yet or any more). The process cleaner is
    // discarded when it closes; asking for it then builds a new one, whose creation takes a fresh list.
    KitForm *form(int n) const;
    MainWindow *mainWindow() const;

    // Runs a handler and reports an error escaping it; the rest of that handler is skipped.
    void runHandler(const std::function<void()> &handler) const;

private:
    std::unique_ptr<KitForm> build(int n);

    Platform::Services m_services;
    ErrorReporter m_reportError;
    void discardWhenClosed(int n) const;

    // A discarded window is rebuilt on demand.
    mutable std::array<std::unique_ptr<KitForm>, kFormCount> m_forms;
    mutable std::array<bool, kFormCount> m_discarded{};
};
