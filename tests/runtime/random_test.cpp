// The deal's random source: its values stay in [0, 1) and every reseed draws afresh.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace tessaro {
namespace {

TEST(UnitFloat, NeverReachesOne)
{
    EXPECT_EQ(unitfloat(0U), 0.0F);
    EXPECT_LT(unitfloat(0xFFFFFFFFU), 1.0F);
    EXPECT_EQ(unitfloat(0xFFFFFFFFU), 1.0F - 1.0F / 16777216.0F);
    EXPECT_EQ(unitfloat(0x80000000U), 0.5F);
}

TEST(SeededRandom, SameSeedSameValues)
{
    SeededRandom first(42);
    SeededRandom second(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(first.next(), second.next());
}

TEST(SeededRandom, KnownFirstValuesOnEveryPlatform)
{
    // Drawn once on 64-bit Linux and fixed here, so that every build (the
    // 32-bit Windows one included) must draw the very same deal from the
    // same seed. Each value is a whole number of 2^-24 steps.
    SeededRandom random(2026);
    const std::uint32_t steps[] = {457829, 12711391, 13080412, 12127301};
    for (const std::uint32_t step : steps)
        EXPECT_EQ(random.next(), static_cast<float>(step) / 16777216.0F) << step;
    // Seeding again starts the same sequence over.
    random.seed(2026);
    EXPECT_EQ(random.next(), 457829.0F / 16777216.0F);
}

TEST(ClockRandom, FreshValuesWhenTheClockStandsStill)
{
    ClockRandom random([] { return std::uint64_t{1234}; });
    std::set<float> firsts;
    for (int i = 0; i < 50; ++i) {
        random.reseed();
        firsts.insert(random.next());
    }
    EXPECT_EQ(firsts.size(), 50U);
}

TEST(ClockRandom, EveryReseedReadsTheClock)
{
    // Two generators alike in everything but the clock they read: their
    // draws must differ after every reseed, or each run of the game would
    // deal the same boards in the same order.
    std::uint64_t early = 1'700'000'000'000'000'000ULL;
    std::uint64_t late = early + 1'000'000'000ULL;
    ClockRandom first([&early] { return early; });
    ClockRandom second([&late] { return late; });
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::vector<float> a, b;
        for (int i = 0; i < 8; ++i) {
            a.push_back(first.next());
            b.push_back(second.next());
        }
        EXPECT_NE(a, b) << "attempt " << attempt;
        // Both clocks move on by the same second; only a generator that
        // reads them at the reseed still tells the two apart.
        early += 1'000'000'000ULL;
        late += 1'000'000'000ULL;
        first.reseed();
        second.reseed();
    }
}

TEST(ClockRandom, ValuesStayInUnitRange)
{
    ClockRandom random;
    double sum = 0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.next();
        ASSERT_GE(value, 0.0F);
        ASSERT_LT(value, 1.0F);
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

} // namespace
} // namespace tessaro
