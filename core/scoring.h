// The score of a solved game and its verdict box.
#pragma once

#include "core/gamestate.h"
#include "runtime/dialogs.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessaro {

inline constexpr const char* verdicttitle = "完成";

// What a finished game earns: its score, which of the size's five tiers its
// time falls in, and the verdict box's text and style.
struct Verdict {
    std::int16_t score = 0;
    int tier = 0;
    std::string text;
    BoxStyle style = BoxStyle::Exclamation;
};

// Seconds a board of `tiles` tiles may take before its score drops below 0.
int basetime(int tiles);

// The score, 10 × (base time − seconds) − moves, held to 16 bits: a game so
// long that it would fall below −32768 scores −32768.
std::int16_t scorefor(int tiles, long long elapsedsec, long long movecount);

// The verdict of a game of `tiles` tiles that took `elapsedsec` seconds and
// `movecount` moves.
Verdict verdictfor(int tiles, long long elapsedsec, long long movecount);

// Hands a score and the board's tile count on to the high-score table.
using SaveScore = std::function<void(std::int16_t score, int tiles)>;

// A board of `tiles` tiles has just been solved: shows the verdict, marks the
// next start as a new deal, clears the move count and saves the score.
void finishgame(GameState& state, int tiles, Dialogs& dialogs, const SaveScore& savescore);

} // namespace tessaro
