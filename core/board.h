// A board: the texts of its cells, the move rule and the solved check.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

// The way a tile slides into the blank; each arrow key names one.
enum class Slide { up, down, left, right };

// Cells are numbered 1 to N + 1 row by row from the top-left; each holds the
// number text of its tile, or the empty text for the one blank.
class Board {
public:
    // The solved board of `tiles` tiles.
    explicit Board(int tiles);
    // A board with the given cell texts, cells 1 to N + 1 in order.
    Board(int tiles, std::vector<std::string> cells);

    int tiles() const { return tiles_; }
    int side() const { return side_; }
    int cellcount() const { return tiles_ + 1; }
    const std::string& text(int cell) const;
    bool isblank(int cell) const { return text(cell).empty(); }

    // Slides the tile in `cell` into the blank when the blank is its direct
    // neighbour in the same row or column; true when it moved.
    bool movetile(int cell);

    // True when cells 1 to N read 1 to N, which leaves the blank bottom-right.
    bool solved() const;

    // The cell of the one blank.
    int blankcell() const;
    // The cell whose tile slides `way` into the blank: for up the cell below
    // the blank, for down the one above, for left the one to its right, for
    // right the one to its left. 0 when the blank sits on that edge.
    int slidingcell(Slide way) const;

private:
    // The blank neighbour of `cell`, examined up, down, left, right; 0 when none.
    int blankneighbour(int cell) const;

    int tiles_;
    int side_;
    std::vector<std::string> cells_;
};

} // namespace tessaro
