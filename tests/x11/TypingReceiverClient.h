#pragma once

// The x11 typing tests' and the typing benchmark's side of the receiver program (TypingReceiver.cpp), and an
// xterm as a receiver of another toolkit.

#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>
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

// An xterm as the receiver: its shell hands every byte that arrives to a file, with no line editing and no
// echo. `folder` holds that file.
class XtermReceiver
{
public:
    XtermReceiver(const std::string &display, const std::string &folder)
        : m_display(display), m_file(folder + "/xterm-typed.txt")
    {
        const std::string started = m_file + ".started";
        m_xterm = std::make_unique<ChildProcess>(
            "xterm",
            std::vector<std::string>{"-u8", "-geometry", "80x24+0+0", "-e", "sh", "-c",
                                     "stty -icanon -echo min 1 time 0; : > '" + started + "'; exec cat >> '" +
                                         m_file + "'"},
            std::vector<std::string>{"DISPLAY=" + display, "LC_ALL=C.UTF-8"});
        const std::string window = onDisplay("xdotool search --sync --onlyvisible --class xterm | head -1");
        m_ready = !window.empty() && spinUntil([&] { return std::ifstream(started).good(); }, 10000);
        if (m_ready)
            onDisplay("xdotool windowfocus --sync " + window);
    }

    bool ready() const { return m_ready; }

    // What has arrived so far (UTF-8, as xterm sends it).
    std::string text() const
    {
        std::ifstream file(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    bool textBecomes(const std::string &expected, int timeoutMs = 20000) const
    {
        return spinUntil([&] { return text() == expected; }, timeoutMs);
    }

    // The shell appends, so the file may be emptied under it.
    void clear() const { std::ofstream(m_file, std::ios::trunc); }

private:
    std::string onDisplay(const std::string &command) const
    {
        return runCommand("DISPLAY=" + m_display + " " + command + " 2>/dev/null");
    }

    std::string m_display;
    std::string m_file;
    std::unique_ptr<ChildProcess> m_xterm;
    bool m_ready = false;
};
