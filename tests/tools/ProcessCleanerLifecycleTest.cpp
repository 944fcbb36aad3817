// The process cleaner in the program's window set: discarded when it closes, a new one (with a fresh list)
// at the next open, and a pending delayed kill gone with the old one.
#include "app/FormSet.h"
#include "base/ProgramFolder.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeProcesses.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeWindowSystem.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"
#include "tools/ProcessCleaner.h"

#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ProcessCleanerLifecycle : public testing::Test
{
protected:
    void SetUp() override
    {
        setProgramFolderOverride(programFolder.path());
        programFolder.write("setup.ini", "[dialog]\r\ndialog=1\r\n");
        processes.add(50, "sleep");
        processes.add(51, "bash");
        Platform::Services services;
        services.windows = &windows;
        services.shell = &shell;
        services.keyboard = &keyboard;
        services.processes = &processes;
        forms = std::make_unique<FormSet>(services, [this](const QString &text) { errors << text; });
        forms->createAll();
    }
    void TearDown() override
    {
        forms.reset();
        setProgramFolderOverride({});
    }

    // Opens the process cleaner as the tools list does; `act` runs on it while it is up.
    void openProcessCleaner(std::function<void(ProcessCleaner &)> act)
    {
        whenModal([act](QWidget *window) { act(*qobject_cast<ProcessCleaner *>(window)); });
        forms->form(8)->showModal();
    }

    TempFolder programFolder;
    FakeWindowSystem windows;
    FakeShell shell;
    FakeKeyboard keyboard;
    FakeProcesses processes;
    QStringList errors;
    std::unique_ptr<FormSet> forms;
};

TEST_F(ProcessCleanerLifecycle, ClosingDiscardsTheWindowAndTheNextOpenListsAfresh)
{
    EXPECT_EQ(processes.snapshots, 1); // the window made at start-up
    QPointer<KitForm> first = forms->form(8);
    ASSERT_TRUE(first);
    std::vector<AnsiString> seen;
    openProcessCleaner([&](ProcessCleaner &window) {
        EXPECT_EQ(&window, first.data());
        seen = window.lines();
        window.returnButton->click();
    });
    EXPECT_EQ(seen, (std::vector<AnsiString>{"bash", "sleep"}));
    QTRY_VERIFY(first.isNull()); // gone once its loop has returned

    processes.add(52, "firefox");
    openProcessCleaner([&](ProcessCleaner &window) {
        EXPECT_NE(&window, first.data());
        seen = window.lines();
        window.close();
    });
    EXPECT_EQ(seen, (std::vector<AnsiString>{"bash", "firefox", "sleep"}));
    EXPECT_EQ(processes.snapshots, 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ProcessCleanerLifecycle, APendingDelayedKillEndsWithTheWindow)
{
    openProcessCleaner([](ProcessCleaner &window) {
        window.delaySlider->setValue(1);
        window.endButton->click();
        EXPECT_TRUE(window.isWaiting());
        window.close();
    });
    QTest::qWait(1500);
    EXPECT_TRUE(processes.terminated.empty());

    // The new window starts idle, with no delay.
    openProcessCleaner([](ProcessCleaner &window) {
        EXPECT_FALSE(window.isWaiting());
        EXPECT_EQ(window.delaySlider->value(), 0);
        EXPECT_TRUE(window.endButton->isEnabled());
        window.close();
    });
}

TEST_F(ProcessCleanerLifecycle, TheOtherToolWindowsStay)
{
    KitForm *memoryOptimizer = forms->form(14);
    whenModal([](QWidget *window) { window->close(); });
    memoryOptimizer->showModal();
    QTest::qWait(50);
    EXPECT_EQ(forms->form(14), memoryOptimizer);
}

} // namespace
