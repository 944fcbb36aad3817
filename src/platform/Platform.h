#pragma once

#include "platform/Shell.h"
#include "platform/WindowSystem.h"

// The operating-system services a window uses, handed to it at creation: the real ones from main(), fakes in
// the tests. No window reaches for a global.
namespace Platform {

struct Services {
    WindowSystem *windows = nullptr;
    Shell *shell = nullptr;
};

} // namespace Platform
