// Test main for widget tests: a QApplication on the offscreen platform.
#include "runtime/qt/look.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The build lists the tests by running this binary outside ctest's
    // environment, where there may be no display at all.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessaro::usegamelook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
