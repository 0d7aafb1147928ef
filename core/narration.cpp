// What a screen reader tells the player after each action on a board.
#include "core/narration.h"

#include "runtime/numbers.h"

namespace tessaro {

namespace {

// A pause between the pieces of one announcement, as Chinese text has it.
constexpr const char* piecebreak = "，";

} // namespace

std::string blankplace(const Board& board)
{
    const int cell = board.blankcell();
    const int row = (cell - 1) / board.side() + 1;
    const int column = (cell - 1) % board.side() + 1;
    return "空格在第" + plainnum(row) + "列第" + plainnum(column) + "欄";
}

std::string aftertile(const Board& before, const BoardGame& game, bool solved)
{
    const Board& now = game.board();
    std::string said;
    if (now.blankcell() == before.blankcell()) {
        if (!solved) return cannotmovetext;
    } else {
        // The tile that slid now stands where the blank was.
        said = now.text(before.blankcell()) + piecebreak + blankplace(now) + piecebreak + game.movelabel();
    }
    if (solved) said += said.empty() ? solvedtext : piecebreak + std::string(solvedtext);
    return said;
}

std::string afterstart(const BoardGame& game) { return "開始" + std::string(piecebreak) + blankplace(game.board()); }

std::string afterpause(const BoardGame& game)
{
    switch (game.phase()) {
    case Phase::paused: return pausetext;
    case Phase::running: return resumetext;
    default: return {};
    }
}

std::string counters(const BoardGame& game)
{
    return "移動次數:" + game.movelabel() + piecebreak + "經過時間:" + game.timelabel();
}

} // namespace tessaro
