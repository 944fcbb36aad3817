// The startup programs cleaner on a fake registry: the lines of both Run keys, deletion by line position,
// the empty list, keys without rights and values that are no text.
#include "ModalScript.h"
#include "base/AppError.h"
#include "fakes/FakeRegistry.h"
#include "kit/QtText.h"
#include "tools/StartupCleaner.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using Platform::RegistryRoot;
using Platform::RegistryValue;

namespace {

// Both roots use this same path; only the root tells machine lines from user lines.
const std::string kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;

class StartupCleanerTest : public testing::Test
{
protected:
    StartupCleanerTest() { services.registry = &registry; }

    // Puts a plain text value under the machine Run key; `user` below does the same under the user
    // root.
    void machine(const std::string &name, const std::string &data)
    {
        registry.put(kMachine, kRun, name, RegistryValue::text(data));
    }
    void user(const std::string &name, const std::string &data)
    {
        registry.put(kUser, kRun, name, RegistryValue::text(data));
    }

    // The window as the program makes it: built, then its creation handler.
    StartupCleaner &form()
    {
        // The form is built lazily, so a test can fill the registry first; onCreated then reads
        // the keys.
        if (!m_form) {
            m_form = std::make_unique<StartupCleaner>(services);
            m_form->onCreated();
        }
        return *m_form;
    }

    std::vector<std::string> deleted()
    {
        std::vector<std::string> names;
        // Only deletions are kept, each prefixed with its root; a deleted user value u0 gives
        // "user:u0".
        for (const auto &change : registry.changes) {
            if (change.deleted)
                names.push_back((change.root == kMachine ? "machine:" : "user:") + change.name);
        }
        return names;
    }

    FakeRegistry registry;
    Platform::Services services;

private:
    std::unique_ptr<StartupCleaner> m_form;
};

TEST_F(StartupCleanerTest, ControlsStandWhereTheyShould)
{
    StartupCleaner &f = form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("系统开机程序清理"));
    EXPECT_EQ(f.size(), QSize(335, 252));
    struct Case {
        QWidget *control;
        QRect geometry;
        QString text;
    };
    // The list has no caption, so its text stays empty, and only push buttons have their text
    // compared.
    const Case cases[] = {
        {f.entryList, {7, 32, 322, 177}, {}},
        {f.readButton, {24, 216, 75, 25}, QStringLiteral("刷新读取")},
        {f.deleteButton, {128, 216, 75, 25}, QStringLiteral("删除程序")},
        {f.returnButton, {232, 216, 75, 25}, QStringLiteral("返回窗体")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
        if (auto *button = qobject_cast<QPushButton *>(c.control))
            EXPECT_EQ(button->text(), c.text);
    }
}

TEST_F(StartupCleanerTest, MachineLinesComeFirstWithTheWiderGap)
{
    machine("Audio", "C:\\audio.exe /s");
    machine("", "default.exe");
    machine("Env", "%ProgramFiles%\\x.exe"); // replaced below by an expandable text
    // Putting "Env" again replaces it with an expandable text; the expected line shows it
    // unexpanded, in the third machine position.
    registry.put(kMachine, kRun, "Env", RegistryValue::expandableText("%ProgramFiles%\\x.exe"));
    user(Ansi::fromUtf8("输入法"), Ansi::fromUtf8("C:\\输入法\\ime.exe"));
    user("", "user-default");

    StartupCleaner &f = form(); // reading at creation
    // Machine lines join name and data with three spaces, user lines with two; an empty name
    // leaves only the gap, as in "   default.exe" and "  user-default".
    EXPECT_EQ(f.lines(), (std::vector<std::string>{
                             "Audio   C:\\audio.exe /s", "   default.exe", "Env   %ProgramFiles%\\x.exe",
                             Ansi::fromUtf8("输入法  C:\\输入法\\ime.exe"), "  user-default"}));
    EXPECT_EQ(f.machineCount(), 3);
    EXPECT_EQ(f.entryList->item(3)->text(), QStringLiteral("输入法  C:\\输入法\\ime.exe"));
    for (int line = 0; line < 5; ++line) {
        EXPECT_FALSE(f.isChecked(line));
        EXPECT_TRUE(f.entryList->item(line)->flags() & Qt::ItemIsUserCheckable);
    }
    // The list shows the keys as they were at the last read.
    machine("Later", "later.exe");
    EXPECT_EQ(f.lines().size(), 5u);
    f.readButton->click();
    EXPECT_EQ(f.lines().size(), 6u);
}

TEST_F(StartupCleanerTest, EmptyKeysAskForAReadFirst)
{
    // ModalScript collects the message boxes shown meanwhile; deleting with no lines shows exactly
    // one and writes nothing.
    ModalScript boxes;
    form().deleteChecked();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("请先读取！"));
    EXPECT_EQ(registry.changes.size(), 0u);
}

