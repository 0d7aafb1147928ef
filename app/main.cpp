// Tessaro: starts on the 3×3 board.
#include "runtime/clock.h"
#include "runtime/programdir.h"
#include "ui/look/look.h"
#include "ui/qtdialogs.h"
#include "runtime/random.h"
#include "scores/places.h"
#include "ui/game.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// The desktop entry's name: a Wayland desktop ties the game's windows to its
// menu entry and icon by it, as their app id.
constexpr const char* desktopid = "io.github.tessaro.Tessaro";
// The game's name: X11 takes the class of the windows' WM_CLASS from it
// (the entry's StartupWMClass), screen readers announce the game by it.
constexpr const char* gamename = "Tessaro";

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
    // The game takes no command line: Qt gets the program's name alone, so
    // that none of its own options (-platform, -reverse, -qwindowtitle …)
    // changes or stops the game.
    char programname[] = "tessaro";
    char* qtargv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : programname, nullptr};
    int qtargc = 1;
    QApplication app(qtargc, qtargv);
    // Before the first window, which takes both. No display name: Qt would
    // add it to every window's caption.
    QCoreApplication::setApplicationName(QString::fromLatin1(gamename));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopid));
    // Hidden boards are still loaded; the game ends when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tessaro::windowicon());
    tessaro::usegamelook();

    tessaro::QtDialogs dialogs;
    tessaro::SystemClock clock;
    tessaro::ClockRandom random;
    // The tables beside a copy of the game in a folder of the player's own,
    // in the player's data folder for an installed one.
    tessaro::Game game({dialogs, clock, random,
                        tessaro::tablefolders(tessaro::programdir(), tessaro::userdatadir(), tessaro::installroots())});
    QObject::connect(&game, &tessaro::Game::over, &app, &QApplication::quit, Qt::QueuedConnection);
    game.start();
    return QApplication::exec();
}
