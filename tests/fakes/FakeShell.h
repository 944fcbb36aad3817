#pragma once

#include "platform/Shell.h"

#include <string>
#include <vector>

// Records what the program hands to the shell instead of starting anything.
class FakeShell : public Platform::Shell
{
public:
    std::vector<std::string> opened;

    void openDocument(const std::string &target) override { opened.push_back(target); }
};
