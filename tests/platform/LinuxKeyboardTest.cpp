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

TEST(LinuxKeyboard, WithoutAnX11ServerNoHotKeyIsRegistered)
{
    // The offscreen platform has no X connection to grab keys on: nothing is registered, nothing crashes.
    Platform::LinuxKeyboard keyboard;
    EXPECT_FALSE(keyboard.registerHotKey(1, {Platform::ControlModifier, '1'}));
    EXPECT_FALSE(keyboard.unregisterHotKey(1));
}

} // namespace
