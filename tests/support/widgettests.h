// Runs widget tests on Qt's offscreen platform with the screens they ask for.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace tessaro::testing {

// A screen of the offscreen platform: its corner and size in pixels of the
// layout, and how many of its own pixels make one of those.
struct FakeScreen {
    QString name;
    QPoint corner;
    QSize pixels;
    double pixelratio;
};

// A desk screen on which every window of the game opens at its place.
FakeScreen deskscreen();

// The gtest run on a QApplication with the game's look, on the offscreen
// platform with these screens (the first is the primary one) unless the
// run names another platform.
int runwidgettests(int argc, char** argv, const std::vector<FakeScreen>& screens);

} // namespace tessaro::testing
