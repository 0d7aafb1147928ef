// The score of a solved game and the verdict its box shows.
#pragma once

#include "core/gamestate.h"
#include "runtime/boxstyle.h"

#include <cstdint>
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

// A board of `tiles` tiles has just been solved: its verdict, for the
// window to show before it saves the score. The next start is marked as a
// new deal and the move count cleared; the time stays until the next start.
Verdict finishgame(GameState& state, int tiles);

} // namespace tessaro
