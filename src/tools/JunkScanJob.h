#pragma once

#include "tools/JunkPatterns.h"
#include "tools/JunkScanner.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A junk scan of several drives on a thread of its own, so the window stays responsive however slow a
// folder is to read. The window takes what was found in batches.
class JunkScanJob
{
public:
    struct Batch {
        std::vector<JunkScanner::Folder> folders; // continuing the numbering of earlier batches
        std::vector<JunkScanner::Hit> hits;
        std::string currentFolder; // the folder searched last, as entered
        bool finished = false;     // every drive done, or the stop request honoured
    };

    // Starts scanning the root folders in order.
    JunkScanJob(const JunkPatterns &patterns, std::vector<std::string> roots);
    // Stops the scan and waits for its thread.
    ~JunkScanJob();
    JunkScanJob(const JunkScanJob &) = delete;
    JunkScanJob &operator=(const JunkScanJob &) = delete;

    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }

    // What was found since the last call; once `finished` is given, nothing more comes.
    Batch take();

private:
    class QueueSink;
    void run(std::vector<std::string> roots);

    JunkPatterns m_patterns;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    Batch m_pending;
    std::thread m_thread;
};
