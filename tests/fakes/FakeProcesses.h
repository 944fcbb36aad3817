#pragma once

#include "platform/Processes.h"

#include <algorithm>
#include <set>

// A process table given by the test; terminations are recorded, and a process that ends leaves the table.
class FakeProcesses : public Platform::Processes
{
public:
    std::vector<Platform::ProcessEntry> running;
    bool snapshotsWork = true;
    std::set<std::uint32_t> unkillable;    // terminations of these fail and leave them running
    std::vector<std::uint32_t> terminated; // every id asked to end, in order
    int snapshots = 0;

    void add(std::uint32_t id, const std::string &executable) { running.push_back({id, executable}); }

    std::optional<std::vector<Platform::ProcessEntry>> snapshot() override
    {
        ++snapshots;
        if (!snapshotsWork)
            return std::nullopt;
        return running;
    }

    bool terminate(std::uint32_t id) override
    {
        terminated.push_back(id);
        if (unkillable.count(id))
            return false;
        const auto it = std::find_if(running.begin(), running.end(),
                                     [id](const Platform::ProcessEntry &entry) { return entry.id == id; });
        if (it == running.end())
            return false;
        running.erase(it);
        return true;
    }
};
