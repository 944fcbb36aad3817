// The main of the tests that need a real X server: an Xvfb of the run's own, then a QApplication on it.
#include "support/X11TestMain.h"

#include "kit/KitStyle.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::string g_display;

} // namespace

const std::string &x11TestDisplay()
{
    return g_display;
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no X server.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    XvfbServer xvfb;
    if (!xvfb.running()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    g_display = xvfb.display();
    ::setenv("DISPLAY", g_display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
