// Scores and verdicts: the base times and the five tiers of every size.
#include "core/scoring.h"

#include "core/sizes.h"
#include "runtime/numbers.h"

#include <array>
#include <stdexcept>

namespace tessaro {

namespace {

// A second costs ten points and a move costs one, as scorefor() works it out.
constexpr int pointspersecond = 10;
constexpr int secondsperminute = 60;
constexpr int tiersbounded = 4;  // tier 5 takes every longer time

// The words on either side of the time in a verdict. The suffix leads into the score, which
// verdictfor() appends.
struct Tier {
    const char* prefix;
    const char* suffix;
    BoxStyle style;
};

// `tiers` has one entry more than `bounds`: the last serves every time beyond the fourth bound.
struct SizeVerdicts {
    int tiles;
    int basetime;
    std::array<int, tiersbounded> bounds;  // the longest time, in seconds, of tiers 1 to 4
    std::array<Tier, tiersbounded + 1> tiers;
};

// In every row of the table, tiers 1 to 3 use `cheer` and tiers 4 and 5 use `calm`.
constexpr BoxStyle cheer = BoxStyle::Exclamation;
constexpr BoxStyle calm = BoxStyle::Information;

// The prefixes end without a blank because the time text that follows begins with one.
constexpr const char* superb = " 耶!! 您太好了!棒極了喔! 花了";
constexpr const char* verygood = " 耶!! 您很棒喔! 花了";
constexpr const char* sogood = " 耶!! 您好棒喔! 花了";
constexpr const char* notbad = " 耶!! 您還不錯喔! 花了";
constexpr const char* keepon = " 啊!! 您要繼續加油喔! 花了";
constexpr const char* finished = " 秒就完成了!! 您獲得:";
constexpr const char* finishedlate = " 秒才完成了!! 您獲得:";
// The three texts the game words a little differently on one size.
constexpr const char* finished3 = " 秒就完成了!!  您獲得:";  // two blanks before 您獲得
constexpr const char* keepon3 = " 啊! 您要繼續加油喔! 花了";   // one "!" after 啊
constexpr const char* superb6 = " 耶! 您太好了!棒極了喔! 花了";  // one "!" after 耶

// Bounds must rise within a row, since tierof() stops at the first one that fits. The length
// follows `tilecounts`: a size added there without a row here leaves a zeroed row, and
// verdictsof() then throws for that size.
constexpr std::array<SizeVerdicts, tilecounts.size()> verdicts{{
    {8, 180, {15, 30, 50, 70},
     {{{superb, finished3, cheer}, {verygood, finished3, cheer}, {sogood, finished, cheer},
       {notbad, finished, calm}, {keepon3, finishedlate, calm}}}},
    {15, 240, {30, 60, 90, 120},
     {{{superb, finished, cheer}, {verygood, finished, cheer}, {sogood, finished, cheer},
       {notbad, finished, calm}, {keepon, finishedlate, calm}}}},
    {24, 360, {60, 120, 180, 240},
     {{{superb, finished, cheer}, {verygood, finished, cheer}, {sogood, finished, cheer},
       {notbad, finished, calm}, {keepon, finishedlate, calm}}}},
    {35, 540, {150, 200, 340, 400},
     {{{superb6, finished, cheer}, {verygood, finished, cheer}, {sogood, finished, cheer},
       {notbad, finished, calm}, {keepon, finishedlate, calm}}}},
    {48, 900, {300, 420, 570, 720},
     {{{superb, finished, cheer}, {verygood, finished, cheer}, {sogood, finished, cheer},
       {notbad, finished, calm}, {keepon, finishedlate, calm}}}},
}};

// The reference points into the constant table, so it stays valid for the whole run. A tile count
// without a row throws.
const SizeVerdicts& verdictsof(int tiles)
{
    for (const SizeVerdicts& size : verdicts)
        if (size.tiles == tiles) return size;
    throw std::invalid_argument("no board has " + plainnum(tiles) + " tiles");
}

// 1 to 5: the first tier whose bound the time does not pass.
int tierof(const SizeVerdicts& size, long long elapsedsec)
{
    // Bounds are inclusive: with 8 tiles, 15 seconds is still tier 1, 16 is tier 2 and 71 passes
    // all four bounds into tier 5.
    for (int tier = 0; tier < tiersbounded; ++tier)
        if (elapsedsec <= size.bounds[static_cast<std::size_t>(tier)]) return tier + 1;
    return tiersbounded + 1;
}

// " 12", or " 1 分 15" once the game took a minute or more.
std::string timetext(long long elapsedsec)
{
    const long long minutes = floordiv(elapsedsec, secondsperminute);
    const long long seconds = remainderof(elapsedsec, secondsperminute);
    // Exactly 60 seconds already takes the longer form, as 1 minute and 0 seconds.
    if (minutes == 0) return spacednum(seconds);
    return spacednum(minutes) + " 分" + spacednum(seconds);
}

} // namespace

int basetime(int tiles) { return verdictsof(tiles).basetime; }

std::int16_t scorefor(int tiles, long long elapsedsec, long long movecount)
{
    // 8 tiles in 50 seconds with 120 moves score 10 × (180 - 50) - 120 = 1180. A time past the
    // base time can turn the score negative. The sum is worked out in long long and narrowed to 16
    // bits only at the end.
    return saturate16(pointspersecond * (basetime(tiles) - elapsedsec) - movecount);
}

Verdict verdictfor(int tiles, long long elapsedsec, long long movecount)
{
    const SizeVerdicts& size = verdictsof(tiles);
    const int tier = tierof(size, elapsedsec);
    // Tiers count from 1, the array from 0.
    const Tier& words = size.tiers[static_cast<std::size_t>(tier - 1)];
    const std::int16_t score = scorefor(tiles, elapsedsec, movecount);
    std::string text = words.prefix + timetext(elapsedsec) + words.suffix + spacednum(score) + "分";
    return {score, tier, std::move(text), words.style};
}

Verdict finishgame(GameState& state, int tiles)
{
    // The verdict must be taken before the reset below, because the move count is part of the
    // score.
    Verdict verdict = verdictfor(tiles, state.elapsedsec, state.movecount);
    // The next press of the start button now deals a new board. The elapsed seconds are left
    // standing here; pressstart() sets them to zero.
    state.redeal = true;
    state.movecount = 0;
    return verdict;
}

} // namespace tessaro
