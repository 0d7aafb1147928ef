// The table of screens the windows are tried on.
#pragma once

#include <QPoint>
#include <QSize>

#include <array>

namespace tessaro::testing {

struct PlayerScreen {
    const char* name;
    QPoint corner;    // in the screen's own pixels, apart from the others
    QSize pixels;
    double pixelratio;
    int taskbar;      // screen pixels at the bottom that the desktop keeps
};

// The first is the primary screen, where the game opens its windows.
inline constexpr std::array<PlayerScreen, 5> playerscreens{{
    {"1920x1080 at 150 %, 48 px task bar", {0, 0}, {1920, 1080}, 1.5, 48},
    {"1366x768, 40 px task bar", {2000, 0}, {1366, 768}, 1.0, 40},
    {"1024x768", {4000, 0}, {1024, 768}, 1.0, 0},
    {"2560x1440 at 200 %", {6000, 0}, {2560, 1440}, 2.0, 0},
    {"1920x1200", {8000, 0}, {1920, 1200}, 1.0, 0},
}};

inline constexpr const PlayerScreen& at150 = playerscreens[0];
inline constexpr const PlayerScreen& at200 = playerscreens[3];

} // namespace tessaro::testing
