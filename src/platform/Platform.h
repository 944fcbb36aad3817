#pragma once

#include "platform/Devices.h"
#include "platform/Drives.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/OperatingSystem.h"
#include "platform/PhysicalMemory.h"
#include "platform/ProcessRunner.h"
#include "platform/Processes.h"
#include "platform/Processor.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"

// The operating-system services a window uses, handed to it at creation: the real ones from main(), fakes in
// the tests. No window reaches for a global.
namespace Platform {

struct Services {
    WindowSystem *windows = nullptr;
    Shell *shell = nullptr;
    Keyboard *keyboard = nullptr;
    Processor *processor = nullptr;
    OperatingSystem *operatingSystem = nullptr;
    Memory *memory = nullptr;
    Drives *drives = nullptr;
    Devices *devices = nullptr;
    PhysicalMemory *physicalMemory = nullptr;
    ProcessRunner *processRunner = nullptr;
    Processes *processes = nullptr;
    Registry *registry = nullptr;
};

} // namespace Platform
