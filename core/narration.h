// What a screen reader tells the player after each action on a board: the
// game's own words, in Traditional Chinese, for assistive technology only.
#pragma once

#include "core/board.h"
#include "core/boardgame.h"

#include <string>

namespace tessaro {

// A tile or an arrow that moved nothing.
inline constexpr const char* cannotmovetext = "不能移動";
// What the blank is called wherever the board is read out.
inline constexpr const char* blankname = "空格";
// The last move of a won game ends with this.
inline constexpr const char* solvedtext = "完成";

// Where a cell lies, rows and columns counted from 1 at the top-left:
// "第2列第3欄".
std::string cellplace(const Board& board, int cell);

// Where the blank lies: "空格在第2列第3欄".
std::string blankplace(const Board& board);

// The whole board row by row, top to bottom, each row's cells left to right:
// "第1列 4 5 6；第2列 7 1 2；第3列 3 8 空格".
std::string boardrows(const Board& board);

// What the next moves work on: where the blank is, then its row and its
// column, top to bottom: "空格在第2列第3欄；第2列 7 1 空格；第3欄 6 空格 2".
std::string blanklines(const Board& board);

// After a click on a tile or an arrow key, with the board as it was before:
// the tile that slid, where the blank is now and the move label, as in
// "5，空格在第2列第3欄，12次"; "完成" follows when the move solved the board.
// A click that moved nothing says "不能移動", unless it solved an already
// solved board.
std::string aftertile(const Board& before, const BoardGame& game, bool solved);

// After the start button: the game is on, and the board it plays, as in
// "開始，空格在第3列第3欄；第1列 4 5 6；第2列 7 1 2；第3列 3 8 空格".
std::string afterstart(const BoardGame& game);

// After the pause button: "暫停" when the tiles stopped, "繼續" when they
// play; nothing when the press did nothing (a solved game).
std::string afterpause(const BoardGame& game);

// The move counter and the clock, read on demand, with their captions:
// "移動次數:12次，經過時間:0:35".
std::string counters(const BoardGame& game);

} // namespace tessaro
