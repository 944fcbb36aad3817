#pragma once

#include "platform/Platform.h"

#include <memory>

namespace Platform {

// Owns the real services of this platform for the program's lifetime.
class LinuxServices
{
public:
    LinuxServices();
    ~LinuxServices();

    Services services() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Platform
