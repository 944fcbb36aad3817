// The browser restriction switches on a fake registry: every row's key, value and message, the title set in
// two prompts and cleared under both roots, and keys that do not open.
#include "ModalScript.h"
#include "fakes/FakeRegistry.h"
#include "kit/FlatPanel.h"
#include "kit/QtText.h"
#include "tools/BrowserSwitches.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using Platform::RegistryRoot;
using Platform::RegistryValue;
using Side = BrowserSwitches::Side;

namespace {

const std::string kMain = "Software\\Microsoft\\Internet Explorer\\Main";

// Members are built in declaration order: the fake registry first, then services pointing at it,
// then the form. This way the form sees the fake from its constructor on.
class BrowserSwitchesTest : public testing::Test
{
protected:
    static Platform::Services servicesWith(Platform::Registry *registry)
    {
        Platform::Services services;
        services.registry = registry;
        return services;
    }

    FakeRegistry registry;
    Platform::Services services = servicesWith(&registry);
    BrowserSwitches form{services};
};

// One row's expectations: label text, key under the current user, value name, and the exact
// messages for enabling (Left, writes 0) and disabling (Right, writes 1).
struct Expected {
    const char *label;
    const char *key;
    const char *value;
    const char *enableMessage;
    const char *disableMessage;
};

// Defined above kSwitches so it is initialized first; kSwitches keeps pointers from its c_str().
const std::string kControlPanel = "Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";

// Every row but the title's, from the top.
const std::vector<std::pair<int, Expected>> kSwitches = {
    {0,
     {"注册表编辑器", "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\system",
      "DisableRegistryTools", "解除成功！", "设置成功！"}},
    {1, {"更改主页设置", kControlPanel.c_str(), "HomePage", "启用成功！", "禁用成功！"}},
    {2, {"安全项设置", kControlPanel.c_str(), "SecurityTab", "解除成功！", "禁用成功！"}},
    {3, {"内容项设置", kControlPanel.c_str(), "ContentTab", "解除成功！", "禁用成功！"}},
    {4, {"连接项设置", kControlPanel.c_str(), "ConnectionsTab", "解除成功！", "禁用成功！"}},
    {5, {"程序项设置", kControlPanel.c_str(), "ProgramsTab", "启用成功！", "禁用成功！"}},
    {6, {"高级项设置", kControlPanel.c_str(), "AdvancedTab", "解除成功！", "禁用成功！"}},
    {7,
     {"自动检查IE更新", "Software\\Policies\\Microsoft\\Internet Explorer\\Infodelivery\\Restrictions",
      "NoUpdateCheck", "启用成功！", "禁用成功！"}},
    {8,
     {"IE组件自动安装", "Software\\Policies\\Microsoft\\Internet Explorer\\Infodelivery\\Restrictions",
      "NoJITSetup", "启用成功！", " 禁用成功！"}},
    {10,
     {"网页鼠标右键", "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions",
      "NoBrowserContextMenu", "启用成功！", "禁用成功！"}},
    {11, {"分级项设置", kControlPanel.c_str(), "Ratings", "解除成功！", "禁用成功！"}},
    {12, {"证书项设置", kControlPanel.c_str(), "Certificates", "启用成功！", "禁用成功！"}},
    {13, {"自动完成表单", kControlPanel.c_str(), "FormSuggest", "解禁成功！", "禁用成功！"}},
    {14, {"更改连接设置", kControlPanel.c_str(), "Connection Settings", "解禁成功！", "禁用成功！"}},
    {15,
     {"\"Internet选项\"", "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions",
      "NoBrowserOptions", "启用成功！", "禁用成功！"}},
};

// Every row has a button pair at x 144 and 232, each 70×22, at the row's top from tops[], inside
// the panel, with its label at x 16. The title row's buttons read 设定/清除, all others 启用/禁用.
TEST_F(BrowserSwitchesTest, RowsStandWhereTheyShould)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("系统浏览器项设置"));
    EXPECT_EQ(form.size(), QSize(329, 456));
    EXPECT_EQ(form.panel->geometry(), QRect(8, 32, 313, 417));
    // One top per row, kRowCount of them. The gaps are uneven (24, 33, 25, ...), so the values are
    // listed rather than computed.
    const int tops[] = {8, 32, 65, 90, 114, 139, 164, 188, 213, 238, 262, 287, 312, 336, 362, 387};
    for (int row = 0; row < BrowserSwitches::kRowCount; ++row) {
        const bool title = row == BrowserSwitches::kTitleRow;
        QToolButton *left = form.button(row, Side::Left);
        QToolButton *right = form.button(row, Side::Right);
        EXPECT_EQ(left->parentWidget(), form.panel);
        EXPECT_EQ(left->geometry(), QRect(144, tops[row], 70, 22)) << row;
        EXPECT_EQ(right->geometry(), QRect(232, tops[row], 70, 22)) << row;
        EXPECT_EQ(left->text(), title ? QStringLiteral("设定") : QStringLiteral("启用")) << row;
        EXPECT_EQ(right->text(), title ? QStringLiteral("清除") : QStringLiteral("禁用")) << row;
        EXPECT_EQ(form.label(row)->x(), 16);
        EXPECT_EQ(form.label(row)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
    EXPECT_EQ(form.label(BrowserSwitches::kTitleRow)->text(), QStringLiteral("IE标题设置"));
    for (const auto &[row, expected] : kSwitches)
        EXPECT_EQ(form.label(row)->text(), QString::fromUtf8(expected.label)) << row;
}

// For every switch and both sides, one click makes exactly one write and one message box. The
// changes log is cleared and a fresh ModalScript made each round, so the counts are per click.
TEST_F(BrowserSwitchesTest, EachButtonWritesItsNumberAndConfirms)
{
    for (const auto &[row, expected] : kSwitches) {
        for (const Side side : {Side::Left, Side::Right}) {
            registry.changes.clear();
            ModalScript boxes;
            form.button(row, side)->click();
            ASSERT_EQ(registry.changes.size(), 1u) << row;
            const auto &change = registry.changes[0];
            EXPECT_EQ(change.root, RegistryRoot::CurrentUser);
            EXPECT_EQ(change.path, expected.key) << row;
            EXPECT_EQ(change.name, expected.value) << row;
            // Right stores 1 and Left 0, matching the disable and enable messages below. Messages
            // compare exactly, including the leading space in row 8's disable message.
            EXPECT_EQ(change.value, RegistryValue::numberValue(side == Side::Right ? 1 : 0)) << row;
            ASSERT_EQ(boxes.boxes.size(), 1u) << row;
            EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(side == Side::Right ? expected.disableMessage
                                                                                 : expected.enableMessage))
                << row;
        }
    }
}

