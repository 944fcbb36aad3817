/*
 * Builds each Linux implementation of the platform services once and lends them out as a table of
 * pointers. The objects live together in one heap-allocated Impl made by the constructor. The
 * pointers that services() fills therefore name the same objects on every call and stay valid
 * until the LinuxServices is destroyed.
 */
#include "platform/linux/LinuxServices.h"

#include "platform/linux/LinuxDevices.h"
#include "platform/linux/LinuxDrives.h"
#include "platform/linux/LinuxKeyboard.h"
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/LinuxOperatingSystem.h"
#include "platform/linux/LinuxPhysicalMemory.h"
#include "platform/linux/LinuxProcessRunner.h"
#include "platform/linux/LinuxProcesses.h"
#include "platform/linux/LinuxProcessor.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxWindowSystem.h"

namespace Platform {

struct LinuxServices::Impl {
    LinuxWindowSystem windows;
    LinuxShell shell;
    LinuxKeyboard keyboard;
    LinuxProcessor processor;
    LinuxOperatingSystem operatingSystem;
    LinuxMemory memory;
    LinuxDrives drives;
    LinuxDevices devices;
    LinuxPhysicalMemory physicalMemory;
    LinuxProcessRunner processRunner;
    LinuxProcesses processes;
    LinuxRegistry registry;
};

LinuxServices::LinuxServices() : m_impl(std::make_unique<Impl>()) {}
LinuxServices::~LinuxServices() = default;

// The returned pointers do not own their objects, so a Services kept beyond the LinuxServices that
// made it dangles. Each of the twelve fields is set from the Impl member of the same name.
Services LinuxServices::services() const
{
    Services services;
    services.windows = &m_impl->windows;
    services.shell = &m_impl->shell;
    services.keyboard = &m_impl->keyboard;
    services.processor = &m_impl->processor;
    services.operatingSystem = &m_impl->operatingSystem;
    services.memory = &m_impl->memory;
    services.drives = &m_impl->drives;
    services.devices = &m_impl->devices;
    services.physicalMemory = &m_impl->physicalMemory;
    services.processRunner = &m_impl->processRunner;
    services.processes = &m_impl->processes;
    services.registry = &m_impl->registry;
    return services;
}

} // namespace Platform
