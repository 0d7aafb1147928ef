// Scores and verdicts of finished games, and what finishing does to the game.
#include "core/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {

// The box style follows the tier alone: the rows of tiers 1 to 3 expect this one, tiers 4 and 5
// expect calm.
constexpr BoxStyle cheer = BoxStyle::Exclamation;
constexpr BoxStyle calm = BoxStyle::Information;

// One finished game and the whole verdict it must get. The first three fields are the input to
// verdictfor, the other four the expected result.
struct VerdictCase {
    int tiles;
    long long seconds;
    // Held at 25 in the rows that test the time bounds, so one second more changes the score by
    // exactly 10 and any tier change comes from the time.
    long long moves;
    // 1 is the fastest and 5 the slowest. The bounds differ by size and are not evenly spaced: 15,
    // 30, 50 and 70 seconds for 8 tiles, but 150, 200, 340 and 400 for 35.
    int tier;
    // Every row fits a base for the size, less 10 per second and 1 per move, held at -32768 from
    // below. The bases are 1800, 2400, 3600, 5400 and 9000 for 8, 15, 24, 35 and 48 tiles. So 8
    // tiles in 15 seconds with 25 moves give 1800 - 150 - 25 = 1625. With 3456 seconds and 9 moves
    // the sum is -32769, which would wrap to 32767 if it were merely cut to 16 bits.
    std::int16_t score;
    BoxStyle style;
    // Compared exactly, so uneven spacing and punctuation count: 8 tiles has two spaces before 您獲得
    // in tiers 1 and 2 only, and 35 tiles has a single mark after 耶 in tier 1. A minus sign takes
    // the place of the space before a positive score. Minutes are never turned into hours, and
    // tier 5 says 才 where the others say 就.
    const char* text;
};

