#include "platform/linux/LinuxServices.h"

#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxWindowSystem.h"

namespace Platform {

struct LinuxServices::Impl {
    LinuxWindowSystem windows;
    LinuxShell shell;
};

LinuxServices::LinuxServices() : m_impl(std::make_unique<Impl>()) {}
LinuxServices::~LinuxServices() = default;

Services LinuxServices::services() const
{
    Services services;
    services.windows = &m_impl->windows;
    services.shell = &m_impl->shell;
    return services;
}

} // namespace Platform
