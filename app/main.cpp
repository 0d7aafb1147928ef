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

// The desktop entry's name: the desktop ties the game's windows to its menu
// entry and icon by it, as the Wayland app id and the class of WM_CLASS.
constexpr const char* desktopid = "io.github.tessaro.Tessaro";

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
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopid));
    // X11 takes the class of WM_CLASS from the application's name as the
    // first window is made; screen readers read that name as the game's, and
    // hear it as "tessaro" again from then on.
    const QString spokenname = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QString::fromLatin1(desktopid));
    // Hidden boards are still loaded; the game ends when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tessaro::windowicon());
    tessaro::usegamelook();

    tessaro::QtDialogs dialogs;
    tessaro::SystemClock clock;
    tessaro::ClockRandom random;
    // The tables beside the program, or in the player's data folder when an
    // installed game's folder cannot be written.
    tessaro::Game game({dialogs, clock, random, tessaro::tablefolders(tessaro::programdir(), tessaro::userdatadir())});
    QObject::connect(&game, &tessaro::Game::over, &app, &QApplication::quit, Qt::QueuedConnection);
    game.start();
    QCoreApplication::setApplicationName(spokenname);
    return QApplication::exec();
}
