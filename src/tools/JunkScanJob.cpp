/*
 * Runs a JunkScanner over the given roots on a std::thread started by the constructor. QueueSink
 * turns each scanner callback into an append to m_pending under m_mutex. The window drains the
 * results with take. The destructor sets the stop flag the scanner polls, then joins the thread.
 */
#include "tools/JunkScanJob.h"

class JunkScanJob::QueueSink : public JunkScanner::Sink
{
public:
    explicit QueueSink(JunkScanJob &job) : m_job(job) {}

    void folderEntered(const std::string &path) override
    {
        const std::lock_guard lock(m_job.m_mutex);
        m_job.m_pending.currentFolder = path;
    }
    void folderAdded(const JunkScanner::Folder &folder) override
    {
        const std::lock_guard lock(m_job.m_mutex);
        m_job.m_pending.folders.push_back(folder);
    }
    void hitFound(const JunkScanner::Hit &hit) override
    {
        const std::lock_guard lock(m_job.m_mutex);
        m_job.m_pending.hits.push_back(hit);
    }

private:
    JunkScanJob &m_job;
};

// m_thread is the last member declared, so the thread starts only after m_patterns, m_stop and
// m_mutex exist.
JunkScanJob::JunkScanJob(const JunkPatterns &patterns, std::vector<std::string> roots)
    : m_patterns(patterns), m_thread(&JunkScanJob::run, this, std::move(roots))
{}

JunkScanJob::~JunkScanJob()
{
    requestStop();
    m_thread.join();
}

void JunkScanJob::run(std::vector<std::string> roots)
{
    QueueSink sink(*this);
    JunkScanner scanner(m_patterns, sink, m_stop);
    for (const std::string &root : roots)
        scanner.scanDrive(root);
    const std::lock_guard lock(m_mutex);
    // finished is set under the lock after the last root, so no take sees it before the final hits
    // are queued.
    m_pending.finished = true;
}

JunkScanJob::Batch JunkScanJob::take()
{
    const std::lock_guard lock(m_mutex);
    Batch batch = std::move(m_pending);
    m_pending = Batch{};
    // The current folder and the finished flag are carried over, so a later take still reports
    // them even when nothing new was found.
    m_pending.currentFolder = batch.currentFolder;
    m_pending.finished = batch.finished;
    return batch;
}
