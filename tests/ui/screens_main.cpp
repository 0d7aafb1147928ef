// The screens players have, side by side on one offscreen desktop: a
// 1920×1080 laptop at 150 %, where the game opens its windows, laptops of
// 1366×768 and 1024×768, 2560×1440 at 200 % and a 1920×1200 desk screen.
#include "tests/ui/screens.h"
#include "tests/support/widgettests.h"

int main(int argc, char** argv)
{
    std::vector<tessaro::testing::FakeScreen> screens;
    for (const tessaro::testing::PlayerScreen& screen : tessaro::testing::playerscreens)
        // The offscreen platform takes a screen's size in pixels of the
        // layout, as a desktop that scales its windows reports it.
        screens.push_back({QString::fromUtf8(screen.name), screen.corner, screen.pixels / screen.pixelratio,
                           screen.pixelratio});
    return tessaro::testing::runwidgettests(argc, argv, screens);
}
