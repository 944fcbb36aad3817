#pragma once

#include "platform/Shell.h"

#include <string>
#include <vector>

// Records what the program hands to the shell instead of starting anything.
class FakeShell : public Platform::Shell
{
public:
    std::vector<std::string> opened;
    std::vector<std::string> commands; // command lines started, in order
    int recycleBinEmptied = 0;
    bool trashAvailable = true;

    void openDocument(const std::string &target) override { opened.push_back(target); }
    bool emptyRecycleBin() override
    {
        recycleBinEmptied += trashAvailable ? 1 : 0;
        return trashAvailable;
    }
    void runCommand(const std::string &commandLine) override { commands.push_back(commandLine); }
};
