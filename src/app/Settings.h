#pragma once

#include "base/IniFile.h"
#include "base/ProgramFolder.h"

// setup.ini in the program folder: the quick-paste slots (section "hotkey", keys "0" ... "8") and the
// first-run tip's flag (section "dialog", key "dialog").
inline IniFile setupIni()
{
    return IniFile(programFolder() + "setup.ini");
}
