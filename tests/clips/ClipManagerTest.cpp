/*
 * Tests the clip manager window against a real clip folder inside a temporary program folder. It
 * covers listing, showing the selected file's lines, saving with CRLF, deleting after
 * confirmation, error boxes when files vanish or change type, opening at a given point, and the
 * control layout. The fixture points the program-folder override at a TempFolder and creates its
 * clip subfolder. readFolder binds the file list to ClipStore::clipFolder. Modal boxes are
 * answered either by a whenModal callback or by ModalRecorder, which polls for them.
 */
#include "clips/ClipManager.h"

#include "base/ProgramFolder.h"
#include "clips/ClipStore.h"
#include "clips/FileListBox.h"
#include "kit/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "kit/QtText.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Names = std::vector<std::string>;

// Closes every modal box that comes up while it lives and keeps the boxes' texts.
class ModalRecorder
{
public:
    // A timer fires every 5 ms while any event loop runs, including a modal box's own loop. Each
    // tick picks up the active modal widget, once it is visible. It records the window title, plus
    // the plainText property of each child named "messageText", joined with '|'. Then it closes
    // the box. The timer is a member, so polling stops when the recorder goes out of scope.
    ModalRecorder()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            QString text = box->windowTitle();
            for (QWidget *w : box->findChildren<QWidget *>()) {
                if (w->objectName() == QStringLiteral("messageText"))
                    text += QLatin1Char('|') + w->property("plainText").toString();
            }
            m_texts << text;
            box->close();
        });
        m_timer.start();
    }
    // Returns a copy of the texts gathered so far.
    QStringList texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};

// The clip manager over a program folder of the test's own.
class ClipManagerTest : public ::testing::Test
{
protected:
    // The override is given the temporary path in ANSI form. The clip subfolder is created here
    // because ClipStore::clipFolder points inside the program folder.
    void SetUp() override
    {
        setProgramFolderOverride(Ansi::fromUtf8(folder.path()));
        ASSERT_EQ(::mkdir(folder.file("clip").c_str(), 0777), 0);
    }
    // Resetting the override in TearDown keeps this test's folder from leaking into later tests.
    void TearDown() override { setProgramFolderOverride(""); }

    // Sets the list's directory and then reads it. The tests call this instead of opening the
    // window, so the list shows the clip folder without a modal run.
    void readFolder()
    {
        form.fileList()->setDirectory(ClipStore::clipFolder());
        form.fileList()->readFolder();
    }
    // Selects a file by name, by finding its index in the list's current names. If the name is
    // missing, the ASSERT returns only from this helper and the failure is recorded.
    void select(const std::string &name)
    {
        const Names names = form.fileList()->fileNames();
        const auto it = std::find(names.begin(), names.end(), name);
        ASSERT_NE(it, names.end()) << name;
        form.fileList()->setSelectedIndex(static_cast<int>(it - names.begin()));
    }
    // Runs a handler that asks for confirmation and answers it.
    QString confirm(QPushButton *handler, const QString &button)
    {
        QString seen;
        whenModal([&seen, button](QWidget *box) {
            seen = box->windowTitle() + QLatin1Char('|') + buttonTexts(box).join(QLatin1Char(','));
            buttonByText(box, button)->click();
        });
        handler->click();
        return seen;
    }
    // Returns the message of the modal box the action opens and closes that box. It returns an
    // empty string if no box came up.
    QString errorBoxAfter(const std::function<void()> &action)
    {
        QString shown;
        whenModal([&shown](QWidget *box) {
            shown = boxMessage(box);
            box->close();
        });
        action();
        return shown;
    }

    // The folder is declared before the form. The form is therefore destroyed before the temporary
    // folder is removed.
    TempFolder folder;
    ClipManager form{Platform::Services{}};
};

