#pragma once

#include "base/IniFile.h"
#include "base/ProgramFiles.h"

// setup.ini (in the program folder, or the user's configuration folder when installed): the quick-paste slots
// (section "hotkey", keys "0" ... "8") and the first-run tip's flag (section "dialog", key "dialog").
inline IniFile setupIni()
{
    return IniFile(ProgramFiles::settingsFile());
}
