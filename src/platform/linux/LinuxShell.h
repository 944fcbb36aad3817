#pragma once

#include "platform/Shell.h"

namespace Platform {

// Opens documents with xdg-open, detached: the program never waits for the handler.
class LinuxShell : public Shell
{
public:
    void openDocument(const std::string &target) override;
};

} // namespace Platform
