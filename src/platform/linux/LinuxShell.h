#pragma once

#include "platform/Shell.h"

namespace Platform {

// Opens documents with xdg-open, detached: the program never waits for the handler. The recycle bin is
// the freedesktop.org trash of the home folder and of every mounted volume.
class LinuxShell : public Shell
{
public:
    void openDocument(const std::string &target) override;
    bool emptyRecycleBin() override;
};

} // namespace Platform
