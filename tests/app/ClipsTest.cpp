#include "AppFixture.h"
#include "base/AppError.h"
#include "fakes/FakeDataObject.h"
#include "kit/QtText.h"
#include "support/ModalDriver.h"
#include "widgets/dcOutBar.h"

#include <QLineEdit>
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

    // A drag of `text` that enters the group bar and is dropped there; the effect the source is told.
    Ole::DWORD drop(const std::string &text)
    {
        auto data = std::make_shared<FakeDataObject>();
        data->bytes = text;
        TDropTextTarget &target = mainForm().DropTextTarget1;
        Ole::DWORD effect = Ole::DROPEFFECT_COPY | Ole::DROPEFFECT_MOVE;
        target.DragEnter(data, 0, {10, 100}, effect);
        target.DragOver(0, {12, 110}, effect);
        target.Drop(data, 0, {12, 110}, effect);
        return effect;
    }

    QStringList clipItems()
    {
        QStringList captions;
        const auto &items = mainForm().DCOutBarVertListView1->Items();
        for (int i = 2; i < items.Count(); ++i)
            captions << qtText(items[i]->Caption());
        return captions;
    }
};

TEST_F(ClipsOnTheSidebar, ADropIsStoredAsAClipAndOpensTheClipGroup)
{
    EXPECT_TRUE(mainForm().DropTextTarget1.Registered());
    mainForm().DCOutBar1->setActiveGroupIndex(6);
    const std::string text = "Hello world, this is a test";
    EXPECT_EQ(drop(text), Ole::DROPEFFECT_COPY);
    EXPECT_EQ(mainForm().DCOutBar1->ActiveGroupIndex(), 1);
    EXPECT_EQ(clipItems(), QStringList({QStringLiteral("Helloworld,thisis")}));
    EXPECT_EQ(mainForm().Edit1->text(), QStringLiteral("Helloworld,thisis"));
    EXPECT_EQ(programFolder.read("clip/Helloworld,thisis.txt"), text + "\r\n");

    // The same name again: nothing written, no second item, the group opens all the same.
    mainForm().DCOutBar1->setActiveGroupIndex(0);
    drop("Hello world, this is another text");
    EXPECT_EQ(clipItems().size(), 1);
    EXPECT_EQ(programFolder.read("clip/Helloworld,thisis.txt"), text + "\r\n");
    EXPECT_EQ(mainForm().DCOutBar1->ActiveGroupIndex(), 1);
}

TEST_F(ClipsOnTheSidebar, ChineseTextKeepsItsBytes)
{
    const std::string text = Ansi::fromUtf8("网文一拖即存，操作简单！");
    drop(text);
    ASSERT_EQ(clipItems().size(), 1);
    const AnsiString name = mainForm().DCOutBarVertListView1->Items()[2]->Caption();
    EXPECT_EQ(qtText(name), QStringLiteral("网文一拖即存，操作简"));
    std::ifstream file(ClipStore::clipFilePath(name), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(stored, text + "\r\n");
}

TEST_F(ClipsOnTheSidebar, AClipThatCannotBeWrittenAddsNoItemAndIsReported)
{
    std::filesystem::remove_all(programFolder.file("clip"));
    programFolder.write("clip", "a file where the folder should be");
    try {
        drop("cannot be stored");
        FAIL() << "no error raised";
    } catch (const AppError &error) {
        EXPECT_NE(std::string(error.what()).find("失败"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(clipItems().isEmpty());
    EXPECT_EQ(mainForm().DCOutBar1->ActiveGroupIndex(), 1);
    EXPECT_EQ(programFolder.read("clip"), "a file where the folder should be");
}

TEST_F(ClipsOnTheSidebar, TheClipListOpensInstructionsManagerAndClips)
{
    drop("abc");
    ItemList *list = mainForm().DCOutBarVertListView1;
    struct Case {
        int index;
        const char *window;
    };
    for (const Case &c : {Case{0, "ClipHelpBalloon"}, Case{1, "ClipManager"}}) {
        QString name;
        QPoint pos;
        whenModal([&](QWidget *window) {
            name = window->objectName();
            pos = window->pos();
            window->close();
        });
        list->setItemIndex(c.index);
        mainForm().DCOutBarVertListView1ButtonClick();
        EXPECT_EQ(name, QString::fromUtf8(c.window));
        EXPECT_EQ(pos, QPoint(185, 170));
    }
    list->setItemIndex(2);
    mainForm().DCOutBarVertListView1ButtonClick();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], programFolder.file("clip/abc.txt"));
}

TEST_F(ClipsOnTheSidebar, ExitRevokesTheDropTarget)
{
    TDropTextTarget &target = mainForm().DropTextTarget1;
    forms->runHandler([this] { mainForm().FormDestroy(); });
    EXPECT_FALSE(target.Registered()) << errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
