// What the player hears after each action on a board, without a screen
// reader: the words and the rule of which words follow which action.
#include "core/narration.h"
#include "core/sizes.h"
#include "tests/support/scriptedrandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {

using testing::OrderedDeals;

// A running game on the ordered deal: the tiles read 1 to N, the blank
// bottom-right.
struct Running {
    explicit Running(int tiles) : random(tiles), game(shared, tiles, random)
    {
        game.load();
        game.pressstart();
    }
    // A click on tile button `index`, with what it says.
    std::string click(int index)
    {
        const Board before = game.board();
        const bool solved = game.clicktile(index);
        return aftertile(before, game, solved);
    }
    GameState shared;
    OrderedDeals random;
    BoardGame game;
};

TEST(Narration, TheBlankIsPlacedByRowAndColumnFromTheTopLeft)
{
    struct Case {
        int tiles;
        std::vector<int> clicks;
        const char* place;
    };
    const Case cases[] = {
        {8, {}, "空格在第3列第3欄"},
        {8, {7, 6}, "空格在第3列第1欄"},
        {8, {5, 2}, "空格在第1列第3欄"},
        {48, {41, 34, 27, 20, 13, 6, 5, 4, 3, 2, 1, 0}, "空格在第1列第1欄"},
        {48, {47, 46, 39}, "空格在第6列第5欄"},
    };
    for (const Case& c : cases) {
        Running t(c.tiles);
        for (const int index : c.clicks) t.click(index);
        EXPECT_EQ(blankplace(t.game.board()), c.place) << c.tiles << " after " << c.clicks.size() << " clicks";
    }
}

// The tile that slid, the blank's place and the move label, in the
// label's own digits; "完成" after the move that solves.
TEST(Narration, AClickSaysWhatSlidWhereTheBlankIsAndTheCount)
{
    Running t(15);
    EXPECT_EQ(t.click(14), "15，空格在第4列第3欄，1次");
    EXPECT_EQ(t.click(10), "11，空格在第3列第3欄，2次");
    EXPECT_EQ(t.click(10), "不能移動") << "the blank itself";
    EXPECT_EQ(t.click(14), "11，空格在第4列第3欄，3次");
    EXPECT_EQ(t.click(15), "15，空格在第4列第4欄，4次，完成");
}

TEST(Narration, ClicksThatMoveNothingSayCannotMove)
{
    Running t(8);
    t.click(7);  // tile 8 slides right: the board is no longer solved
    EXPECT_EQ(t.click(7), "不能移動") << "the blank itself";
    EXPECT_EQ(t.click(0), "不能移動") << "a tile far from the blank";
    EXPECT_EQ(t.click(2), "不能移動") << "a tile two rows up";
    EXPECT_EQ(t.game.movelabel(), "1次");
}

TEST(Narration, TheSolvingClickSaysDone)
{
    Running t(8);
    t.click(7);
    EXPECT_EQ(t.click(8), "8，空格在第3列第3欄，2次，完成");

    // An ordered deal is solved from the start: the first click that moves
    // nothing finishes it, and says only that.
    Running still(8);
    EXPECT_EQ(still.click(0), "完成");
}

TEST(Narration, StartPauseAndResume)
{
    Running t(8);
    EXPECT_EQ(afterstart(t.game), "開始，空格在第3列第3欄；第1列 1 2 3；第2列 4 5 6；第3列 7 8 空格");
    t.game.presspause();
    EXPECT_EQ(afterpause(t.game), "暫停");
    t.game.presspause();
    EXPECT_EQ(afterpause(t.game), "繼續");

    // Started again while paused, the game runs and the next press only
    // puts the caption back: the game goes on.
    t.game.presspause();
    t.game.pressstart();
    t.game.presspause();
    EXPECT_EQ(afterpause(t.game), "繼續");
    EXPECT_TRUE(t.game.tilesenabled());

    // After a win the pause button does nothing, and nothing is said.
    t.click(7);
    ASSERT_TRUE(t.game.clicktile(8));
    t.game.presspause();
    EXPECT_EQ(afterpause(t.game), "");
}

// A board given cell by cell, row by row; "" is the blank.
Board boardof(std::vector<std::string> cells)
{
    const int tiles = static_cast<int>(cells.size()) - 1;
    return Board(tiles, std::move(cells));
}

// The whole board row by row, and the blank's own row and column: each
// row or column named, its cells after it left to right or top to bottom,
// a space before each, the blank read as 空格.
TEST(Narration, TheBoardIsReadRowByRowAndTheBlanksLines)
{
    struct Case {
        const char* what;
        Board board;
        const char* rows;
        const char* blank;
    };
    const Case cases[] = {
        {"the blank in the last corner", boardof({"4", "5", "6", "7", "1", "2", "3", "8", ""}),
         "第1列 4 5 6；第2列 7 1 2；第3列 3 8 空格", "空格在第3列第3欄；第3列 3 8 空格；第3欄 6 2 空格"},
        {"the blank at the end of a middle row", boardof({"4", "5", "6", "7", "1", "", "3", "8", "2"}),
         "第1列 4 5 6；第2列 7 1 空格；第3列 3 8 2", "空格在第2列第3欄；第2列 7 1 空格；第3欄 6 空格 2"},
        {"the blank in the first corner, numbers of two digits",
         boardof({"", "15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}),
         "第1列 空格 15 14 13；第2列 12 11 10 9；第3列 8 7 6 5；第4列 4 3 2 1",
         "空格在第1列第1欄；第1列 空格 15 14 13；第1欄 空格 12 8 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardrows(c.board), c.rows) << c.what;
        EXPECT_EQ(blanklines(c.board), c.blank) << c.what;
    }

    // The largest board, its blank moved into the middle of the last column.
    Running big(48);
    for (const int index : {48 - 7, 48 - 14}) big.click(index);
    EXPECT_EQ(boardrows(big.game.board()),
              "第1列 1 2 3 4 5 6 7；第2列 8 9 10 11 12 13 14；第3列 15 16 17 18 19 20 21；"
              "第4列 22 23 24 25 26 27 28；第5列 29 30 31 32 33 34 空格；第6列 36 37 38 39 40 41 35；"
              "第7列 43 44 45 46 47 48 42");
    EXPECT_EQ(blanklines(big.game.board()), "空格在第5列第7欄；第5列 29 30 31 32 33 34 空格；第7欄 7 14 21 28 空格 35 42");
}

TEST(Narration, ACellIsPlacedByRowAndColumn)
{
    const Board seven(48);
    EXPECT_EQ(cellplace(seven, 1), "第1列第1欄");
    EXPECT_EQ(cellplace(seven, 7), "第1列第7欄");
    EXPECT_EQ(cellplace(seven, 8), "第2列第1欄");
    EXPECT_EQ(cellplace(seven, 43), "第7列第1欄");
    EXPECT_EQ(cellplace(seven, 49), "第7列第7欄");
    EXPECT_EQ(cellplace(Board(24), 13), "第3列第3欄");
}

TEST(Narration, CountersReadWithTheirCaptions)
{
    Running t(8);
    EXPECT_EQ(counters(t.game), "移動次數:0次，經過時間:0:0");
    t.click(7);
    for (int i = 0; i < 125; ++i) t.game.tick();
    EXPECT_EQ(counters(t.game), "移動次數:1次，經過時間:2:5");

    GameState shared;
    OrderedDeals random(8);
    BoardGame dealt(shared, 8, random);
    dealt.load();
    EXPECT_EQ(counters(dealt), "移動次數:0次，經過時間:0秒") << "a dealt board's clock, unit and all";
}

} // namespace
} // namespace tessaro