// ".txt" is listed, and listed first. ".hidden.txt", "x.doc" and the directory "d.txt" are not.
// The hanzi name must show correctly as item text. Reading the folder leaves nothing selected and
// an empty selectedPath.
TEST_F(ClipManagerTest, ListsTheClipFilesSortedWithTheEmptyNameClip)
{
    for (const char *name : {"abc.txt", "B.TXT", ".txt", ".hidden.txt", "x.doc", "中文.txt"})
        folder.write(std::string("clip/") + name, "x\r\n");
    ASSERT_EQ(::mkdir(folder.file("clip/d.txt").c_str(), 0777), 0);
    readFolder();
    EXPECT_EQ(form.fileList()->fileNames(), (Names{".txt", "abc.txt", "B.TXT", "中文.txt"}));
    EXPECT_EQ(form.fileList()->item(3)->text(), QStringLiteral("中文.txt"));
    EXPECT_EQ(form.fileList()->selectedIndex(), -1);
    EXPECT_EQ(form.fileList()->selectedPath(), "");
}

// A lone LF, a lone CR and CRLF each become one line break in the editor. A file's ANSI bytes are
// shown decoded as hanzi.
TEST_F(ClipManagerTest, SelectingAFileShowsItsLines)
{
    struct Case {
        const char *name;
        std::string content;
        QString shown;
    };
    const Case cases[] = {
        {"stored.txt", "abc\r\n", QStringLiteral("abc")},
        {"lonelf.txt", "one\ntwo\n", QStringLiteral("one\ntwo")},
        {"lonecr.txt", "one\rtwo", QStringLiteral("one\ntwo")},
        {"hanzi.txt", "\xD6\xD0\xCE\xC4\r\n\r\nend", QStringLiteral("中文\n\nend")},
    };
    for (const Case &c : cases)
        folder.write(std::string("clip/") + c.name, c.content);
    readFolder();
    for (const Case &c : cases) {
        select(c.name);
        EXPECT_EQ(form.editor()->toPlainText(), c.shown) << c.name;
    }
}

// A null `edited` leaves the editor as loaded. An empty but non-null string clears it, and saving
// then writes zero bytes because there are no lines. For example, "one\ntwo\n" saved unchanged
// becomes "one\r\ntwo\r\n".
TEST_F(ClipManagerTest, SavingWritesEveryLineWithCrLf)
{
    struct Case {
        const char *name;
        std::string content;
        QString edited; // empty: saved unchanged
        std::string saved;
    };
    const Case cases[] = {
        {"abc.txt", "abc\r\n", QString(), "abc\r\n"},
        {"lonelf.txt", "one\ntwo\n", QString(), "one\r\ntwo\r\n"},
        {"nobreak.txt", "last", QString(), "last\r\n"},
        {"hanzi.txt", "\xD6\xD0\r\n", QString(), "\xD6\xD0\r\n"},
        {"edited.txt", "old\r\n", QStringLiteral("new 中\n\nline"), "new \xD6\xD0\r\n\r\nline\r\n"},
        {"emptied.txt", "old\r\n", QStringLiteral(""), ""},
    };
    for (const Case &c : cases)
        folder.write(std::string("clip/") + c.name, c.content);
    readFolder();
    for (const Case &c : cases) {
        select(c.name);
        if (!c.edited.isNull())
            form.editor()->setPlainText(c.edited);
        form.saveButton()->click();
        EXPECT_EQ(folder.read(std::string("clip/") + c.name), c.saved) << c.name;
    }
}

