#pragma once

#include "base/AnsiText.h"

// The folder of the running executable, with a trailing separator, as an ANSI path. Every data path of the
// program is this folder followed by a fixed relative name ("setup.ini", "clip\\"); Ansi::nativePath turns
// such a path into one the file system takes.
AnsiString programFolder();

// The folder of an executable given by its path from the file system; its bytes survive the way there and
// back through Ansi::nativePath even where they are no UTF-8.
AnsiString programFolderOf(std::string_view nativeExecutable);

// Tests and tools point the program at another folder; an empty text returns to the executable's folder.
void setProgramFolderOverride(const AnsiString &folder);

// Whether setProgramFolderOverride() has set a folder.
bool hasProgramFolderOverride();
