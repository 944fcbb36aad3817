#include "platform/linux/LinuxKeyboard.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LinuxKeyboard, TextForOneOfOurOwnControlsIsHandedOverDirectlyAndInFull)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));

    Platform::LinuxKeyboard keyboard;
    EXPECT_TRUE(keyboard.typeToFocus(U"ab 中文\U0001F600 é\x01z"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("ab 中文\xF0\x9F\x98\x80 éz"));
}

TEST(LinuxKeyboard, AtomsComeFromTheTable)
{
    Platform::LinuxKeyboard keyboard;
    const std::uint16_t atom = keyboard.globalAddAtom("MyHotKey");
    EXPECT_EQ(atom, 0xC000);
    EXPECT_EQ(keyboard.globalAddAtom("MYHOTKEY"), atom);
    EXPECT_EQ(keyboard.globalFindAtom("myhotkey"), atom);
    EXPECT_EQ(keyboard.globalDeleteAtom(atom), 0);
    EXPECT_EQ(keyboard.globalDeleteAtom(atom), 0);
    EXPECT_EQ(keyboard.globalFindAtom("MyHotKey"), 0);
}

} // namespace
