#pragma once

#include "app/ClipsGroup.h"
#include "app/EdgeDocking.h"
#include "app/FormSet.h"
#include "app/LinkGroupLists.h"
#include "app/MainWindow.h"
#include "app/QuickPasteGroup.h"
#include "app/SidebarMenu.h"
#include "app/ToolsGroup.h"
#include "base/ProgramFolder.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeWindowSystem.h"
#include "support/TempFolder.h"

#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// The sixteen windows on fake services, with a temporary program folder; errors the program would show in
// its error box are collected instead.
class AppFixture : public testing::Test
{
protected:
    void SetUp() override { setProgramFolderOverride(programFolder.path()); }
    void TearDown() override
    {
        forms.reset();
        setProgramFolderOverride({});
    }

    // A second call first ends the windows of the first, with their exit sequence.
    FormSet &createForms()
    {
        forms.reset();
        Platform::Services services;
        services.windows = &windows;
        services.shell = &shell;
        services.keyboard = &keyboard;
        forms = std::make_unique<FormSet>(services, [this](const QString &text) { errors << text; });
        forms->createAll();
        return *forms;
    }

    MainWindow &mainWindow() { return *forms->mainWindow(); }

    // The windows after a start with these settings (no tip), the docking timers stopped and the sidebar
    // out at (0, 120), so that handlers can be driven one by one.
    void startSidebar(const std::string &moreSettings = {})
    {
        programFolder.write("setup.ini", "[dialog]\r\ndialog=1\r\n" + moreSettings);
        createForms();
        mainWindow().docking().watchTimer()->stop();
        mainWindow().docking().hideTimer()->stop();
        mainWindow().move(0, 120);
    }

    TempFolder programFolder;
    FakeWindowSystem windows;
    FakeShell shell;
    FakeKeyboard keyboard;
    QStringList errors;
    std::unique_ptr<FormSet> forms;
};
