// The move rule and the solved check on every board size.
#include "core/board.h"
#include "core/sizes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace tessaro {
namespace {

// A board of `tiles` tiles with the blank moved to `blank`: the solved board
// with the tile that was in `blank` placed in the corner.
Board withblank(int tiles, int blank)
{
    std::vector<std::string> cells;
    for (int c = 1; c <= tiles; ++c) cells.push_back(std::to_string(c));
    cells.emplace_back();
    std::swap(cells[static_cast<std::size_t>(blank - 1)], cells.back());
    return Board(tiles, cells);
}

bool adjacent(int side, int a, int b)
{
    const int rowa = (a - 1) / side, cola = (a - 1) % side;
    const int rowb = (b - 1) / side, colb = (b - 1) % side;
    return std::abs(rowa - rowb) + std::abs(cola - colb) == 1;
}

int blankcell(const Board& board)
{
    for (int c = 1; c <= board.cellcount(); ++c)
        if (board.isblank(c)) return c;
    return 0;
}

// Every click with every blank position on every size: a tile moves exactly
// when it shares a row or column with the blank and sits right beside it,
// never across the end of a row.
TEST(MoveRule, MovesOnlyIntoAnAdjacentBlank)
{
    for (const int tiles : tilecounts) {
        const int side = sideof(tiles);
        for (int blank = 1; blank <= tiles + 1; ++blank)
            for (int click = 1; click <= tiles + 1; ++click) {
                Board board = withblank(tiles, blank);
                const std::string clicked = board.text(click);
                const bool expected = click != blank && adjacent(side, click, blank);
                ASSERT_EQ(board.movetile(click), expected)
                    << "size " << side << " blank " << blank << " click " << click;
                if (expected) {
                    EXPECT_EQ(board.text(blank), clicked);
                    EXPECT_TRUE(board.isblank(click));
                } else {
                    EXPECT_EQ(blankcell(board), blank);
                }
            }
    }
}

TEST(MoveRule, ThreeByThreeCornersAndRowWrap)
{
    struct Case { int blank; int click; bool moves; };
    const Case cases[] = {
        {2, 1, true},  {4, 1, true},  {8, 9, true},  {6, 9, true},
        {3, 4, false}, {4, 3, false}, {7, 6, false}, {6, 7, false},
        {5, 5, false}, {9, 1, false},
    };
    for (const Case& c : cases) {
        Board board = withblank(8, c.blank);
        EXPECT_EQ(board.movetile(c.click), c.moves) << "blank " << c.blank << " click " << c.click;
    }
}

TEST(MoveRule, OutOfRangeCellsMoveNothing)
{
    Board board(8);
    EXPECT_FALSE(board.movetile(0));
    EXPECT_FALSE(board.movetile(10));
    EXPECT_TRUE(board.solved());
}

// Which tile each arrow slides, with the blank in a corner, on an edge and
// in the middle, on the smallest and the largest board; 0 where none can.
TEST(ArrowRule, PicksTheTileOnTheFarSideOfTheArrow)
{
    struct Case { int tiles; int blank; int up, down, left, right; };
    const Case cases[] = {
        {8, 1, 4, 0, 2, 0},       // top-left corner
        {8, 9, 0, 6, 0, 8},       // bottom-right corner, where every deal puts it
        {8, 3, 6, 0, 0, 2},       // top-right corner: cell 4 starts the next row
        {8, 4, 7, 1, 5, 0},       // left edge: cell 3 ends the row above
        {8, 2, 5, 0, 3, 1},       // top edge
        {8, 5, 8, 2, 6, 4},       // middle
        {48, 7, 14, 0, 0, 6},     // top-right corner
        {48, 43, 0, 36, 44, 0},   // bottom-left corner
        {48, 28, 35, 21, 0, 27},  // right edge: cell 29 starts the next row
        {48, 46, 0, 39, 47, 45},  // bottom edge
        {48, 25, 32, 18, 26, 24}, // middle
    };
    for (const Case& c : cases) {
        const Board board = withblank(c.tiles, c.blank);
        EXPECT_EQ(board.blankcell(), c.blank);
        EXPECT_EQ(board.slidingcell(Slide::up), c.up) << c.tiles << " blank " << c.blank;
        EXPECT_EQ(board.slidingcell(Slide::down), c.down) << c.tiles << " blank " << c.blank;
        EXPECT_EQ(board.slidingcell(Slide::left), c.left) << c.tiles << " blank " << c.blank;
        EXPECT_EQ(board.slidingcell(Slide::right), c.right) << c.tiles << " blank " << c.blank;
    }
}

// On every size with the blank anywhere: the cell an arrow picks is one the
// move rule moves, and its tile lands one step the arrow's way; where the
// arrow picks none, no tile lies that way.
TEST(ArrowRule, AgreesWithTheMoveRuleEverywhere)
{
    struct Way { Slide way; int rows; int columns; };
    const Way ways[] = {{Slide::up, -1, 0}, {Slide::down, 1, 0}, {Slide::left, 0, -1}, {Slide::right, 0, 1}};
    for (const int tiles : tilecounts) {
        const int side = sideof(tiles);
        for (int blank = 1; blank <= tiles + 1; ++blank)
            for (const Way& w : ways) {
                Board board = withblank(tiles, blank);
                const int cell = board.slidingcell(w.way);
                const int fromrow = (blank - 1) / side - w.rows;
                const int fromcolumn = (blank - 1) % side - w.columns;
                const bool inside = fromrow >= 0 && fromrow < side && fromcolumn >= 0 && fromcolumn < side;
                ASSERT_EQ(cell, inside ? fromrow * side + fromcolumn + 1 : 0)
                    << "size " << side << " blank " << blank;
                if (cell == 0) continue;
                const std::string text = board.text(cell);
                ASSERT_TRUE(board.movetile(cell)) << "size " << side << " blank " << blank;
                EXPECT_EQ(board.text(blank), text);
                EXPECT_EQ(board.blankcell(), cell);
            }
    }
}

TEST(SolvedCheck, OnlyTheOrderedBoard)
{
    for (const int tiles : tilecounts) {
        EXPECT_TRUE(Board(tiles).solved()) << tiles;
        Board moved(tiles);
        ASSERT_TRUE(moved.movetile(tiles));
        EXPECT_FALSE(moved.solved()) << tiles;
        ASSERT_TRUE(moved.movetile(tiles + 1));
        EXPECT_TRUE(moved.solved()) << tiles;
    }
    // Exact text: "01" is not tile 1.
    std::vector<std::string> cells{"01", "2", "3", "4", "5", "6", "7", "8", ""};
    EXPECT_FALSE(Board(8, cells).solved());
}

TEST(MoveRule, RandomClicksKeepOneBlankAndDistinctTiles)
{
    std::srand(7);
    for (const int tiles : tilecounts) {
        Board board(tiles);
        for (int k = 0; k < 5000; ++k) board.movetile(1 + std::rand() % (tiles + 1));
        std::set<std::string> texts;
        int blanks = 0;
        for (int c = 1; c <= tiles + 1; ++c) {
            if (board.isblank(c)) ++blanks;
            else texts.insert(board.text(c));
        }
        EXPECT_EQ(blanks, 1);
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(tiles));
    }
}

} // namespace
} // namespace tessaro
