/*
 * Keeps one copy running per display. The first copy holds an exclusive flock on a lock file and
 * listens on a local socket beside it; a later copy sends the running one a show message instead
 * of starting. Both paths come from a private runtime folder and the display key. A caller takes
 * lock(), then calls activateRunning() on failure or listen() on success, and listen() needs the
 * lock held. Each show message received calls onActivated.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kComeOut = QByteArrayLiteral("show\n");

// lstat does not follow links, so a symlink to a folder fails. The folder must be ours and have no
// group or other permission bits.
bool isOurPrivateFolder(const std::string &path)
{
    struct stat info {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

} // namespace

SingleInstance::SingleInstance(const std::string &display, QObject *parent) : QObject(parent)
{
    const std::string folder = runtimeFolder();
    // Without a usable folder, both paths stay empty and lock() then reports success with no file
    // at all.
    if (folder.empty())
        return;
    const std::string base = folder + "/lumatrel-" + displayKey(display);
    m_lockPath = base + ".lock";
    m_socketPath = base + ".socket";
}

SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        delete m_server;
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

std::string SingleInstance::runtimeFolder()
{
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        struct stat info {
        };
        std::string folder = runtime;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            return folder;
    }
    const std::string fallback = "/tmp/lumatrel-" + std::to_string(::geteuid());
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Someone else's folder (or a link to one) could hand us their lock or socket; ours is made private.
    struct stat info {
    };
    if (::lstat(fallback.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(fallback.c_str(), 0700);
    return isOurPrivateFolder(fallback) ? fallback : std::string();
}

std::string SingleInstance::displayKey(const std::string &display)
{
    // The screen number after the last colon is cut, so ':0.0' and ':0.1' share one key, while a
    // dot before the colon, as in 'host.lan:0', stays. Any other character, such as '/', becomes
    // '_'.
    std::string key = display.empty() ? std::string("none") : display;
    const auto colon = key.rfind(':');
    if (const auto dot = key.rfind('.');
        colon != std::string::npos && dot != std::string::npos && dot > colon)
        key.erase(dot);
    for (char &c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == ':';
        if (!plain)
            c = '_';
    }
    return key;
}

bool SingleInstance::lock()
{
    if (m_lockPath.empty())
        return true;
    if (m_lockFd < 0)
        m_lockFd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0)
        return true;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
        return true;
    return false;
}

bool SingleInstance::activateRunning(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(m_socketPath));
        // Each try waits up to 200 ms to connect and 1000 ms to write, then sleeps 50 ms, until
        // the deadline passes.
        if (socket.waitForConnected(200)) {
            socket.write(kComeOut);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (sent)
                return true;
        }
        // The running one may still be starting up (its socket comes after its lock), or it just ended.
        if (lock())
            return false;
        QThread::msleep(50);
    }
    return false;
}

bool SingleInstance::listen()
{
    if (m_socketPath.empty() || m_lockFd < 0)
        return false;
    // We hold the lock, so a socket file left here belongs to a program that is gone.
    QLocalServer::removeServer(QString::fromStdString(m_socketPath));
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return m_server->listen(QString::fromStdString(m_socketPath));
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            if (socket->readAll().contains(kComeOut) && onActivated)
                onActivated();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        // Data that arrived with the connection would not raise readyRead again, so it is read
        // now.
        if (socket->bytesAvailable() > 0)
            read();
    }
}
