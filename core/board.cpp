// A board's move rule and solved check.
#include "core/board.h"

#include "core/sizes.h"
#include "runtime/numbers.h"

#include <stdexcept>
#include <utility>

namespace tessaro {

// Cells 1 to `tiles` get their own numbers and the empty text added last is the blank: 8 tiles
// give "1" to "8" with the blank in cell 9.
Board::Board(int tiles) : tiles_(tiles), side_(sideof(tiles))
{
    for (int c = 1; c <= tiles; ++c) cells_.push_back(plainnum(c));
    cells_.emplace_back();
}

Board::Board(int tiles, std::vector<std::string> cells) : tiles_(tiles), side_(sideof(tiles)), cells_(std::move(cells))
{
    // Only the count is checked here. The caller must supply exactly one empty text, because the
    // blank is found by its emptiness alone.
    if (static_cast<int>(cells_.size()) != tiles + 1) throw std::invalid_argument("a board needs N + 1 cells");
}

// Cells count from 1 and the vector from 0. Cell 0 wraps to a huge index, so at() throws instead
// of reading outside the board.
const std::string& Board::text(int cell) const { return cells_.at(static_cast<std::size_t>(cell - 1)); }

int Board::blankneighbour(int c) const
{
    const int n = side_;
    const bool toprow = c <= n;
    const bool bottomrow = c >= n * (n - 1) + 1;
    // The column tests stop a move from wrapping round to the next row.
    const int up = toprow ? 0 : c - n;
    const int down = bottomrow ? 0 : c + n;
    // With side 3, cell 4 leaves 1 and has no left neighbour, while cell 6 leaves 0 and has no
    // right one.
    const int left = c % n != 1 ? c - 1 : 0;
    const int right = c % n != 0 ? c + 1 : 0;
    for (const int neighbour : {up, down, left, right})
        if (neighbour != 0 && isblank(neighbour)) return neighbour;
    return 0;
}

bool Board::movetile(int cell)
{
    // The range test must come first, since isblank() throws for a cell off the board.
    if (cell < 1 || cell > cellcount() || isblank(cell)) return false;
    const int blank = blankneighbour(cell);
    if (blank == 0) return false;
    std::swap(cells_[static_cast<std::size_t>(blank - 1)], cells_[static_cast<std::size_t>(cell - 1)]);
    return true;
}

int Board::blankcell() const
{
    for (int c = 1; c <= cellcount(); ++c)
        if (isblank(c)) return c;
    return 0;
}

int Board::slidingcell(Slide way) const
{
    const int blank = blankcell();
    // Row and column count from 0 here: with side 3, a blank in cell 6 has row 1 and column 2, so
    // up gives cell 9 and left gives 0.
    const int row = (blank - 1) / side_;
    const int column = (blank - 1) % side_;
    const int last = side_ - 1;
    switch (way) {
    case Slide::up: return row < last ? blank + side_ : 0;
    case Slide::down: return row > 0 ? blank - side_ : 0;
    case Slide::left: return column < last ? blank + 1 : 0;
    case Slide::right: return column > 0 ? blank - 1 : 0;
    }
    return 0;
}

bool Board::solved() const
{
    bool result = true;
    // Texts are compared, not values, so a cell reading "05" would not count as 5.
    for (int i = 1; i <= tiles_; ++i)
        if (text(i) != plainnum(i)) result = false;
    return result;
}

} // namespace tessaro
