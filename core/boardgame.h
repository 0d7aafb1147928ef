// One board window's game: its board, its phase and its own fields over the
// shared game state, and what its controls show. The window only mirrors this.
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

// Where a board window's game stands. Every control follows from it:
//
//   phase    tiles     clock  pause button       time label
//   dealt    disabled  off    hidden             "0秒"
//   running  enabled   on     shown              "m:s"
//   paused   disabled  off    shown              "m:s"
//   solved   disabled  off    shown, does nothing "m:s"
//
// The start button is enabled in every phase. The pause button's caption
// follows the parity of its presses, not the phase: a start while paused
// runs the new game under "繼續" until the next press mends it.
enum class Phase { dealt, running, paused, solved };

class BoardGame {
public:
    BoardGame(GameState& shared, int tiles, RandomSource& random);

    // The window's load: a fresh deal on disabled tiles, the pause button
    // hidden and the clock off.
    void load();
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

    Phase phase() const { return phase_; }
    int tiles() const { return tiles_; }
    const Board& board() const { return board_; }
    long long pausecount() const { return pausecount_; }

    // True until the board is solved; the pause button acts only then.
    bool playing() const { return phase_ != Phase::solved; }
    bool tilesenabled() const { return phase_ == Phase::running; }
    bool timeron() const { return phase_ == Phase::running; }
    bool pausevisible() const { return phase_ != Phase::dealt; }
    std::string pausecaption() const;
    // The move counter and the clock as this window last wrote them: another
    // window's moves and ticks change the shared counts, not these labels.
    std::string movelabel() const;
    std::string timelabel() const;

private:
    // Deals a new board and resets the shared counters and the labels.
    void startgame();

    GameState& shared_;
    RandomSource& random_;
    const int tiles_;
    Board board_;
    Phase phase_ = Phase::dealt;
    long long pausecount_ = 0;
    long long shownmoves_ = 0;
    long long shownseconds_ = 0;
};

// The running clock's text, minutes and seconds unpadded: 0:5, 1:0, 60:0.
std::string clocktext(long long seconds);

} // namespace tessaro
