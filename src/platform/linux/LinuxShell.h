#pragma once

#include "platform/Shell.h"

namespace Platform {

// Opens documents with xdg-open, detached: the program never waits for the handler. The recycle bin is
// the freedesktop.org trash of the home folder and of every mounted volume. Command lines start detached:
// a Control Panel applet line opens the settings page of the desktop in XDG_CURRENT_DESKTOP (or of any
// installed one), any other line runs its program directly with its arguments, never through a shell.
class LinuxShell : public Shell
{
public:
    void openDocument(const std::string &target) override;
    bool emptyRecycleBin() override;
    void runCommand(const std::string &commandLine) override;
};

} // namespace Platform
