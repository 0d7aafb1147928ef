// What a screen reader tells the player after each action on a board: the
// game's own words, in Traditional Chinese, for assistive technology only.
#pragma once

#include "core/board.h"
#include "core/boardgame.h"

#include <string>

namespace tessaro {

// A tile or an arrow that moved nothing.
inline constexpr const char* cannotmovetext = "不能移動";
// The last move of a won game ends with this.
inline constexpr const char* solvedtext = "完成";

// Where the blank lies, rows and columns counted from 1 at the top-left:
// "空格在第2列第3欄".
std::string blankplace(const Board& board);

// After a click on a tile or an arrow key, with the board as it was before:
// the tile that slid, where the blank is now and the move label, as in
// "5，空格在第2列第3欄，12次"; "完成" follows when the move solved the board.
// A click that moved nothing says "不能移動", unless it solved an already
// solved board.
std::string aftertile(const Board& before, const BoardGame& game, bool solved);

// After the start button: the game is on.
std::string afterstart(const BoardGame& game);

// After the pause button: "暫停" when the tiles stopped, "繼續" when they
// play; nothing when the press did nothing (a solved game).
std::string afterpause(const BoardGame& game);

// The move counter and the clock, read on demand, with their captions:
// "移動次數:12次，經過時間:0:35".
std::string counters(const BoardGame& game);

} // namespace tessaro
