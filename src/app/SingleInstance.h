#pragma once

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

// One sidebar per user and display. The first start holds a lock file (flock: the kernel drops it when the
// holder dies, so a killed program never blocks the next start) and listens on a local socket beside it; a
// later start finds the lock taken, asks the running one to come out, and ends without touching any file.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // `display` is the X display the program is about to use ($DISPLAY).
    explicit SingleInstance(const std::string &display, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock; false when a running program holds it. Without a usable runtime folder the program
    // runs unguarded (true).
    bool lock();
    // From a later start, under a QCoreApplication: tells the running program to come out. Tries until
    // `timeoutMs` passed, while the lock stays taken; false when the lock came free meanwhile (the other
    // one ended: lock() again) or it never answered.
    bool activateRunning(int timeoutMs);
    // From the first start, under the application object: listens for later starts.
    bool listen();
    // Runs when a later start asks the running program to come out.
    std::function<void()> onActivated;

    // The folder of the lock and the socket: $XDG_RUNTIME_DIR, or /tmp/lumatrel-<uid> (0700, ours) when that
    // is unset; empty when neither can be used safely.
    static std::string runtimeFolder();
    // The display as a file name part: ":0.0" and ":0" are one display, and no '/' gets through.
    static std::string displayKey(const std::string &display);

    const std::string &lockPath() const { return m_lockPath; }
    const std::string &socketPath() const { return m_socketPath; }

private:
    void onNewConnection();

    std::string m_lockPath;
    std::string m_socketPath;
    int m_lockFd = -1;
    QLocalServer *m_server = nullptr;
};
