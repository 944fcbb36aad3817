#pragma once

// The x11 typing tests' and the typing benchmark's side of the receiver program (TypingReceiver.cpp).

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <string>

// Runs the event loop until `condition` holds or `timeoutMs` passed; returns its last value.
template <typename Condition> bool spinUntil(Condition condition, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QTest::qWait(10);
    }
    return true;
}

inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

// The receiver program: a focused line edit in a process of its own, on the DISPLAY of the environment.
class Receiver
{
public:
    explicit Receiver(const QString &program)
    {
        m_process.start(program, {});
        m_ready = command({}) == "ready";
    }
    ~Receiver()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    Receiver(const Receiver &) = delete;
    Receiver &operator=(const Receiver &) = delete;

    bool ready() const { return m_ready; }

    // Sends a command line (none: only reads) and returns the answer line.
    std::string command(const std::string &line)
    {
        if (!line.empty())
            m_process.write(QByteArray::fromStdString(line + "\n"));
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < 10000)
            m_process.waitForReadyRead(100);
        return m_process.readLine().trimmed().toStdString();
    }

    // The line edit's text in UTF-8.
    std::string text()
    {
        return QByteArray::fromHex(QByteArray::fromStdString(command("text"))).toStdString();
    }

    bool textBecomes(const std::string &expected, int timeoutMs = 20000)
    {
        return spinUntil([&] { return text() == expected; }, timeoutMs);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};
