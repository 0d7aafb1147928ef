// Tessaro: starts on the 3×3 board.
#include "runtime/clock.h"
#include "runtime/programdir.h"
#include "runtime/qt/look.h"
#include "runtime/qt/qtdialogs.h"
#include "runtime/random.h"
#include "ui/game.h"

#include <QApplication>
#include <QFontInfo>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Hidden boards are still loaded; the game ends when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tessaro::windowicon());
    tessaro::installfontsubstitutes();
    // Menus and boxes keep the desktop's face for Latin text and spaces but
    // take their Chinese from the same Kai face as the boards, rather than
    // from a second Chinese face found by fallback (megabytes more memory).
    QFont menufont = QApplication::font();
    menufont.setFamilies({QFontInfo(menufont).family(), QString::fromUtf8(tessaro::kaifamily)});
    QApplication::setFont(menufont);

    tessaro::QtDialogs dialogs;
    tessaro::SystemClock clock;
    tessaro::ClockRandom random;
    tessaro::Game game({dialogs, clock, random, tessaro::programdir()});
    QObject::connect(&game, &tessaro::Game::over, &app, &QApplication::quit, Qt::QueuedConnection);
    game.start();
    return QApplication::exec();
}