// The saved names run from 245 to 255 bytes, the longest a file name may be. Saving must work even
// when the name leaves no room to spare.
TEST_F(ClipManagerTest, SavesClipsWhoseNamesFillTheFileSystemLimit)
{
    // Names of 245 to 255 bytes (the most a file name may have), ".txt" included, in ASCII and in hanzi.
    std::vector<std::string> names;
    for (std::size_t length = 245; length <= 255; ++length)
        names.push_back(std::string(length - 4, 'n') + ".txt");
    std::string hanzi;
    // Adds three-byte characters of the UTF-8 name while the total stays at most 251. That gives
    // 83 characters, or 249 bytes, padded with 2 'n' to 251. With ".txt" the name is 255 bytes.
    while (hanzi.size() + 3 <= 251)
        hanzi += "中";
    names.push_back(std::string(251 - hanzi.size(), 'n') + hanzi + ".txt");
    for (const std::string &name : names)
        folder.write("clip/" + name, "old\r\n");
    readFolder();
    // The recorder closes any error box a save might raise, so the loop cannot hang. It also keeps
    // the box text for the check below.
    ModalRecorder boxes;
    for (const std::string &name : names) {
        select(name);
        form.editor()->setPlainText(QStringLiteral("新的 text"));
        form.saveButton()->click();
        // The expected bytes are the edited text in its ANSI form, followed by CRLF.
        EXPECT_EQ(folder.read("clip/" + name), "\xD0\xC2\xB5\xC4 text\r\n") << name.size();
    }
    EXPECT_EQ(boxes.texts(), QStringList()) << "no error box";
    // An unchanged file count shows that no save left an extra regular file next to the long
    // names.
    EXPECT_EQ(form.fileList()->fileNames().size(), names.size()) << "no temporary left beside them";
}

TEST_F(ClipManagerTest, NoEntryIsDrawnHighlightedWhileNoneIsSelected)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        folder.write(std::string("clip/") + name, "x\r\n");
    readFolder();
    form.show();
    form.activateWindow();
    form.fileList()->setFocus();
    // Processing events lets show, activation and focus take effect before anything is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(form.fileList()->hasFocus());
    ASSERT_EQ(form.fileList()->selectedIndex(), -1);
    // The right end of each row holds no text: it shows the row's background.
    const auto background = [this](int row) {
        const QImage image = form.fileList()->viewport()->grab().toImage();
        const QRect rect = form.fileList()->visualItemRect(form.fileList()->item(row));
        return QColor(image.pixel(rect.right() - 4, rect.center().y()));
    };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(background(row), QColor(Qt::white)) << "row " << row;

    form.fileList()->setSelectedIndex(1);
    EXPECT_NE(background(1), QColor(Qt::white)) << "a selected entry is highlighted";
    EXPECT_EQ(background(0), QColor(Qt::white));
}

// With no file selected, the save button leaves the file alone even though the editor text has
// changed.
TEST_F(ClipManagerTest, SavingWithNothingSelectedDoesNothing)
{
    folder.write("clip/a.txt", "a\n");
    readFolder();
    form.editor()->setPlainText(QStringLiteral("changed"));
    form.saveButton()->click();
    EXPECT_EQ(folder.read("clip/a.txt"), "a\n");
}

// The first answer is No. The box's title and Yes,No captions are recorded, and the file and the
// selection stay. The second answer is Yes. The file is removed, the list is read again and the
// selection is cleared, but the editor keeps the deleted file's text. A save after that does
// nothing, so the deleted file is not brought back.
TEST_F(ClipManagerTest, DeletingAsksAndReadsTheFolderAgain)
{
    folder.write("clip/a.txt", "keep me\r\n");
    folder.write("clip/b.txt", "b\r\n");
    readFolder();
    select("a.txt");

    EXPECT_EQ(confirm(form.deleteButton(), Kit::buttonCaption(Kit::NoButton)),
              QStringLiteral("信息|") + Kit::buttonCaption(Kit::YesButton) + QLatin1Char(',') +
                  Kit::buttonCaption(Kit::NoButton));
    EXPECT_TRUE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.fileList()->selectedIndex(), 0) << "No changes nothing";

    confirm(form.deleteButton(), Kit::buttonCaption(Kit::YesButton));
    EXPECT_FALSE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.fileList()->fileNames(), (Names{"b.txt"}));
    EXPECT_EQ(form.fileList()->selectedIndex(), -1);
    EXPECT_EQ(form.editor()->toPlainText(), QStringLiteral("keep me")) << "the editor keeps its text";

    form.saveButton()->click();
    EXPECT_FALSE(folder.exists("clip/a.txt")) << "nothing selected: saving does nothing";
}

