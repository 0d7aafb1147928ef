// The whole game and its navigation.
#include "ui/game.h"

#include "core/scoring.h"
#include "core/sizes.h"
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

void Game::start()
{
    const int first = tilecounts.front();
    windows_.show(boardname(first), [this, first] { return makeboard(first); });
}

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
    // The four other boards are hidden in the order of their sizes, the
    // chosen one's place taken by the 3×3 board. The order matters: a board
    // hidden before it was ever used is loaded on its way, which deals its
    // board and resets the shared counters, and the exit later unloads the
    // windows in the reverse of the order they were loaded in.
    for (const int other : tilecounts) {
        if (other == tilecounts.front()) continue;
        const int hidden = other == tiles ? tilecounts.front() : other;
        windows_.hide(boardname(hidden), [this, hidden] { return makeboard(hidden); });
    }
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
    const Verdict verdict = finishgame(state_, tiles);
    services_.dialogs.message(verdict.text, verdicttitle, verdict.style);
    savescore(verdict.score, tiles, {services_.tables, services_.dialogs, services_.clock});
}

} // namespace tessaro
