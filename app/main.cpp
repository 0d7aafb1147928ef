// Tessaro: starts on the 3×3 board.
#include "runtime/clock.h"
#include "runtime/programdir.h"
#include "runtime/qt/look.h"
#include "runtime/qt/qtdialogs.h"
#include "runtime/random.h"
#include "ui/game.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display the toolkit would abort with a long story; one line says it.
bool hasdisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!hasdisplay()) {
        std::fputs("tessaro: no graphical display to show the game on (DISPLAY is not set)\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    // Hidden boards are still loaded; the game ends when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tessaro::windowicon());
    tessaro::usegamelook();

    tessaro::QtDialogs dialogs;
    tessaro::SystemClock clock;
    tessaro::ClockRandom random;
    tessaro::Game game({dialogs, clock, random, tessaro::programdir()});
    QObject::connect(&game, &tessaro::Game::over, &app, &QApplication::quit, Qt::QueuedConnection);
    game.start();
    return QApplication::exec();
}
