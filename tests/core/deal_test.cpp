// The deal: only even arrangements, rebuilt from scratch at every attempt.
#include "core/deal.h"
#include "core/sizes.h"
#include "tests/support/scriptedrandom.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

namespace tessaro {
namespace {

using testing::ScriptedRandom;

// Parity by counting inversions: a different method from the deal's own.
bool iseven(const std::vector<std::string>& cells)
{
    int inversions = 0;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < cells.size(); ++j)
            if (std::stoi(cells[i]) > std::stoi(cells[j])) ++inversions;
    return inversions % 2 == 0;
}

TEST(Shuffle, OddAttemptIsThrownAwayAndTheNextStartsFromOrder)
{
    ScriptedRandom random;
    // First attempt: swap cells 1 and 2 only, one transposition, odd.
    random.pick(8, {2, 2, 3, 4, 5, 6, 7, 8});
    // Second: 1↔2 then 2↔3, a three-cycle, even. Had it started from the
    // rejected arrangement it would read 1 3 2 … instead.
    random.pick(8, {2, 3, 3, 4, 5, 6, 7, 8});
    GameState state;
    shuffle(state, 8, random);
    EXPECT_EQ(state.dealstr, "0203010405060708");
    EXPECT_EQ(state.tilecount, 8);
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(random.left(), 0U);
}

TEST(Shuffle, SolvedArrangementIsDealt)
{
    ScriptedRandom random;
    random.identity(15);
    GameState state;
    shuffle(state, 15, random);
    EXPECT_EQ(state.dealstr, "010203040506070809101112131415");
    EXPECT_EQ(random.reseeds, 1);
}

TEST(Shuffle, DrawsFromTheWholeRangeAtEveryStep)
{
    // Steps 7 and 8 reach back to positions 1 and 2: cells 1↔7 and 2↔8 make
    // two transpositions, even.
    ScriptedRandom random;
    random.pick(8, {1, 2, 3, 4, 5, 6, 1, 2});
    GameState state;
    shuffle(state, 8, random);
    EXPECT_EQ(state.dealstr, "0708030405060102");
}

TEST(Shuffle, ADrawJustBelowOnePicksTheLastPosition)
{
    // Step 1 takes r = N from the highest draw there is; step N swaps back.
    std::vector<float> draws{unitfloat(0xFFFFFFFFU)};
    for (int i = 2; i < 48; ++i) draws.push_back((static_cast<float>(i) - 0.5F) / 48.0F);
    draws.push_back(0.5F / 48.0F);
    ScriptedRandom random(draws);
    GameState state;
    shuffle(state, 48, random);
    ASSERT_EQ(state.dealstr.size(), 96U);
    EXPECT_EQ(state.dealstr.substr(0, 4), "0102");
    EXPECT_EQ(state.dealstr.substr(92), "4748");
    EXPECT_EQ(random.reseeds, 1);
}

TEST(Shuffle, ProductIsTakenInDoublePrecision)
{
    // 24 × 0x1.d55554p-2 is 10.99999952…: position 11. Rounded to single
    // precision first, the product would become 11.0 and pick position 12.
    // Step 2 swaps cells 2 and 3, so that either way the deal is even.
    std::vector<float> draws{0x1.d55554p-2F};
    ScriptedRandom random(draws);
    random.pick(24, {3});
    std::vector<int> rest;
    for (int i = 3; i <= 24; ++i) rest.push_back(i);
    random.pick(24, rest);
    GameState state;
    shuffle(state, 24, random);
    EXPECT_EQ(state.dealstr, "110302040506070809100112131415161718192021222324");
    EXPECT_EQ(random.reseeds, 1);
}

TEST(Shuffle, ADrawBelowZeroPicksTheFirstPosition)
{
    // A faulty source: step 1 draws below 0 and must leave cell 1 as it is,
    // never reach a position 0 before the board (a tile "0") or beyond.
    const float faulty[] = {-1e-7F, -0.5F, -1.0F, -1e30F, std::numeric_limits<float>::quiet_NaN()};
    for (const float draw : faulty) {
        ScriptedRandom random(std::vector<float>{draw});
        std::vector<int> rest;
        for (int i = 2; i <= 8; ++i) rest.push_back(i);
        random.pick(8, rest);
        GameState state;
        ASSERT_NO_THROW(shuffle(state, 8, random)) << draw;
        EXPECT_EQ(state.dealstr, "0102030405060708") << draw;
        EXPECT_EQ(random.reseeds, 1) << draw;
    }
}

TEST(Shuffle, DealStringLengthAndLayoutForEverySize)
{
    ClockRandom random;
    for (const int tiles : tilecounts) {
        GameState state;
        shuffle(state, tiles, random);
        ASSERT_EQ(state.dealstr.size(), 2U * static_cast<std::size_t>(tiles)) << tiles;
        const auto cells = layout(state.dealstr, tiles);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(tiles) + 1);
        EXPECT_EQ(cells.back(), "");
        std::set<int> seen;
        for (int i = 0; i < tiles; ++i) {
            const std::string& text = cells[static_cast<std::size_t>(i)];
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text.front(), '0') << text;
            seen.insert(std::stoi(text));
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(tiles));
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), tiles);
        EXPECT_TRUE(iseven(cells)) << state.dealstr;
    }
}

TEST(Layout, TwoDigitsBecomePlainNumbers)
{
    const auto cells = layout("0301020405080607", 8);
    const std::vector<std::string> expected{"3", "1", "2", "4", "5", "8", "6", "7", ""};
    EXPECT_EQ(cells, expected);
}

TEST(Shuffle, RealDrawsAreEvenAndReachEveryCell)
{
    ClockRandom random;
    constexpr int deals = 20000;
    std::array<std::array<int, 8>, 8> landed{};
    std::set<std::string> distinct;
    for (int k = 0; k < deals; ++k) {
        GameState state;
        shuffle(state, 8, random);
        const auto cells = layout(state.dealstr, 8);
        ASSERT_TRUE(iseven(cells)) << state.dealstr;
        distinct.insert(state.dealstr);
        for (std::size_t cell = 0; cell < 8; ++cell)
            ++landed[static_cast<std::size_t>(std::stoi(cells[cell]) - 1)][cell];
    }
    // Each tile lands in each cell about one time in eight.
    for (const auto& tile : landed)
        for (const int count : tile) {
            EXPECT_GT(count, deals / 8 / 2);
            EXPECT_LT(count, deals / 8 * 2);
        }
    // 20000 draws over 20160 even arrangements: a fixed or looping generator
    // would show far fewer.
    EXPECT_GT(distinct.size(), 10000U);
}

} // namespace
} // namespace tessaro
