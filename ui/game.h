// The whole game: the shared state, the windows and the ways between them.
#pragma once

#include "core/gamestate.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "scores/places.h"
#include "ui/dialogs.h"
#include "ui/windowregistry.h"

#include <QObject>

namespace tessaro {

class BoardWindow;

// What the game takes from outside; tests hand in scripted ones.
struct Services {
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
    // Where the score tables live: the program's own folder, or the
    // player's data folder when the program's cannot be written.
    TableFolders tables;
};

class Game : public QObject {
    Q_OBJECT

public:
    explicit Game(Services services, QObject* parent = nullptr);
    ~Game() override;

    // Loads and shows the 3×3 board, the first window of every run.
    void start();

    // Hides the four other boards (loading any not yet loaded), then shows
    // the board of `tiles` tiles.
    void switchto(int tiles);
    void showscores();
    void showhelp();
    // Unloads every window, the last loaded first; the game is then over.
    void exitgame();

    GameState& state() { return state_; }
    WindowRegistry& windows() { return windows_; }
    // The loaded board of `tiles` tiles, or null.
    BoardWindow* board(int tiles) const;
    QWidget* leaderboard() const;
    QWidget* help() const;

signals:
    // No window is left: the program ends.
    void over();

private:
    QWidget* makeboard(int tiles);
    // Scores a solved board.
    void finish(int tiles);

    Services services_;
    GameState state_;
    WindowRegistry windows_;
};

} // namespace tessaro
