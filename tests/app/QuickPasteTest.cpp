/*
 * Checks the quick-paste group. It covers the hotkeys Ctrl+1 to Ctrl+9 registered with the fake
 * keyboard, the text each one types, and editing a slot through its input dialog. start writes the
 * given lines under [hotkey] in setup.ini before the sidebar starts. typedBy presses one
 * combination and returns what the fake keyboard typed for it. editSlot queues the dialog answer
 * through whenModal before clicking the slot.
 */
#include "AppFixture.h"
#include "clips/QuickPaste.h"
#include "support/ModalDriver.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QLineEdit>

namespace {

class QuickPasteOnTheSidebar : public AppFixture
{
protected:
    void start(const std::string &hotkeySection) { startSidebar("[hotkey]\r\n" + hotkeySection); }

    std::u32string typedBy(Platform::KeyCombination keys)
    {
        keyboard.typed.clear();
        keyboard.press(keys);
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
        mainWindow().quickPaste().list()->setSelectedIndex(n);
        mainWindow().quickPaste().onItemClicked();
        return preset;
    }
};

TEST_F(QuickPasteOnTheSidebar, NineHotkeysAreRegisteredAtCreationAndReleasedAtClose)
{
    // Registering Ctrl+5 fails, so only the other eight hotkeys are kept and no error is reported.
    keyboard.heldElsewhere.push_back({Platform::ControlModifier, '5'}); // another program holds Ctrl+5
    start("");
    EXPECT_EQ(keyboard.hotKeys.size(), 8u) << "Ctrl+5 is skipped without a word";
    for (int n = 1; n <= 9; ++n) {
        if (n == 5) {
            EXPECT_EQ(keyboard.hotKeys.count(n), 0u);
            continue;
        }
        ASSERT_EQ(keyboard.hotKeys.count(n), 1u) << n;
        EXPECT_EQ(keyboard.hotKeys[n], (Platform::KeyCombination{Platform::ControlModifier, char('0' + n)}));
    }
    EXPECT_TRUE(errors.isEmpty());
    // Closing the main window releases every registered hotkey.
    mainWindow().close();
    EXPECT_TRUE(keyboard.hotKeys.empty());
}

TEST_F(QuickPasteOnTheSidebar, AHotkeyTypesItsSlotsText)
{
    // Setup key k holds slot k+1. Six bytes are dropped and blanks trimmed: "CTRL+1  hello " types
    // "hello", "helloworld" types "orld", and "CTRL+4 " types nothing.
    start("0=CTRL+1  hello \r\n1=CTRL+2 \xD6\xD0\xCE\xC4\r\n2=helloworld\r\n3=" + std::string("CTRL+4 ") +
          "\r\n");
    EXPECT_EQ(typedBy({Platform::ControlModifier, '1'}), U"hello") << "blanks around the text are not typed";
    EXPECT_EQ(typedBy({Platform::ControlModifier, '2'}), U"中文");
    EXPECT_EQ(typedBy({Platform::ControlModifier, '3'}), U"orld") << "the first six bytes are never typed";
    EXPECT_EQ(typedBy({Platform::ControlModifier, '4'}), U"") << "an empty slot types nothing";
    // Ctrl+Shift+1 and Ctrl+0 are not registered, so they type nothing.
    EXPECT_EQ(typedBy({Platform::ControlModifier | Platform::ShiftModifier, '1'}), U"");
    EXPECT_EQ(typedBy({Platform::ControlModifier, '0'}), U"");
    EXPECT_TRUE(keyboard.typed.empty());
}

TEST_F(QuickPasteOnTheSidebar, SlotOneTypesAtMost99BytesOfItsText)
{
    // Slot 1 stops at 99 of its 120 bytes, while slot 2 types all of its 120.
    start("0=CTRL+1 " + std::string(120, 'x') + "\r\n1=CTRL+2 " + std::string(120, 'y') + "\r\n");
    EXPECT_EQ(typedBy({Platform::ControlModifier, '1'}), std::u32string(99, U'x'));
    EXPECT_EQ(typedBy({Platform::ControlModifier, '2'}), std::u32string(120, U'y'));
}

TEST_F(QuickPasteOnTheSidebar, EditingASlotRebuildsItsCaptionAlsoOnCancel)
{
    start("2=helloworld\r\n");
    ItemList *list = mainWindow().quickPaste().list();

    // Slot 4 has no entry, so the dialog opens empty. Cancelling still rebuilds its caption as
    // "CTRL+4 ".
    EXPECT_EQ(editSlot(4, std::nullopt), QString());
    EXPECT_EQ(list->item(4)->caption(), "CTRL+4 ");

    // Slot 3 is read from setup key 2. It opens with "orld", and its caption gains the CTRL+3
    // prefix even on cancel.
    EXPECT_EQ(editSlot(3, std::nullopt), QStringLiteral("orld"));
    EXPECT_EQ(list->item(3)->caption(), "CTRL+3 orld");

    // The answer is stored in the caption as ANSI bytes after the prefix, and it is typed back as
    // the same text.
    editSlot(1, QStringLiteral("你好 world"));
    EXPECT_EQ(list->item(1)->caption(), "CTRL+1 \xC4\xE3\xBA\xC3 world");
    EXPECT_EQ(typedBy({Platform::ControlModifier, '1'}), U"你好 world") << "the new caption is used at once";

    // destroyAll saves setup.ini: key 0 holds the new slot 1 caption, and key 3 holds the rebuilt
    // empty slot 4.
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
    // Item 0 opens the balloon at (186, 170), one pixel right of where the clip group's balloon
    // appears.
    mainWindow().quickPaste().list()->setSelectedIndex(0);
    mainWindow().quickPaste().onItemClicked();
    EXPECT_EQ(name, QStringLiteral("ClipHelpBalloon"));
    EXPECT_EQ(pos, QPoint(186, 170));
}

} // namespace
