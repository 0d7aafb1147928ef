// Widget tests on the offscreen platform with screens of their own.
#include "tests/support/widgettests.h"

#include "ui/look/look.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#ifdef QT_STATIC
#include <QtPlugin>
// A static Qt links only the platform of the desktop; the tests run on the offscreen one.
Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
#endif

namespace tessaro::testing {

namespace {

// The platform reads its screens from a file named in its own arguments,
// which a colon ends: a name without a drive letter, in the folder the
// test runs in.
QByteArray writescreens(const std::vector<FakeScreen>& screens)
{
    QJsonArray list;
    for (const FakeScreen& screen : screens)
        list.append(QJsonObject{{"name", screen.name}, {"x", screen.corner.x()}, {"y", screen.corner.y()},
                                {"width", screen.pixels.width()}, {"height", screen.pixels.height()},
                                {"dpr", screen.pixelratio}});
    const QByteArray name = "screens-" + QByteArray::number(QCoreApplication::applicationPid()) + ".json";
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(QJsonObject{{"screens", list}}).toJson()) < 0)
        return {};
    return name;
}

} // namespace

FakeScreen deskscreen() { return {QStringLiteral("desk"), {0, 0}, {1920, 1200}, 1.0}; }

int runwidgettests(int argc, char** argv, const std::vector<FakeScreen>& screens)
{
    // The build lists the tests by running this binary outside ctest's
    // environment, where there may be no display at all.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray config;
    if (platform.isEmpty() || platform == "offscreen") {
        config = writescreens(screens);
        qputenv("QT_QPA_PLATFORM", config.isEmpty() ? QByteArray("offscreen") : "offscreen:configfile=" + config);
    }
#ifdef Q_OS_WIN
    // Offscreen, Qt for Windows reads fonts from one folder only: Windows'
    // own, unless the run names another (under Wine, one with the Kai faces).
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    QApplication app(argc, argv);
    if (!config.isEmpty()) {
        QFile::remove(QString::fromLatin1(config));
        // Copies of this program that a test starts come up on the plain
        // offscreen platform: the file is gone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tessaro::usegamelook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace tessaro::testing
