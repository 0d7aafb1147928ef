// How long the deal takes for each board size.
#include "core/deal.h"
#include "core/sizes.h"

#include <benchmark/benchmark.h>

namespace {

void dealboard(benchmark::State& run)
{
    tessaro::GameState state;
    tessaro::ClockRandom random;
    const int tiles = static_cast<int>(run.range(0));
    for (auto _ : run) {
        tessaro::shuffle(state, tiles, random);
        benchmark::DoNotOptimize(state.dealstr);
    }
}

} // namespace

BENCHMARK(dealboard)->Arg(8)->Arg(15)->Arg(24)->Arg(35)->Arg(48);

BENCHMARK_MAIN();
