// One board window's game: its board and its own fields over the shared game
// state, and what its controls show. The window only mirrors this.
#pragma once

#include "core/board.h"
#include "core/gamestate.h"
#include "runtime/random.h"

#include <optional>
#include <string>

namespace tessaro {

// The captions the pause button switches between.
inline constexpr const char* pausetext = "暫停";
inline constexpr const char* resumetext = "繼續";

class BoardGame {
public:
    BoardGame(GameState& shared, int tiles, RandomSource& random);

    // The window's load: a fresh deal on disabled tiles, the pause button
    // hidden and the clock off.
    void load();
    // Deals a new board and resets the shared counters and the labels.
    void startgame();
    // The start button: plays the dealt board the first time in a run,
    // deals anew every time after, and starts the clock at 0:0.
    void pressstart();
    // The pause button: pauses and resumes by the parity of its presses.
    void presspause();
    // One second of the clock.
    void tick();
    // A click on tile button `index` (0 to N): the move rule, then the
    // solved check. True when this click solved the board; the caller then
    // hands the game to scoring.
    bool clicktile(int index);
    // The tile button (0 to N) that an arrow key clicks: the one whose tile
    // slides `way` into the blank. None while the tiles are disabled (dealt,
    // paused, solved) or when no tile lies that way, so the arrow does nothing.
    std::optional<int> arrowtile(Slide way) const;

    int tiles() const { return tiles_; }
    const Board& board() const { return board_; }
    bool playing() const { return playing_; }
    long long pausecount() const { return pausecount_; }
    bool tilesenabled() const { return tilesenabled_; }
    bool timeron() const { return timeron_; }
    bool pausevisible() const { return pausevisible_; }
    bool pauseenabled() const { return pauseenabled_; }
    const std::string& pausecaption() const { return pausecaption_; }
    const std::string& movelabel() const { return movelabel_; }
    const std::string& timelabel() const { return timelabel_; }

private:
    // Every tile off, and the start and pause buttons on (the pause button
    // stays hidden if it was).
    void disabletiles();
    // Every tile on; the start and pause buttons as they were.
    void enabletiles();
    void showmoves();

    GameState& shared_;
    RandomSource& random_;
    const int tiles_;
    Board board_;
    bool playing_ = false;
    long long pausecount_ = 0;
    bool tilesenabled_ = false;
    bool timeron_ = false;
    bool pausevisible_ = true;
    bool pauseenabled_ = true;
    std::string pausecaption_ = pausetext;
    std::string movelabel_;
    std::string timelabel_;
};

// The running clock's text, minutes and seconds unpadded: 0:5, 1:0, 60:0.
std::string clocktext(long long seconds);

} // namespace tessaro