// buttonClicked calls the handler directly. It writes again even when the value is already 1, and
// confirms each time.
TEST_F(BrowserSwitchesTest, PressingTwiceWritesTwice)
{
    ModalScript boxes;
    form.buttonClicked(10, Side::Right);
    form.buttonClicked(10, Side::Right);
    EXPECT_EQ(registry.changes.size(), 2u);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    const auto value = registry.get(RegistryRoot::CurrentUser,
                                    "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions",
                                    "NoBrowserContextMenu");
    EXPECT_EQ(value, RegistryValue::numberValue(1));
}

// With the user root read-only, row 0's button neither writes nor shows a box, while the title
// buttons still reach the machine root.
TEST_F(BrowserSwitchesTest, AKeyThatDoesNotOpenLeavesTheButtonSilent)
{
    registry.readOnly[RegistryRoot::CurrentUser] = true;
    ModalScript boxes;
    form.buttonClicked(0, Side::Left);
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Left);
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Right);
    // Lets any queued event run before the logs are checked.
    QApplication::processEvents();
    // Only the machine's halves of the title buttons.
    for (const auto &change : registry.changes)
        EXPECT_EQ(change.root, RegistryRoot::LocalMachine);
    // "设定" asked for the machine's title only; no confirmation anywhere.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The single box is the machine-title prompt. The user's confirmation prompt is skipped for
    // the read-only root, and no success message follows.
    EXPECT_TRUE(boxes.boxes[0].input);
}

