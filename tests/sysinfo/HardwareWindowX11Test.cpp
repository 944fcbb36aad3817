// The display probes and the taskbar on a real X server of the test's own.
#include "platform/linux/LinuxOperatingSystem.h"
#include "support/XvfbServer.h"
#include "sysinfo/HardwareWindow.h"
#include "sysinfo/HardwareProbes.h"
#include "kit/KitStyle.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class X11Fixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Starts a private Xvfb with a 1024×768 24-bit screen. DISPLAY and the xcb platform point
        // at it before any QApplication exists, since Qt reads them when the application is
        // created.
        s_xvfb = new XvfbServer("1024x768x24");
        setenv("DISPLAY", s_xvfb->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    static void TearDownTestSuite()
    {
        // The application is deleted before the server, so its display connection closes while the
        // server still runs.
        delete s_app;
        s_app = nullptr;
        delete s_xvfb;
        s_xvfb = nullptr;
    }

    static QApplication &app()
    {
        if (!s_app) {
            // argc and argv are static because QApplication keeps references to them for as long
            // as it lives.
            static int argc = 1;
            static char name[] = "sysinfo_x11_tests";
            static char *argv[] = {name, nullptr};
            s_app = new QApplication(argc, argv);
            KitStyle::installFontSubstitutions();
        }
        return *s_app;
    }

    static std::string windowState(WId window)
    {
        // Asks xprop on the test's own display for the window's _NET_WM_STATE. Errors are
        // discarded, which leaves text without the atom.
        return runCommand("DISPLAY=" + s_xvfb->display() + " xprop -id " + std::to_string(window) +
                          " _NET_WM_STATE 2>/dev/null");
    }

    static XvfbServer *s_xvfb;
    static QApplication *s_app;
};

XvfbServer *X11Fixture::s_xvfb = nullptr;
QApplication *X11Fixture::s_app = nullptr;

} // namespace

TEST_F(X11Fixture, RefreshRateOfAModeWithoutTimingsIsZero)
{
    ASSERT_TRUE(s_xvfb->running());
    // Xvfb's one mode has no timings, so the server knows no rate for it.
    Platform::LinuxOperatingSystem system;
    EXPECT_EQ(system.currentDisplayFrequency(), std::nullopt);
    EXPECT_EQ(HardwareProbes::displayRefreshRate(system), 0u);
}

TEST_F(X11Fixture, MemoryButtonTakesTheProgramOffTheTaskbar)
{
    ASSERT_TRUE(s_xvfb->running());
    app();
    Platform::LinuxOperatingSystem system;
    Platform::Services services;
    services.operatingSystem = &system;

    QWidget sidebar;
    sidebar.resize(100, 100);
    sidebar.show();
    HardwareWindow form(services);
    form.show();
    // Lets Qt map the windows and send their properties before their state is read.
    QApplication::processEvents();
    EXPECT_EQ(windowState(sidebar.winId()).find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);

    // The memory report must mark every top-level window to skip the taskbar, including windows
    // shown before it.
    form.showReport(HardwareWindow::Report::Memory);
    QApplication::processEvents();
    EXPECT_NE(windowState(sidebar.winId()).find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
    EXPECT_NE(windowState(form.winId()).find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
    EXPECT_TRUE(form.reportText()->toPlainText().startsWith(QStringLiteral("物理内存总量:")));

    // A window shown later has no button either.
    QWidget later;
    later.resize(50, 50);
    later.show();
    QApplication::processEvents();
    EXPECT_NE(windowState(later.winId()).find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
}
