#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The running processes: a snapshot of them, and ending one.
namespace Platform {

struct ProcessEntry {
    std::uint32_t id = 0;
    std::string executable; // the program's file name as ANSI text ("firefox-esr", "火狐.exe")
};

class Processes
{
public:
    virtual ~Processes() = default;

    // Every process of the system in the order the system lists them; nothing when no snapshot can be taken.
    virtual std::optional<std::vector<ProcessEntry>> snapshot() = 0;

    // Ends a process at once, without giving it a chance to object. False when it cannot be ended (no rights,
    // gone already) and always for the program itself and the system's first process, which are never
    // touched.
    virtual bool terminate(std::uint32_t id) = 0;
};

} // namespace Platform