// The first answer goes to the machine root and the second, from the confirmation prompt, to the
// user root. Both prompts share one title, and a success box follows.
TEST_F(BrowserSwitchesTest, TitleIsAskedTwiceAndWrittenToEachRoot)
{
    ModalScript boxes;
    boxes.answer(QStringLiteral("机器标题"));
    boxes.answer(QStringLiteral("我的标题"));
    form.button(BrowserSwitches::kTitleRow, Side::Left)->click();
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("设置IE标题"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("请输入IE标题      "));
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("设置IE标题"));
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("请再次确认输入IE标题      "));
    EXPECT_EQ(boxes.boxes[2].text, QStringLiteral("IE标题设置成功"));
    // Titles are stored as ANSI text, so the expected value is converted from UTF-8 the same way.
    EXPECT_EQ(registry.get(RegistryRoot::LocalMachine, kMain, "Window Title"),
              RegistryValue::text(Ansi::fromUtf8("机器标题")));
    EXPECT_EQ(registry.get(RegistryRoot::CurrentUser, kMain, "Window Title"),
              RegistryValue::text(Ansi::fromUtf8("我的标题")));
}

// When the machine key cannot be opened, its prompt is skipped. The only prompt shown is the
// confirmation one, whose answer goes to the user root alone.
TEST_F(BrowserSwitchesTest, TitleWithoutMachineRightsAsksOnlyForTheUsersTitle)
{
    registry.readOnly[RegistryRoot::LocalMachine] = true;
    ModalScript boxes;
    boxes.answer(QStringLiteral("标题"));
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Left);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("请再次确认输入IE标题      "));
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("IE标题设置成功"));
    ASSERT_EQ(registry.changes.size(), 1u);
    EXPECT_EQ(registry.changes[0].root, RegistryRoot::CurrentUser);
}

// A null answer from both prompts still writes: each root gets an empty title, and the user's
// "old" is replaced.
TEST_F(BrowserSwitchesTest, CancelWritesAnEmptyTitle)
{
    registry.put(RegistryRoot::CurrentUser, kMain, "Window Title", RegistryValue::text("old"));
    ModalScript boxes;
    boxes.answer(QString());
    boxes.answer(QString());
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Left);
    EXPECT_EQ(registry.get(RegistryRoot::CurrentUser, kMain, "Window Title"), RegistryValue::text(""));
    EXPECT_EQ(registry.get(RegistryRoot::LocalMachine, kMain, "Window Title"), RegistryValue::text(""));
}

// Clearing deletes the value under both roots rather than writing an empty one; has_value() tells
// the two apart.
TEST_F(BrowserSwitchesTest, ClearingRemovesTheTitleFromBothRoots)
{
    registry.put(RegistryRoot::LocalMachine, kMain, "Window Title", RegistryValue::text("a"));
    registry.put(RegistryRoot::CurrentUser, kMain, "Window Title", RegistryValue::text("b"));
    ModalScript boxes;
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Right);
    EXPECT_FALSE(registry.get(RegistryRoot::LocalMachine, kMain, "Window Title").has_value());
    EXPECT_FALSE(registry.get(RegistryRoot::CurrentUser, kMain, "Window Title").has_value());
    // A title that was never there: still the message.
    form.buttonClicked(BrowserSwitches::kTitleRow, Side::Right);
    // Two boxes in all: each clear shows the success message once, including the second, which had
    // nothing left to delete.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("IE标题清除成功！"));
}

} // namespace
