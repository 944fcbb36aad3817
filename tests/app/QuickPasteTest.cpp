#include "AppFixture.h"
#include "clips/QuickPaste.h"
#include "support/ModalDriver.h"
#include "widgets/dcOutBar.h"

#include <QLineEdit>

namespace {

class QuickPasteOnTheSidebar : public AppFixture
{
protected:
    void start(const std::string &hotkeySection) { startSidebar("[hotkey]\r\n" + hotkeySection); }

    std::u32string typedBy(unsigned modifiers, unsigned virtualKey)
    {
        keyboard.typed.clear();
        keyboard.handler({mainForm().winId(), 0, QuickPaste::hotKeyLParam(modifiers, virtualKey)});
        return keyboard.allTyped();
    }

    // Clicks slot n of the quick-paste list and answers the input dialog: types `answer` and confirms, or
    // cancels when there is none. Returns the text the dialog came up with.
    QString editSlot(int n, std::optional<QString> answer)
    {
        QString preset;
        whenModal([&](QWidget *dialog) {
            auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("inputLine"));
            preset = line->text();
            if (answer) {
                line->setText(*answer);
                buttonByText(dialog, QStringLiteral("确定"))->click();
            } else {
                buttonByText(dialog, QStringLiteral("取消"))->click();
            }
        });
        mainForm().DCOutBarVertListView3->setItemIndex(n);
        mainForm().DCOutBarVertListView3ButtonClick();
        return preset;
    }
};

TEST_F(QuickPasteOnTheSidebar, NineHotkeysAreRegisteredAtCreationAndReleasedAtClose)
{
    keyboard.heldElsewhere.insert({Platform::ModControl, 0x35}); // another program holds Ctrl+5
    start("");
    const std::uint16_t atom = keyboard.atoms.find("MyHotKey");
    ASSERT_GE(atom, 0xC000);
    EXPECT_EQ(keyboard.hotKeys.size(), 8u) << "Ctrl+5 is skipped without a word";
    for (int n = 1; n <= 9; ++n) {
        const int id = atom - 0xC000 - (n - 1);
        if (n == 5) {
            EXPECT_EQ(keyboard.hotKeys.count(id), 0u);
            continue;
        }
        ASSERT_EQ(keyboard.hotKeys.count(id), 1u) << n;
        const auto &registration = keyboard.hotKeys[id];
        EXPECT_EQ(registration.modifiers, Platform::ModControl);
        EXPECT_EQ(registration.virtualKey, 0x30u + n);
        EXPECT_EQ(registration.window, mainForm().winId());
    }
    EXPECT_TRUE(errors.isEmpty());
    mainForm().close();
    EXPECT_TRUE(keyboard.hotKeys.empty());
}

TEST_F(QuickPasteOnTheSidebar, AHotkeyTypesItsSlotsText)
{
    start("0=CTRL+1  hello \r\n1=CTRL+2 \xD6\xD0\xCE\xC4\r\n2=helloworld\r\n3=" + std::string("CTRL+4 ") +
          "\r\n");
    EXPECT_EQ(typedBy(Platform::ModControl, 0x31), U"hello") << "blanks around the text are not typed";
    EXPECT_EQ(typedBy(Platform::ModControl, 0x32), U"中文");
    EXPECT_EQ(typedBy(Platform::ModControl, 0x33), U"orld") << "the first six bytes are never typed";
    EXPECT_EQ(typedBy(Platform::ModControl, 0x34), U"") << "an empty slot types nothing";
    EXPECT_EQ(typedBy(Platform::ModControl | Platform::ModShift, 0x31), U"");
    EXPECT_EQ(typedBy(Platform::ModControl, 0x30), U"");
    EXPECT_TRUE(keyboard.typed.empty());
}

TEST_F(QuickPasteOnTheSidebar, SlotOneTypesAtMost99BytesOfItsText)
{
    start("0=CTRL+1 " + std::string(120, 'x') + "\r\n1=CTRL+2 " + std::string(120, 'y') + "\r\n");
    EXPECT_EQ(typedBy(Platform::ModControl, 0x31), std::u32string(99, U'x'));
    EXPECT_EQ(typedBy(Platform::ModControl, 0x32), std::u32string(120, U'y'));
}

TEST_F(QuickPasteOnTheSidebar, EditingASlotRebuildsItsCaptionAlsoOnCancel)
{
    start("2=helloworld\r\n");
    ItemList *list = mainForm().DCOutBarVertListView3;

    EXPECT_EQ(editSlot(4, std::nullopt), QString());
    EXPECT_EQ(list->Items()[4]->Caption(), "CTRL+4 ");

    EXPECT_EQ(editSlot(3, std::nullopt), QStringLiteral("orld"));
    EXPECT_EQ(list->Items()[3]->Caption(), "CTRL+3 orld");

    editSlot(1, QStringLiteral("你好 world"));
    EXPECT_EQ(list->Items()[1]->Caption(), "CTRL+1 \xC4\xE3\xBA\xC3 world");
    EXPECT_EQ(typedBy(Platform::ModControl, 0x31), U"你好 world") << "the new caption is used at once";

    forms->destroyAll();
    const std::string saved = programFolder.read("setup.ini");
    EXPECT_NE(saved.find("0=CTRL+1 \xC4\xE3\xBA\xC3 world\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("3=CTRL+4 \r\n"), std::string::npos) << saved;
}

TEST_F(QuickPasteOnTheSidebar, TheFirstItemShowsTheInstructionsBalloon)
{
    start("");
    QString name;
    QPoint pos;
    whenModal([&](QWidget *window) {
        name = window->objectName();
        pos = window->pos();
        window->close();
    });
    mainForm().DCOutBarVertListView3->setItemIndex(0);
    mainForm().DCOutBarVertListView3ButtonClick();
    EXPECT_EQ(name, QStringLiteral("ClipHelpBalloon"));
    EXPECT_EQ(pos, QPoint(186, 170));
}

} // namespace
