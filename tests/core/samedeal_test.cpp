// The same seed deals the same board on every build: 64-bit Linux, 32-bit Windows.
#include "core/deal.h"
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace tessaro {
namespace {

// The values below were drawn on 64-bit Linux. A build whose generator,
// integer widths or float arithmetic differ (a 32-bit target, another
// standard library) fails here instead of dealing different boards.

TEST(SameEverywhere, StandardEngineSequence)
{
    // The C++ standard fixes this value: the 10000th output of a default-seeded mt19937.
    std::mt19937 engine;
    engine.discard(9999);
    EXPECT_EQ(engine(), 4123659995U);
}

struct MixRow {
    std::uint64_t value;
    std::uint64_t mixed;
};

TEST(SameEverywhere, SeedMixingUsesAll64Bits)
{
    const MixRow rows[] = {
        {0ULL, 0xE220A8397B1DCDAFULL},
        {1ULL, 0x910A2DEC89025CC1ULL},
        {0xFFFFFFFFFFFFFFFFULL, 0xE4D971771B652C20ULL},
    };
    for (const MixRow& row : rows) EXPECT_EQ(mixbits(row.value), row.mixed) << row.value;
}

struct DrawRow {
    std::uint64_t seed;
    std::array<float, 6> first;
};

TEST(SameEverywhere, FirstDrawsOfAFixedSeed)
{
    // Hexadecimal literals: the exact floats, with no decimal rounding in between.
    const DrawRow rows[] = {
        {0ULL, {0x1.385a1cp-1F, 0x1.8f717ep-1F, 0x1.e6fef4p-1F, 0x1.fa94fp-3F, 0x1.31bd96p-1F, 0x1.a5aep-7F}},
        {1ULL, {0x1.fa1e6cp-2F, 0x1.12819ep-1F, 0x1.f9595p-2F, 0x1.dff89p-2F, 0x1.b89f2p-4F, 0x1.fce968p-1F}},
        {2026ULL, {0x1.bf194p-6F, 0x1.83ebbep-1F, 0x1.8f2eb8p-1F, 0x1.72188ap-1F, 0x1.8e228p-7F, 0x1.e168p-3F}},
        {0xFFFFFFFFFFFFFFFFULL,
         {0x1.87e578p-1F, 0x1.dc3112p-1F, 0x1.2eb4ap-1F, 0x1.26f7fp-4F, 0x1.a1f1bp-3F, 0x1.705f94p-2F}},
    };
    for (const DrawRow& row : rows) {
        SeededRandom random(row.seed);
        for (std::size_t i = 0; i < row.first.size(); ++i)
            EXPECT_EQ(random.next(), row.first[i]) << "seed " << row.seed << ", draw " << i + 1;
    }
}

struct DealRow {
    std::uint64_t seed;
    int tiles;
    const char* dealstr;
};

TEST(SameEverywhere, DealOfAFixedSeedForEverySize)
{
    const DealRow rows[] = {
        {1, 8, "0103050207040806"},
        {1, 15, "090614080711021012010503131504"},
        {1, 24, "230314220824160901171015072013180502110419211206"},
        {1, 35, "1519012326351422050334021333212016312527240409281217062907101832301108"},
        {1, 48, "290625282410200107223638273541144531263423421546434432031802120440371639114709483013193317210508"},
        {2026, 8, "0507010408030602"},
        {2026, 15, "050701020308121406130410111509"},
        {2026, 24, "051916182107061211030217082423142001221004091315"},
        {2026, 35, "1704162109223406140523030819273220251813123101263507240215281110293330"},
        {2026, 48, "333026380319071722253234421236063944112927454121153118373546100809231614010524040248434713402820"},
    };
    for (const DealRow& row : rows) {
        SeededRandom random(row.seed);
        GameState state;
        shuffle(state, row.tiles, random);
        EXPECT_EQ(state.dealstr, row.dealstr) << "seed " << row.seed << ", " << row.tiles << " tiles";
    }
}

} // namespace
} // namespace tessaro
