#pragma once

#include <string>

// The desktop shell: opening documents and addresses with their handlers, and the trash.
namespace Platform {

class Shell
{
public:
    virtual ~Shell() = default;

    // Hands a file path or an address (http:, mailto:, mms: ...) to its handler without waiting; the UTF-8
    // text is passed as it is. The result is not examined by the callers.
    virtual void openDocument(const std::string &target) = 0;

    // Empties every trash (recycle bin) of every volume without asking, showing or sounding anything.
    // False only when no trash can be used at all; what could not be removed is not reported.
    virtual bool emptyRecycleBin() = 0;

    // Starts an ANSI command line without waiting for it. A Control Panel applet line ("rundll32.exe
    // shell32.dll,Control_RunDLL mmsys.cpl,,0") opens the desktop's matching settings page; any other line
    // is the program and its arguments. Nothing is reported when nothing can be started.
    virtual void runCommand(const std::string &commandLine) = 0;
};

} // namespace Platform
