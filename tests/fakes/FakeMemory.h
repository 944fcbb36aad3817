#pragma once

#include "platform/Memory.h"

// A memory status given by the test.
class FakeMemory : public Platform::Memory
{
public:
    Platform::MemoryStatus memoryStatus;
    int queries = 0;

    Platform::MemoryStatus status() override
    {
        ++queries;
        return memoryStatus;
    }
};
