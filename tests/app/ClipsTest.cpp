/*
 * Drives the sidebar's clip group with drag-and-drop events sent straight to the group bar. It
 * then checks the clip items, the files written in the temporary program folder, the active group,
 * and the drop action reported back to the source. Before each test the fixture starts the
 * sidebar. dragOver sends the enter and move events; drop sends a drop event after them, and
 * answerWhileDragging sends a leave instead. Error boxes and help windows are caught with
 * whenModal and closed at once. Item clicks are driven by setting the list's selected index and
 * then calling the group's click handler.
 */
#include "AppFixture.h"
#include "base/AppError.h"
#include "kit/QtText.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <filesystem>
#include <fstream>

namespace {

class ClipsOnTheSidebar : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startSidebar();
    }

    // A drag of `text` (ANSI bytes) entering the group bar and moving over it, as Qt delivers a drag from
    // another program; the answer to the move, which many sources act on rather than on the answer to the
    // drop.
    Qt::DropAction dragOver(const QMimeData &data, Qt::KeyboardModifiers keys)
    {
        // Both copy and move are allowed, so the bar's own choice between them shows in the
        // answer. The test passes Shift to ask for a move.
        const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
        QWidget *bar = mainWindow().groupBar();
        QDragEnterEvent enter(QPoint(10, 100), allowed, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(bar, &enter);
        QDragMoveEvent move(QPoint(12, 110), allowed, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(bar, &move);
        // A move that was not accepted counts as a refusal, whatever dropAction it still holds.
        // Callers therefore compare a single value.
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // The drag dropped on the group bar; the action the source is told at the drop.
    Qt::DropAction drop(const std::string &text, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMimeData data;
        data.setText(qtText(text));
        // The enter and move come first, as they do in a real drop. Their answer is not used here.
        dragOver(data, keys);
        // NoButton is given because the button has been released by the time of the drop. The same
        // modifiers are kept, so Shift still asks for a move.
        QDropEvent dropped(QPointF(12, 110), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, keys);
        QApplication::sendEvent(mainWindow().groupBar(), &dropped);
        return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
    }

    // The answer while the drag is over the group bar; the drag then leaves again.
    Qt::DropAction answerWhileDragging(const std::string &text, Qt::KeyboardModifiers keys)
    {
        QMimeData data;
        data.setText(qtText(text));
        const Qt::DropAction answer = dragOver(data, keys);
        QDragLeaveEvent leave;
        // The leave ends the drag without a drop, so the next call starts a fresh drag.
        QApplication::sendEvent(mainWindow().groupBar(), &leave);
        return answer;
    }

    // The text of the error box that comes up after a drop, closed at once; empty when none came.
    QString errorBoxAfterDrop()
    {
        QString shown;
        // The handler receives the next modal window and closes it after reading the message.
        // Closing it lets the modal loop return.
        whenModal([&shown](QWidget *box) {
            shown = boxMessage(box);
            box->close();
        });
        // Polls up to 100 times for 10 ms each, about a second in all. The box can come up only
        // after the drop handler has returned, so an empty result after the loop means no box
        // appeared.
        for (int i = 0; i < 100 && shown.isEmpty(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return shown;
    }

    QStringList clipItems()
    {
        QStringList captions;
        const ItemList &items = *mainWindow().clips().list();
        // Starts at index 2 because items 0 and 1 open the instructions balloon and the clip
        // manager (see TheClipListOpensInstructionsManagerAndClips). Only the stored clips follow
        // them.
        for (int i = 2; i < items.count(); ++i)
            captions << qtText(items.item(i)->caption());
        return captions;
    }
};

TEST_F(ClipsOnTheSidebar, ADropIsStoredAsAClipAndOpensTheClipGroup)
{
    EXPECT_TRUE(mainWindow().clips().dropTarget().isRegistered());
    // Group 6 is made active first so that the switch to group 1 caused by the drop can be seen.
    mainWindow().groupBar()->setActiveGroupIndex(6);
    const std::string text = "Hello world, this is a test";
    EXPECT_EQ(drop(text), Qt::CopyAction);
    EXPECT_EQ(mainWindow().groupBar()->activeGroupIndex(), 1);
    // The caption is the clip name: blanks are dropped and the text is cut short. Here "Hello
    // world, this is a test" becomes "Helloworld,thisis". The file holds the full text followed by
    // CRLF.
    EXPECT_EQ(clipItems(), QStringList({QStringLiteral("Helloworld,thisis")}));
    EXPECT_EQ(mainWindow().clips().nameField()->text(), QStringLiteral("Helloworld,thisis"));
    EXPECT_EQ(programFolder.read("clip/Helloworld,thisis.txt"), text + "\r\n");

    // The same text again: nothing written, no second item, the group opens all the same.
    mainWindow().groupBar()->setActiveGroupIndex(0);
    // The second drop still answers copy because the same text is already stored under that name.
    EXPECT_EQ(drop(text), Qt::CopyAction) << "the text is in the clip folder";
    EXPECT_EQ(clipItems().size(), 1);
    EXPECT_EQ(programFolder.read("clip/Helloworld,thisis.txt"), text + "\r\n");
    EXPECT_EQ(mainWindow().groupBar()->activeGroupIndex(), 1);
}

TEST_F(ClipsOnTheSidebar, ChineseTextKeepsItsBytes)
{
    // The drop carries ANSI bytes. The name keeps 10 of the 12 characters, and the file holds the
    // bytes unchanged with CRLF appended.
    const std::string text = Ansi::fromUtf8("网文一拖即存，操作简单！");
    drop(text);
    ASSERT_EQ(clipItems().size(), 1);
    const AnsiString name = mainWindow().clips().list()->item(2)->caption();
    EXPECT_EQ(qtText(name), QStringLiteral("网文一拖即存，操作简"));
    // The path comes from ClipStore, and the file is opened in binary mode so the stored bytes are
    // compared exactly as written.
    std::ifstream file(ClipStore::clipFilePath(name), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(stored, text + "\r\n");
}

TEST_F(ClipsOnTheSidebar, AClipThatCannotBeWrittenAddsNoItemIsReportedAndTheSourceKeepsItsText)
{
    struct Case {
        const char *name;
        void (*breakFolder)(TempFolder &folder);
    };
    // Each case leaves the clip folder unable to take a file. The cases run in order on the same
    // folder, and remove_all simply does nothing when the path is already gone.
    const Case cases[] = {
        {"clip folder removed", [](TempFolder &folder) { std::filesystem::remove_all(folder.file("clip")); }},
        {"a file where the clip folder should be",
         [](TempFolder &folder) {
             std::filesystem::remove_all(folder.file("clip"));
             folder.write("clip", "a file where the folder should be");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.breakFolder(programFolder);
        mainWindow().groupBar()->setActiveGroupIndex(0);
        // Shift asks for a move. The failed write must be answered with IgnoreAction, not move.
        EXPECT_EQ(drop("cannot be stored", Qt::ShiftModifier), Qt::IgnoreAction)
            << "told move, the source would delete a text that was never stored";
        const QString shown = errorBoxAfterDrop();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("写 "))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("失败."))) << shown.toStdString();
        EXPECT_TRUE(clipItems().isEmpty());
        // The clip group still opens even though nothing was stored.
        EXPECT_EQ(mainWindow().groupBar()->activeGroupIndex(), 1);
    }
    // The failed write leaves the file made by the second case untouched.
    EXPECT_EQ(programFolder.read("clip"), "a file where the folder should be");
}

TEST_F(ClipsOnTheSidebar, WhileTheClipFolderCannotTakeTheTextAMoveIsOfferedAsACopy)
{
    // With the clip folder in place, Shift yields a move and no modifier yields a copy. Once the
    // folder is removed, or replaced by a file, the bar offers only a copy. No error is reported
    // because nothing was dropped.
    EXPECT_EQ(answerWhileDragging("kept", Qt::ShiftModifier), Qt::MoveAction);
    EXPECT_EQ(answerWhileDragging("kept", Qt::NoModifier), Qt::CopyAction);
    std::filesystem::remove_all(programFolder.file("clip"));
    EXPECT_EQ(answerWhileDragging("kept", Qt::ShiftModifier), Qt::CopyAction)
        << "a source acting on this answer would delete a text that cannot be stored";
    programFolder.write("clip", "a file where the folder should be");
    EXPECT_EQ(answerWhileDragging("kept", Qt::ShiftModifier), Qt::CopyAction);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ClipsOnTheSidebar, TheSourceIsToldTheEffectOnlyWhenTheTextIsInTheClipFolder)
{
    // These two stored clips give the later cases a name that already exists.
    programFolder.write("clip/same.txt", "same\r\n");
    programFolder.write("clip/other.txt", "other text\r\n");
    struct Case {
        const char *name;
        std::string text;
        Qt::KeyboardModifiers keys;
        Qt::DropAction told;
    };
    // "same" matches same.txt, so nothing is written but the move is confirmed. "other" meets
    // different text in other.txt and goes to other(2). Blanks only store nothing and are refused.
    // "..." leaves an empty name, stored as ".txt" with an empty caption.
    const Case cases[] = {
        {"stored now, plain drag", "stored now", Qt::NoModifier, Qt::CopyAction},
        {"stored now, shift", "stored with shift", Qt::ShiftModifier, Qt::MoveAction},
        {"the same text already stored", "same", Qt::ShiftModifier, Qt::MoveAction},
        {"another text under the name: stored under the next", "other", Qt::ShiftModifier, Qt::MoveAction},
        {"blanks only: nothing stored", " \t ", Qt::ShiftModifier, Qt::IgnoreAction},
        {"nothing but excluded bytes: stored as \".txt\"", "...", Qt::ShiftModifier, Qt::MoveAction},
    };
    for (const Case &c : cases) {
        mainWindow().groupBar()->setActiveGroupIndex(0);
        EXPECT_EQ(drop(c.text, c.keys), c.told) << c.name;
        EXPECT_EQ(mainWindow().groupBar()->activeGroupIndex(), 1) << c.name;
    }
    // Four items in drop order. The already stored text and the blanks-only text add none, and the
    // "..." clip is the empty caption at the end.
    EXPECT_EQ(clipItems(), QStringList({QStringLiteral("storednow"), QStringLiteral("storedwithshift"),
                                        QStringLiteral("other(2)"), QString()}));
    EXPECT_EQ(programFolder.read("clip/other(2).txt"), "other\r\n");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ClipsOnTheSidebar, TheClipListOpensInstructionsManagerAndClips)
{
    // Stores "abc" as list item 2, which the last click opens.
    drop("abc");
    ItemList *list = mainWindow().clips().list();
    struct Case {
        int index;
        const char *window;
    };
    // Items 0 and 1 each open a modal window named by the case, both at (185, 170).
    for (const Case &c : {Case{0, "ClipHelpBalloon"}, Case{1, "ClipManager"}}) {
        QString name;
        QPoint pos;
        whenModal([&](QWidget *window) {
            name = window->objectName();
            pos = window->pos();
            window->close();
        });
        // onItemClicked takes no item, so the index set here decides what opens.
        list->setSelectedIndex(c.index);
        mainWindow().clips().onItemClicked();
        EXPECT_EQ(name, QString::fromUtf8(c.window));
        EXPECT_EQ(pos, QPoint(185, 170));
    }
    list->setSelectedIndex(2);
    mainWindow().clips().onItemClicked();
    // A clip item goes to the shell with the path of its file, not to a window.
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], programFolder.file("clip/abc.txt"));
}

TEST_F(ClipsOnTheSidebar, ExitRevokesTheDropTarget)
{
    TextDropTarget &target = mainWindow().clips().dropTarget();
    // The exit handler runs through the form set; any collected errors are joined into the failure
    // message.
    forms->runHandler([this] { mainWindow().onDestroying(); });
    EXPECT_FALSE(target.isRegistered()) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