const std::vector<VerdictCase> verdictcases{
    // A time equal to a bound is in that tier, one second more in the next.
    {8, 15, 25, 1, 1625, cheer, " 耶!! 您太好了!棒極了喔! 花了 15 秒就完成了!!  您獲得: 1625分"},
    {8, 16, 25, 2, 1615, cheer, " 耶!! 您很棒喔! 花了 16 秒就完成了!!  您獲得: 1615分"},
    {8, 30, 25, 2, 1475, cheer, " 耶!! 您很棒喔! 花了 30 秒就完成了!!  您獲得: 1475分"},
    {8, 31, 25, 3, 1465, cheer, " 耶!! 您好棒喔! 花了 31 秒就完成了!! 您獲得: 1465分"},
    {8, 50, 25, 3, 1275, cheer, " 耶!! 您好棒喔! 花了 50 秒就完成了!! 您獲得: 1275分"},
    {8, 51, 25, 4, 1265, calm, " 耶!! 您還不錯喔! 花了 51 秒就完成了!! 您獲得: 1265分"},
    {8, 70, 25, 4, 1075, calm, " 耶!! 您還不錯喔! 花了 1 分 10 秒就完成了!! 您獲得: 1075分"},
    {8, 71, 25, 5, 1065, calm, " 啊! 您要繼續加油喔! 花了 1 分 11 秒才完成了!! 您獲得: 1065分"},
    {15, 30, 25, 1, 2075, cheer, " 耶!! 您太好了!棒極了喔! 花了 30 秒就完成了!! 您獲得: 2075分"},
    {15, 31, 25, 2, 2065, cheer, " 耶!! 您很棒喔! 花了 31 秒就完成了!! 您獲得: 2065分"},
    {15, 60, 25, 2, 1775, cheer, " 耶!! 您很棒喔! 花了 1 分 0 秒就完成了!! 您獲得: 1775分"},
    {15, 61, 25, 3, 1765, cheer, " 耶!! 您好棒喔! 花了 1 分 1 秒就完成了!! 您獲得: 1765分"},
    {15, 90, 25, 3, 1475, cheer, " 耶!! 您好棒喔! 花了 1 分 30 秒就完成了!! 您獲得: 1475分"},
    {15, 91, 25, 4, 1465, calm, " 耶!! 您還不錯喔! 花了 1 分 31 秒就完成了!! 您獲得: 1465分"},
    {15, 120, 25, 4, 1175, calm, " 耶!! 您還不錯喔! 花了 2 分 0 秒就完成了!! 您獲得: 1175分"},
    {15, 121, 25, 5, 1165, calm, " 啊!! 您要繼續加油喔! 花了 2 分 1 秒才完成了!! 您獲得: 1165分"},
    {24, 60, 25, 1, 2975, cheer, " 耶!! 您太好了!棒極了喔! 花了 1 分 0 秒就完成了!! 您獲得: 2975分"},
    {24, 61, 25, 2, 2965, cheer, " 耶!! 您很棒喔! 花了 1 分 1 秒就完成了!! 您獲得: 2965分"},
    {24, 120, 25, 2, 2375, cheer, " 耶!! 您很棒喔! 花了 2 分 0 秒就完成了!! 您獲得: 2375分"},
    {24, 121, 25, 3, 2365, cheer, " 耶!! 您好棒喔! 花了 2 分 1 秒就完成了!! 您獲得: 2365分"},
    {24, 180, 25, 3, 1775, cheer, " 耶!! 您好棒喔! 花了 3 分 0 秒就完成了!! 您獲得: 1775分"},
    {24, 181, 25, 4, 1765, calm, " 耶!! 您還不錯喔! 花了 3 分 1 秒就完成了!! 您獲得: 1765分"},
    {24, 240, 25, 4, 1175, calm, " 耶!! 您還不錯喔! 花了 4 分 0 秒就完成了!! 您獲得: 1175分"},
    {24, 241, 25, 5, 1165, calm, " 啊!! 您要繼續加油喔! 花了 4 分 1 秒才完成了!! 您獲得: 1165分"},
    {35, 150, 25, 1, 3875, cheer, " 耶! 您太好了!棒極了喔! 花了 2 分 30 秒就完成了!! 您獲得: 3875分"},
    {35, 151, 25, 2, 3865, cheer, " 耶!! 您很棒喔! 花了 2 分 31 秒就完成了!! 您獲得: 3865分"},
    {35, 200, 25, 2, 3375, cheer, " 耶!! 您很棒喔! 花了 3 分 20 秒就完成了!! 您獲得: 3375分"},
    {35, 201, 25, 3, 3365, cheer, " 耶!! 您好棒喔! 花了 3 分 21 秒就完成了!! 您獲得: 3365分"},
    {35, 340, 25, 3, 1975, cheer, " 耶!! 您好棒喔! 花了 5 分 40 秒就完成了!! 您獲得: 1975分"},
    {35, 341, 25, 4, 1965, calm, " 耶!! 您還不錯喔! 花了 5 分 41 秒就完成了!! 您獲得: 1965分"},
    {35, 400, 25, 4, 1375, calm, " 耶!! 您還不錯喔! 花了 6 分 40 秒就完成了!! 您獲得: 1375分"},
    {35, 401, 25, 5, 1365, calm, " 啊!! 您要繼續加油喔! 花了 6 分 41 秒才完成了!! 您獲得: 1365分"},
    {48, 300, 25, 1, 5975, cheer, " 耶!! 您太好了!棒極了喔! 花了 5 分 0 秒就完成了!! 您獲得: 5975分"},
    {48, 301, 25, 2, 5965, cheer, " 耶!! 您很棒喔! 花了 5 分 1 秒就完成了!! 您獲得: 5965分"},
    {48, 420, 25, 2, 4775, cheer, " 耶!! 您很棒喔! 花了 7 分 0 秒就完成了!! 您獲得: 4775分"},
    {48, 421, 25, 3, 4765, cheer, " 耶!! 您好棒喔! 花了 7 分 1 秒就完成了!! 您獲得: 4765分"},
    {48, 570, 25, 3, 3275, cheer, " 耶!! 您好棒喔! 花了 9 分 30 秒就完成了!! 您獲得: 3275分"},
    {48, 571, 25, 4, 3265, calm, " 耶!! 您還不錯喔! 花了 9 分 31 秒就完成了!! 您獲得: 3265分"},
    {48, 720, 25, 4, 1775, calm, " 耶!! 您還不錯喔! 花了 12 分 0 秒就完成了!! 您獲得: 1775分"},
    {48, 721, 25, 5, 1765, calm, " 啊!! 您要繼續加油喔! 花了 12 分 1 秒才完成了!! 您獲得: 1765分"},
    // Solved within the first second.
    {8, 0, 0, 1, 1800, cheer, " 耶!! 您太好了!棒極了喔! 花了 0 秒就完成了!!  您獲得: 1800分"},
    // No minutes below 60 seconds.
    {15, 59, 3, 2, 1807, cheer, " 耶!! 您很棒喔! 花了 59 秒就完成了!! 您獲得: 1807分"},
    {15, 60, 3, 2, 1797, cheer, " 耶!! 您很棒喔! 花了 1 分 0 秒就完成了!! 您獲得: 1797分"},
    // The same game scores and ranks differently by size.
    {8, 100, 30, 5, 770, calm, " 啊! 您要繼續加油喔! 花了 1 分 40 秒才完成了!! 您獲得: 770分"},
    {15, 100, 30, 4, 1370, calm, " 耶!! 您還不錯喔! 花了 1 分 40 秒就完成了!! 您獲得: 1370分"},
    {24, 100, 30, 2, 2570, cheer, " 耶!! 您很棒喔! 花了 1 分 40 秒就完成了!! 您獲得: 2570分"},
    {35, 100, 30, 1, 4370, cheer, " 耶! 您太好了!棒極了喔! 花了 1 分 40 秒就完成了!! 您獲得: 4370分"},
    {48, 100, 30, 1, 7970, cheer, " 耶!! 您太好了!棒極了喔! 花了 1 分 40 秒就完成了!! 您獲得: 7970分"},
    // Moves change the score, never the tier.
    {8, 12, 5000, 1, -3320, cheer, " 耶!! 您太好了!棒極了喔! 花了 12 秒就完成了!!  您獲得:-3320分"},
    // The lowest 16-bit score, and every score below it.
    {8, 3456, 8, 5, -32768, calm, " 啊! 您要繼續加油喔! 花了 57 分 36 秒才完成了!! 您獲得:-32768分"},
    {8, 3456, 9, 5, -32768, calm, " 啊! 您要繼續加油喔! 花了 57 分 36 秒才完成了!! 您獲得:-32768分"},
    {8, 3457, 0, 5, -32768, calm, " 啊! 您要繼續加油喔! 花了 57 分 37 秒才完成了!! 您獲得:-32768分"},
    {48, 1000000, 1000000, 5, -32768, calm, " 啊!! 您要繼續加油喔! 花了 16666 分 40 秒才完成了!! 您獲得:-32768分"},
};

