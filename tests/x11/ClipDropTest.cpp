// A real drag between two programs on an X server of the test's own: the drag source helper offers a text
// through QDrag (XDND), xdotool presses on it, carries the pointer over a window of this test whose container
// has a text drop target registered on it, across two lists inside the container, and releases.
#include "clips/ClipStore.h"
#include "clips/WidgetDropControl.h"
#include "kit/QtText.h"
#include "support/EventPump.h"
#include "support/TempFolder.h"
#include "support/X11TestMain.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void xdotool(const std::string &arguments)
{
    runCommand("DISPLAY=" + x11TestDisplay() + " xdotool " + arguments);
}

std::string pointArgs(QPoint p)
{
    return std::to_string(p.x()) + " " + std::to_string(p.y());
}

// The drop window: a container "groupBar" with two lists and a label, the drop target registered on it. Each
// drop is stored as a clip in a clip folder of the test's own, and the source is told the effect only when
// the text is in that folder, as the sidebar does.
class ClipDropOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::mkdir(folder.file("clip").c_str(), 0777), 0);
        window.setWindowTitle(QStringLiteral("drop window"));
        window.setGeometry(50, 50, 360, 300);
        container = new QWidget(&window);
        container->setObjectName(QStringLiteral("groupBar"));
        container->setGeometry(20, 20, 320, 260);
        first = new QListWidget(container);
        first->setGeometry(0, 30, 160, 230);
        second = new QListWidget(container);
        second->setGeometry(160, 30, 160, 230);
        auto *label = new QLabel(QStringLiteral("groups"), container);
        label->setGeometry(0, 0, 320, 30);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        using Effect = TextDropTarget::Effect;
        target.setSupportedEffects({Effect::Copy, Effect::Move, Effect::Link});
        target.setDataOnEnter(true);
        target.onEnter = [this](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point, Effect &) {
            events.push_back("enter");
        };
        target.onDragOver = [this](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point p,
                                   Effect &) {
            if (events.empty() || events.back() != "over")
                events.push_back("over");
            lastOver = QPoint(p.x, p.y);
        };
        target.onLeave = [this](TextDropTarget &) { events.push_back("leave"); };
        target.onDrop = [this](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point,
                               Effect &effect) {
            events.push_back("drop");
            dropped = target.droppedText();
            const AnsiString clipFolder = Ansi::fromUtf8(folder.path()) + "clip\\";
            capture = ClipCapture::capture(target.droppedText(), clipFolder);
            if (!capture.inClipFolder())
                effect = Effect::None;
        };
        target.registerControl(WidgetDropControl::of(container));
    }

    void TearDown() override
    {
        xdotool("keyup shift ctrl");
        xdotool("mouseup 1");
    }

    // Starts the helper with a text and waits for its window; false when it never showed.
    bool startSource(const QString &text, const QStringList &more = {})
    {
        folder.write("text.txt", text.toStdString());
        source.start(QStringLiteral(DRAG_SOURCE),
                     QStringList{QStringLiteral("--text-file"),
                                 QString::fromStdString(folder.file("text.txt")), QStringLiteral("--pos"),
                                 QStringLiteral("600,100")} +
                         more);
        return pumpUntil([this] {
            sourceOutput += source.readAllStandardOutput();
            return sourceOutput.contains("ready");
        });
    }

    // Drags from the helper onto the first list, across to the second, and releases there with `keys` held.
    void dragAcross(const std::string &keys, bool refused = false)
    {
        xdotool("mousemove 680 140");
        xdotool("mousedown 1");
        pumpUntil([this] {
            sourceOutput += source.readAllStandardOutput();
            return sourceOutput.contains("dragging");
        });
        xdotool("mousemove 670 140");
        if (!keys.empty())
            xdotool("keydown " + keys);
        const QPoint onFirst = first->mapToGlobal(first->rect().center());
        xdotool("mousemove " + pointArgs(onFirst));
        pumpUntil([this] { return !events.empty(); }, refused ? 500 : 5000);
        xdotool("mousemove " + pointArgs(onFirst + QPoint(5, 5)));
        pumpUntil([this] { return events.size() >= 2; }, refused ? 500 : 5000);
        const QPoint onSecond = second->mapToGlobal(second->rect().center());
        xdotool("mousemove " + pointArgs(onSecond));
        const QPoint secondInContainer = second->mapTo(container, second->rect().center());
        pumpUntil([&] { return lastOver == secondInContainer; }, refused ? 500 : 5000);
        xdotool("mouseup 1");
        // A Qt source reports the action the target answered last and sends the drop without waiting for
        // it; the answer to the drop itself comes after.
        pumpUntil([this] {
            sourceOutput += source.readAllStandardOutput();
            const bool ended = !events.empty() && (events.back() == "drop" || events.back() == "leave");
            return ended && sourceOutput.contains("action") &&
                   (events.back() == "leave" || sourceOutput.contains("finished"));
        });
        if (!keys.empty())
            xdotool("keyup " + keys);
        source.waitForFinished(5000);
        sourceOutput += source.readAllStandardOutput();
    }

    // What the source printed after `key` ("action": the last answer during the drag; "finished": the answer
    // to the drop).
    std::string reported(const QByteArray &key) const
    {
        const int at = sourceOutput.indexOf(key + ' ');
        if (at < 0)
            return {};
        const int start = at + key.size() + 1;
        const int end = sourceOutput.indexOf('\n', start);
        return sourceOutput.mid(start, end < 0 ? -1 : end - start).trimmed().toStdString();
    }

    TempFolder folder;
    QWidget window;
    QWidget *container = nullptr;
    QListWidget *first = nullptr;
    QListWidget *second = nullptr;
    TextDropTarget target;
    std::vector<std::string> events;
    QPoint lastOver;
    AnsiString dropped;
    ClipCapture::Result capture;
    QProcess source;
    QByteArray sourceOutput;
};

