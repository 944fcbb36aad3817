// The main of the Qt widget tests: one QApplication for the whole run, on the offscreen platform unless a
// display was chosen on purpose (the x11 tests set QT_QPA_PLATFORM=xcb and DISPLAY themselves).
#include "kit/KitStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    KitStyle::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
