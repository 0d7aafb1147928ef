// What a screen reader tells the player after each action on a board.
#include "core/narration.h"

#include "runtime/numbers.h"

namespace tessaro {

namespace {

// A pause between the pieces of one announcement, as Chinese text has it.
constexpr const char* piecebreak = "，";
// The longer pause between the lines of a board read out.
constexpr const char* linebreak = "；";

int rowof(const Board& board, int cell) { return (cell - 1) / board.side() + 1; }
int columnof(const Board& board, int cell) { return (cell - 1) % board.side() + 1; }

std::string rowname(int row) { return "第" + plainnum(row) + "列"; }
std::string columnname(int column) { return "第" + plainnum(column) + "欄"; }

// A cell as it is read out: its number, or the blank's name.
std::string cellword(const Board& board, int cell)
{
    return board.isblank(cell) ? std::string(blankname) : board.text(cell);
}

// One line of cells after its name, a space before each cell.
std::string cellsline(const Board& board, std::string name, int first, int step)
{
    for (int i = 0, cell = first; i < board.side(); ++i, cell += step) {
        name += ' ';
        name += cellword(board, cell);
    }
    return name;
}

std::string rowline(const Board& board, int row) { return cellsline(board, rowname(row), (row - 1) * board.side() + 1, 1); }

std::string columnline(const Board& board, int column)
{
    return cellsline(board, columnname(column), column, board.side());
}

} // namespace

std::string cellplace(const Board& board, int cell)
{
    return rowname(rowof(board, cell)) + columnname(columnof(board, cell));
}

std::string blankplace(const Board& board) { return blankname + std::string("在") + cellplace(board, board.blankcell()); }

std::string boardrows(const Board& board)
{
    std::string said;
    for (int row = 1; row <= board.side(); ++row) {
        if (row > 1) said += linebreak;
        said += rowline(board, row);
    }
    return said;
}

std::string blanklines(const Board& board)
{
    const int blank = board.blankcell();
    return blankplace(board) + linebreak + rowline(board, rowof(board, blank)) + linebreak +
           columnline(board, columnof(board, blank));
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

std::string afterstart(const BoardGame& game)
{
    return "開始" + std::string(piecebreak) + blankplace(game.board()) + linebreak + boardrows(game.board());
}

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
