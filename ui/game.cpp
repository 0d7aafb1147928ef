// The whole game and its navigation.
#include "ui/game.h"

#include "core/scoring.h"
#include "scores/store.h"
#include "ui/board/boardwindow.h"
#include "ui/help/helpwindow.h"
#include "ui/leaderboard/leaderboardwindow.h"

namespace tessaro {

namespace {

// Windows are shown and found again by these strings, so both sides must use the same one.
const QString leaderboardname = QStringLiteral("名次榜");
const QString helpname = QStringLiteral("Form6");

QString boardname(int tiles) { return QString::fromUtf8(layoutfor(tiles).formname); }

} // namespace

Game::Game(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
    // Nothing here emits over directly: exitgame only unloads the windows, and the registry's
    // signal then ends the game.
    connect(&windows_, &WindowRegistry::allunloaded, this, &Game::over);
}

Game::~Game() = default;

void Game::start() { windows_.show(boardname(8), [this] { return makeboard(8); }); }

QWidget* Game::makeboard(int tiles)
{
    // The window keeps references to its layout and to state_, so both must outlive it; every
    // board shares the one state.
    auto* window = new BoardWindow(layoutfor(tiles), state_, services_.random);
    connect(window, &BoardWindow::solved, this, &Game::finish);
    connect(window, &BoardWindow::switchrequested, this, &Game::switchto);
    connect(window, &BoardWindow::scoresrequested, this, &Game::showscores);
    connect(window, &BoardWindow::helprequested, this, &Game::showhelp);
    connect(window, &BoardWindow::exitrequested, this, &Game::exitgame);
    return window;
}

void Game::switchto(int tiles)
{
    // The boards are always hidden in this order, the 3×3 board standing in
    // for the chosen one; loading a board on its way also deals it.
    std::array<int, 4> hideorder{15, 24, 35, 48};
    // For 24 tiles the list becomes 15, 8, 35, 48; for 8 nothing matches, and the four larger
    // boards are hidden.
    for (int& other : hideorder)
        if (other == tiles) other = 8;
    // Hiding takes a maker too, for a board not yet loaded. Since loading deals from the shared
    // random source, changing the order would change the deals.
    for (const int other : hideorder) windows_.hide(boardname(other), [this, other] { return makeboard(other); });
    windows_.show(boardname(tiles), [this, tiles] { return makeboard(tiles); });
}

void Game::showscores()
{
    windows_.show(leaderboardname, [this] { return new LeaderboardWindow(services_.tables, services_.dialogs); });
}

void Game::showhelp()
{
    windows_.show(helpname, [] { return new HelpWindow; });
}

void Game::exitgame() { windows_.unloadall(); }

// The cast passes a null from the lookup through, so callers must check for a board that is not
// loaded.
BoardWindow* Game::board(int tiles) const { return qobject_cast<BoardWindow*>(windows_.find(boardname(tiles))); }

QWidget* Game::leaderboard() const { return windows_.find(leaderboardname); }

QWidget* Game::help() const { return windows_.find(helpname); }

void Game::finish(int tiles)
{
    const ScoreServices scores{services_.tables, services_.dialogs, services_.clock};
    // The callback borrows the local scores, so it must run before finish returns and must not be
    // stored.
    finishgame(state_, tiles, services_.dialogs, [&scores](std::int16_t score, int size) { savescore(score, size, scores); });
}

} // namespace tessaro