// The confirmation box comes up even with nothing selected. Answering Yes then deletes no file.
TEST_F(ClipManagerTest, DeletingWithNothingSelectedStillAsksAndDeletesNothing)
{
    folder.write("clip/a.txt", "a\r\n");
    readFolder();
    EXPECT_FALSE(confirm(form.deleteButton(), Kit::buttonCaption(Kit::YesButton)).isEmpty());
    EXPECT_TRUE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.fileList()->fileNames(), (Names{"a.txt"}));
}

// The selected file is replaced by a directory, so saving has to fail and report it. The error
// text starts with the write prefix and ends with the relative path and the failure suffix.
TEST_F(ClipManagerTest, DeletedOrReplacedFilesAreReportedNotLost)
{
    folder.write("clip/a.txt", "a\r\n");
    folder.write("clip/b.txt", "b\r\n");
    readFolder();
    select("a.txt");
    form.editor()->setPlainText(QStringLiteral("my edit"));
    // The file became a folder meanwhile: the save cannot happen, and says so.
    ASSERT_EQ(::unlink(folder.file("clip/a.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(folder.file("clip/a.txt").c_str(), 0777), 0);
    const QString saveError = errorBoxAfter([this] { form.saveButton()->click(); });
    EXPECT_TRUE(saveError.startsWith(QStringLiteral("写 "))) << saveError.toStdString();
    EXPECT_TRUE(saveError.endsWith(QStringLiteral("clip/a.txt 失败."))) << saveError.toStdString();

    // Removing b.txt makes selecting it fail with a read error. The editor keeps "my edit", so a
    // failed load does not wipe unsaved text.
    ASSERT_EQ(::unlink(folder.file("clip/b.txt").c_str()), 0);
    const QString loadError = errorBoxAfter([this] { select("b.txt"); });
    EXPECT_TRUE(loadError.endsWith(QStringLiteral("clip/b.txt 失败."))) << loadError.toStdString();
    EXPECT_EQ(form.editor()->toPlainText(), QStringLiteral("my edit"));
}

// openClipFolder reads the folder itself, since the test never calls readFolder. It shows the
// window modally at the given point. The close button ends the modal run and hides the window.
TEST_F(ClipManagerTest, OpeningReadsTheClipFolderAndPlacesTheWindow)
{
    folder.write("clip/a.txt", "a\r\n");
    QPoint shownAt;
    Names listed;
    whenModal([&](QWidget *modal) {
        shownAt = modal->pos();
        listed = form.fileList()->fileNames();
        form.closeButton()->click();
    });
    form.openClipFolder(QPoint(185, 180));
    EXPECT_EQ(shownAt, QPoint(185, 180));
    EXPECT_EQ(listed, (Names{"a.txt"}));
    EXPECT_FALSE(form.isVisible());
}

// Checks the window size, the list's geometry and its "*.TXT" mask, and the editor's geometry, its
// always-on scroll bar and that it can be edited. The three buttons are checked in the order
// delete, save, close, each with its caption and place.
TEST_F(ClipManagerTest, ControlsAreWhereTheWindowHasThem)
{
    EXPECT_EQ(form.size(), QSize(400, 281));
    EXPECT_EQ(form.fileList()->geometry(), QRect(8, 33, 169, 242));
    EXPECT_EQ(form.fileList()->mask(), QStringLiteral("*.TXT"));
    EXPECT_EQ(form.editor()->geometry(), QRect(184, 32, 209, 209));
    EXPECT_EQ(form.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(form.editor()->isReadOnly());
    const std::pair<QPushButton *, QString> buttons[] = {{form.deleteButton(), QStringLiteral("删除")},
                                                         {form.saveButton(), QStringLiteral("修改")},
                                                         {form.closeButton(), QStringLiteral("返回")}};
    const QRect places[] = {{184, 248, 66, 25}, {255, 248, 66, 25}, {327, 248, 66, 25}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i].first->text(), buttons[i].second);
        EXPECT_EQ(buttons[i].first->geometry(), places[i]);
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumatrel"));
}

} // namespace
