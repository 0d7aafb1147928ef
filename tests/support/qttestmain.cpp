// Test main for widget tests: a QApplication on the offscreen platform.
#include "ui/look/look.h"

#include <QApplication>
#include <gtest/gtest.h>

#ifdef QT_STATIC
#include <QtPlugin>
// A static Qt links only the platform of the desktop; the tests run on the offscreen one.
Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
#endif

int main(int argc, char** argv)
{
    // The build lists the tests by running this binary outside ctest's
    // environment, where there may be no display at all.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    // Offscreen, Qt for Windows reads fonts from one folder only: Windows'
    // own, unless the run names another (under Wine, one with the Kai faces).
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    QApplication app(argc, argv);
    tessaro::usegamelook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
