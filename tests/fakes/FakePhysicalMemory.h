#pragma once

#include "platform/PhysicalMemory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Physical memory that answers with `status`; when it reads, the buffer is filled from `bytes` (zeros
// beyond).
class FakePhysicalMemory : public Platform::PhysicalMemory
{
public:
    Platform::PhysicalRead::Status status = Platform::PhysicalRead::Status::Failed;
    std::uint32_t error = 2;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> addresses;

    Platform::PhysicalRead read(std::uint64_t address, std::span<std::uint8_t> buffer) override
    {
        addresses.push_back(address);
        if (status != Platform::PhysicalRead::Status::Read)
            return {status, error};
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
        std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
        return {status, 0};
    }
};
