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