TEST_F(ClipDropOnX11, TextDraggedFromAnotherProgramBecomesAClip)
{
    struct Case {
        const char *name;
        QString text;
        std::string keys; // held from before the pointer reaches the target until after the release
        std::string expectedBytes;
        std::string clipFile; // UTF-8 name in the clip folder
        std::string action;
    };
    const Case cases[] = {
        {"ascii, plain drag copies", QStringLiteral("Hello XDND world, text"), "", "Hello XDND world, text",
         "HelloXDNDworld,te.txt", "copy"},
        {"chinese, plain drag copies", QStringLiteral("网文一拖即存：中文"), "",
         "\xCD\xF8\xCE\xC4\xD2\xBB\xCD\xCF\xBC\xB4\xB4\xE6\xA3\xBA\xD6\xD0\xCE\xC4", "网文一拖即存：中文.txt",
         "copy"},
        {"shift held: the source is told move", QStringLiteral("move me"), "shift", "move me", "moveme.txt",
         "move"},
        {"ctrl+shift held: link", QStringLiteral("link 链接"), "ctrl+shift", "link \xC1\xB4\xBD\xD3",
         "link链接.txt", "link"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        dropped.clear();
        sourceOutput.clear();
        ASSERT_TRUE(startSource(c.text)) << "the drag source never showed";
        dragAcross(c.keys);
        EXPECT_EQ(events, (std::vector<std::string>{"enter", "over", "drop"}));
        EXPECT_EQ(dropped, c.expectedBytes);
        EXPECT_EQ(capture.outcome, ClipCapture::Outcome::Stored);
        EXPECT_EQ(folder.read("clip/" + c.clipFile), c.expectedBytes + "\r\n");
        EXPECT_EQ(reported("action"), c.action) << sourceOutput.toStdString();
        EXPECT_EQ(reported("finished"), c.action) << sourceOutput.toStdString();
        EXPECT_TRUE(target.droppedText().empty());
        EXPECT_FALSE(target.holdsDrag());
    }
}

TEST_F(ClipDropOnX11, FilesAreRefusedAndTheSourceIsToldNothingHappened)
{
    folder.write("clip/../a file.txt", "content");
    ASSERT_TRUE(startSource(QString(),
                            {QStringLiteral("--file"), QString::fromStdString(folder.file("a file.txt"))}));
    dragAcross("", true);
    EXPECT_EQ(events, (std::vector<std::string>{"leave"}));
    EXPECT_EQ(reported("action"), "none") << sourceOutput.toStdString();
    EXPECT_EQ(reported("finished"), "") << "no drop, so no answer to one";
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(capture.outcome, ClipCapture::Outcome::Blank) << "no clip";
}

TEST_F(ClipDropOnX11, ADropThatCannotBeStoredAnswersNoneToTheSource)
{
    ASSERT_EQ(::rmdir(folder.file("clip").c_str()), 0);
    ASSERT_TRUE(startSource(QStringLiteral("never stored")));
    dragAcross("shift");
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(capture.outcome, ClipCapture::Outcome::Failed);
    EXPECT_EQ(reported("finished"), "none")
        << "told move, the source would delete the text: " << sourceOutput.toStdString();
}

} // namespace
