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
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Names = std::vector<std::string>;

// The clip manager over a program folder of the test's own.
class ClipManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setProgramFolderOverride(Ansi::fromUtf8(folder.path()));
        ASSERT_EQ(::mkdir(folder.file("clip").c_str(), 0777), 0);
    }
    void TearDown() override { setProgramFolderOverride(""); }

    void readFolder()
    {
        form.FileListBox1->setDirectory(ClipStore::clipFolder());
        form.FileListBox1->Update();
    }
    void select(const std::string &name)
    {
        const Names names = form.FileListBox1->fileNames();
        const auto it = std::find(names.begin(), names.end(), name);
        ASSERT_NE(it, names.end()) << name;
        form.FileListBox1->setItemIndex(static_cast<int>(it - names.begin()));
    }
    // Runs a handler that asks for confirmation and answers it.
    QString confirm(void (ClipManager::*handler)(), const QString &button)
    {
        QString seen;
        whenModal([&seen, button](QWidget *box) {
            seen = box->windowTitle() + QLatin1Char('|') + buttonTexts(box).join(QLatin1Char(','));
            buttonByText(box, button)->click();
        });
        (form.*handler)();
        return seen;
    }
    QString errorBoxAfter(const std::function<void()> &action)
    {
        QString shown;
        whenModal([&shown](QWidget *box) {
            for (QWidget *w : box->findChildren<QWidget *>()) {
                if (w->objectName() == QStringLiteral("messageText"))
                    shown = w->property("plainText").toString();
            }
            box->close();
        });
        action();
        return shown;
    }

    TempFolder folder;
    ClipManager form{Platform::Services{}};
};

TEST_F(ClipManagerTest, ListsTheClipFilesSortedWithTheEmptyNameClip)
{
    for (const char *name : {"abc.txt", "B.TXT", ".txt", ".hidden.txt", "x.doc", "中文.txt"})
        folder.write(std::string("clip/") + name, "x\r\n");
    ASSERT_EQ(::mkdir(folder.file("clip/d.txt").c_str(), 0777), 0);
    readFolder();
    EXPECT_EQ(form.FileListBox1->fileNames(), (Names{".txt", "abc.txt", "B.TXT", "中文.txt"}));
    EXPECT_EQ(form.FileListBox1->item(3)->text(), QStringLiteral("中文.txt"));
    EXPECT_EQ(form.FileListBox1->ItemIndex(), -1);
    EXPECT_EQ(form.FileListBox1->FileName(), "");
}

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
        EXPECT_EQ(form.Memo1->toPlainText(), c.shown) << c.name;
    }
}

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
            form.Memo1->setPlainText(c.edited);
        form.BitBtn2->click();
        EXPECT_EQ(folder.read(std::string("clip/") + c.name), c.saved) << c.name;
    }
}

TEST_F(ClipManagerTest, SavingWithNothingSelectedDoesNothing)
{
    folder.write("clip/a.txt", "a\n");
    readFolder();
    form.Memo1->setPlainText(QStringLiteral("changed"));
    form.BitBtn2Click();
    EXPECT_EQ(folder.read("clip/a.txt"), "a\n");
}

TEST_F(ClipManagerTest, DeletingAsksAndReadsTheFolderAgain)
{
    folder.write("clip/a.txt", "keep me\r\n");
    folder.write("clip/b.txt", "b\r\n");
    readFolder();
    select("a.txt");

    EXPECT_EQ(confirm(&ClipManager::BitBtn1Click, Kit::buttonCaption(Kit::mbNo)),
              QStringLiteral("信息|") + Kit::buttonCaption(Kit::mbYes) + QLatin1Char(',') +
                  Kit::buttonCaption(Kit::mbNo));
    EXPECT_TRUE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.FileListBox1->ItemIndex(), 0) << "No changes nothing";

    confirm(&ClipManager::BitBtn1Click, Kit::buttonCaption(Kit::mbYes));
    EXPECT_FALSE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.FileListBox1->fileNames(), (Names{"b.txt"}));
    EXPECT_EQ(form.FileListBox1->ItemIndex(), -1);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("keep me")) << "the editor keeps its text";

    form.BitBtn2Click();
    EXPECT_FALSE(folder.exists("clip/a.txt")) << "nothing selected: saving does nothing";
}

TEST_F(ClipManagerTest, DeletingWithNothingSelectedStillAsksAndDeletesNothing)
{
    folder.write("clip/a.txt", "a\r\n");
    readFolder();
    EXPECT_FALSE(confirm(&ClipManager::BitBtn1Click, Kit::buttonCaption(Kit::mbYes)).isEmpty());
    EXPECT_TRUE(folder.exists("clip/a.txt"));
    EXPECT_EQ(form.FileListBox1->fileNames(), (Names{"a.txt"}));
}

TEST_F(ClipManagerTest, DeletedOrReplacedFilesAreReportedNotLost)
{
    folder.write("clip/a.txt", "a\r\n");
    folder.write("clip/b.txt", "b\r\n");
    readFolder();
    select("a.txt");
    form.Memo1->setPlainText(QStringLiteral("my edit"));
    // The file became a folder meanwhile: the save cannot happen, and says so.
    ASSERT_EQ(::unlink(folder.file("clip/a.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(folder.file("clip/a.txt").c_str(), 0777), 0);
    const QString saveError = errorBoxAfter([this] { form.BitBtn2Click(); });
    EXPECT_TRUE(saveError.startsWith(QStringLiteral("写 "))) << saveError.toStdString();
    EXPECT_TRUE(saveError.endsWith(QStringLiteral("clip/a.txt 失败."))) << saveError.toStdString();

    ASSERT_EQ(::unlink(folder.file("clip/b.txt").c_str()), 0);
    const QString loadError = errorBoxAfter([this] { select("b.txt"); });
    EXPECT_TRUE(loadError.endsWith(QStringLiteral("clip/b.txt 失败."))) << loadError.toStdString();
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("my edit"));
}

TEST_F(ClipManagerTest, OpeningReadsTheClipFolderAndPlacesTheWindow)
{
    folder.write("clip/a.txt", "a\r\n");
    QPoint shownAt;
    Names listed;
    whenModal([&](QWidget *modal) {
        shownAt = modal->pos();
        listed = form.FileListBox1->fileNames();
        form.BitBtn3->click();
    });
    form.OpenClipFolder(QPoint(185, 180));
    EXPECT_EQ(shownAt, QPoint(185, 180));
    EXPECT_EQ(listed, (Names{"a.txt"}));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ClipManagerTest, ControlsAreWhereTheWindowHasThem)
{
    EXPECT_EQ(form.size(), QSize(400, 281));
    EXPECT_EQ(form.FileListBox1->geometry(), QRect(8, 33, 169, 242));
    EXPECT_EQ(form.FileListBox1->Mask(), QStringLiteral("*.TXT"));
    EXPECT_EQ(form.Memo1->geometry(), QRect(184, 32, 209, 209));
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(form.Memo1->isReadOnly());
    const std::pair<QPushButton *, QString> buttons[] = {{form.BitBtn1, QStringLiteral("删除")},
                                                         {form.BitBtn2, QStringLiteral("修改")},
                                                         {form.BitBtn3, QStringLiteral("返回")}};
    const QRect places[] = {{184, 248, 66, 25}, {255, 248, 66, 25}, {327, 248, 66, 25}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i].first->text(), buttons[i].second);
        EXPECT_EQ(buttons[i].first->geometry(), places[i]);
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumatrel"));
}

} // namespace
