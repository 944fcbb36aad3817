#pragma once

// The sidebar's windows on fake services in this process, for the benchmarks that drive them directly.

#include "app/FormSet.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeWindowSystem.h"

#include <functional>
#include <string>

namespace Bench {

// The sixteen windows created on fake window-system, shell and keyboard services.
struct FakeSidebar {
    FakeWindowSystem windows;
    FakeShell shell;
    FakeKeyboard keyboard;
    Platform::Services services;
    FormSet forms;

    explicit FakeSidebar(std::function<void(const QString &)> showError)
        : services(makeServices()), forms(services, std::move(showError))
    {
        forms.createAll();
    }

private:
    Platform::Services makeServices()
    {
        Platform::Services s;
        s.windows = &windows;
        s.shell = &shell;
        s.keyboard = &keyboard;
        return s;
    }
};

} // namespace Bench