TEST_F(StartupCleanerTest, CheckedLinesAreDeletedByTheirPosition)
{
    struct Case {
        int machineLines;
        std::vector<int> checked;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {0}, {"user:u0"}}, {1, {1}, {"user:u0"}},
        {3, {3}, {"user:u0"}}, {3, {0, 2, 4}, {"machine:m0", "machine:m2", "user:u1"}},
        {2, {}, {}},
    };
    for (const Case &c : cases) {
        // The registry is replaced in place, so `services` still points at it and deleted() sees
        // only this case's changes.
        registry = FakeRegistry{};
        for (int i = 0; i < c.machineLines; ++i)
            machine("m" + std::to_string(i), "m.exe");
        user("u0", "u.exe");
        user("u1", "u.exe");
        StartupCleaner f(services);
        f.onCreated();
        for (int line : c.checked)
            f.setChecked(line, true);
        f.deleteChecked();
        EXPECT_EQ(deleted(), c.expected) << c.machineLines;
        // Read again: what is left, nothing checked.
        EXPECT_EQ(f.lines().size(), std::size_t(c.machineLines + 2) - c.expected.size());
        for (int line = 0; line < int(f.lines().size()); ++line)
            EXPECT_FALSE(f.isChecked(line));
    }
}

TEST_F(StartupCleanerTest, MachineValuesAreDeletedUnderTheDeletingSpelling)
{
    machine("m", "m.exe");
    form().setChecked(0, true);
    form().deleteChecked();
    // Exactly one change is recorded, and it carries the same Run path and root the line was read
    // from.
    ASSERT_EQ(registry.changes.size(), 1u);
    EXPECT_EQ(registry.changes[0].path, kRun);
    EXPECT_EQ(registry.changes[0].root, kMachine);
    EXPECT_TRUE(form().lines().empty());
}

TEST_F(StartupCleanerTest, AKeyWithoutRightsKeepsItsOldNamesWithoutData)
{
    // Without rights on the machine root, the first read shows no machine line, and machineCount
    // is 0.
    registry.readOnly[kMachine] = true;
    machine("m", "m.exe");
    user("u", "u.exe");
    EXPECT_EQ(form().lines(), std::vector<std::string>{"u  u.exe"});
    EXPECT_EQ(form().machineCount(), 0);

    registry.readOnly[kMachine] = false;
    form().readEntries();
    EXPECT_EQ(form().machineCount(), 1);
    // After one successful read, taking the rights away again keeps the known name without data:
    // "m" plus the three-space gap and empty data.
    registry.readOnly[kMachine] = true;
    form().readEntries();
    EXPECT_EQ(form().lines(), (std::vector<std::string>{"m   ", "u  u.exe"}));
    // Deleting from it does nothing, silently.
    form().setChecked(0, true);
    // On the key without rights, deleting the checked machine line records no deletion and leaves
    // the value in place.
    form().deleteChecked();
    EXPECT_TRUE(deleted().empty());
    EXPECT_TRUE(registry.get(kMachine, kRun, "m").has_value());
}

TEST_F(StartupCleanerTest, AValueThatIsNoTextStopsTheRead)
{
    machine("first", "1.exe");
    registry.put(kMachine, kRun, "Flag", RegistryValue::numberValue(1));
    machine("after", "2.exe");
    user("u", "u.exe");
    StartupCleaner f(services);
    // The number value throws AppError naming the value. Only the machine line before it is kept;
    // the later machine value and the whole user key go unread.
    try {
        f.readEntries();
        ADD_FAILURE() << "no error";
    } catch (const AppError &error) {
        EXPECT_STREQ(error.what(), "'Flag' 的数据类型是无效的");
    }
    EXPECT_EQ(f.lines(), std::vector<std::string>{"first   1.exe"});

    // In the user's key: the machine lines and the user lines before it stay.
    registry = FakeRegistry{};
    machine("m", "m.exe");
    user("u", "u.exe");
    registry.put(kUser, kRun, "bad", RegistryValue::numberValue(0));
    EXPECT_THROW(f.readEntries(), AppError);
    EXPECT_EQ(f.lines(), (std::vector<std::string>{"m   m.exe", "u  u.exe"}));
}

TEST_F(StartupCleanerTest, WithoutARegistryTheListStaysEmpty)
{
    // With no registry at all, the list stays empty, and deleting shows the single box, just as
    // with empty keys.
    services.registry = nullptr;
    EXPECT_TRUE(form().lines().empty());
    ModalScript boxes;
    form().deleteChecked();
    ASSERT_EQ(boxes.boxes.size(), 1u);
}

} // namespace
