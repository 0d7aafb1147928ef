// Tessaro: starts on the 3×3 board.
#include "runtime/clock.h"
#include "runtime/qt/look.h"
#include "runtime/qt/qtdialogs.h"
#include "runtime/random.h"
#include "ui/game.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Hidden boards are still loaded; the game ends when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tessaro::windowicon());
    tessaro::installfontsubstitutes();

    tessaro::QtDialogs dialogs;
    tessaro::SystemClock clock;
    tessaro::ClockRandom random;
    const std::filesystem::path programdir(QCoreApplication::applicationDirPath().toStdU16String());
    tessaro::Game game({dialogs, clock, random, programdir});
    QObject::connect(&game, &tessaro::Game::over, &app, &QApplication::quit, Qt::QueuedConnection);
    game.start();
    return QApplication::exec();
}