TEST(Verdict, EverySizeAndTierBound)
{
    for (const VerdictCase& c : verdictcases) {
        // Names the row in any failure below, since all rows share the same four checks.
        SCOPED_TRACE(::testing::Message() << c.tiles << " tiles, " << c.seconds << " s, " << c.moves << " moves");
        const Verdict verdict = verdictfor(c.tiles, c.seconds, c.moves);
        // These checks do not stop the test, so one run reports every field that differs in every
        // row.
        EXPECT_EQ(verdict.tier, c.tier);
        EXPECT_EQ(verdict.score, c.score);
        EXPECT_EQ(verdict.style, c.style);
        EXPECT_EQ(verdict.text, c.text);
    }
}

// The three worked examples of the game's rules, byte for byte.
TEST(Verdict, WorkedExamples)
{
    struct Example {
        int tiles;
        long long seconds;
        long long moves;
        // The first example spells its text as UTF-8 escapes, which pins the bytes whatever
        // encoding the compiler assumes for this source.
        std::string bytes;
    };
    // The scores worked out: 1800 - 120 - 20 = 1660, 2400 - 750 - 40 = 1610 and 1800 - 2000 - 50 =
    // -250.
    const Example examples[] = {
        {8, 12, 20,
         "\x20\xE8\x80\xB6\x21\x21\x20\xE6\x82\xA8\xE5\xA4\xAA\xE5\xA5\xBD\xE4\xBA\x86\x21\xE6\xA3\x92\xE6\xA5"
         "\xB5\xE4\xBA\x86\xE5\x96\x94\x21\x20\xE8\x8A\xB1\xE4\xBA\x86"  // " 耶!! 您太好了!棒極了喔! 花了"
         "\x20\x31\x32"                                                  // " 12"
         "\x20\xE7\xA7\x92\xE5\xB0\xB1\xE5\xAE\x8C\xE6\x88\x90\xE4\xBA\x86\x21\x21\x20\x20\xE6\x82\xA8\xE7\x8D"
         "\xB2\xE5\xBE\x97\x3A"                                          // " 秒就完成了!!  您獲得:"
         "\x20\x31\x36\x36\x30\xE5\x88\x86"},                            // " 1660分"
        {15, 75, 40, " 耶!! 您好棒喔! 花了 1 分 15 秒就完成了!! 您獲得: 1610分"},
        {8, 200, 50, " 啊! 您要繼續加油喔! 花了 3 分 20 秒才完成了!! 您獲得:-250分"},
    };
    for (const Example& example : examples)
        EXPECT_EQ(verdictfor(example.tiles, example.seconds, example.moves).text, example.bytes);
}

TEST(FinishGame, GivesTheVerdictAndMarksTheNextStartAsANewDeal)
{
    GameState state;
    state.elapsedsec = 200;
    state.movecount = 50;
    // The verdict must be taken before the move count is cleared: 1800 - 2000 - 50 is -250, while
    // a count already at 0 would give -200.
    const Verdict verdict = finishgame(state, 8);
    EXPECT_EQ(verdict.text, " 啊! 您要繼續加油喔! 花了 3 分 20 秒才完成了!! 您獲得:-250分");
    EXPECT_EQ(verdict.style, calm);
    EXPECT_EQ(verdict.score, -250);
    // This flag is what tells the next start to deal anew.
    EXPECT_TRUE(state.redeal);
    EXPECT_EQ(state.movecount, 0);
    // The final time stays until the next start.
    EXPECT_EQ(state.elapsedsec, 200);
}

TEST(FinishGame, AnHourLongGameSavesTheScoreItShows)
{
    GameState state;
    // 1800 - 40000 is far below the 16-bit range; cut to 16 bits, -38200 would turn into a winning
    // 27336.
    state.elapsedsec = 4000;
    const Verdict verdict = finishgame(state, 8);
    EXPECT_EQ(verdict.score, -32768);
    // The text must carry the limited score too, not the raw sum, so that the number shown and the
    // number in the score field agree.
    EXPECT_NE(verdict.text.find("您獲得:-32768分"), std::string::npos);
}

} // namespace
} // namespace tessaro
