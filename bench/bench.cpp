// How long the deal takes for each board size, and a high-score update.
#include "core/deal.h"
#include "core/sizes.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "scores/store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// A player who takes the offered name at once; the file work runs here.
class QuickPlayer final : public tessaro::SaveHost {
public:
    std::string askname(std::string_view, std::string_view, std::string_view preset) override
    {
        return std::string(preset);
    }
    void tellfailed(std::string_view, std::string_view) override {}
    void runwork(const tessaro::SaveWork& work, std::string_view, std::string_view) override
    {
        tessaro::LockWait wait;
        work(wait);
    }
};

// A full table of ten rows, 900 down to 0.
std::string fulltable()
{
    std::vector<tessaro::ScoreRecord> rows;
    for (int row = 0; row < 10; ++row)
        rows.push_back({tessaro::fixed10("王小明"), static_cast<std::int16_t>(900 - 100 * row), "2024/03/05"});
    return tessaro::encodetable(rows);
}

// The whole update after a win that enters the table: read it, ask the
// name, write and read back temp.txt, and replace the table on the disk.
// The file work runs off the windows' thread, which paints meanwhile; on a
// local disk a save should still be over within a frame (16 ms).
void savescoreupdate(benchmark::State& run)
{
    const auto folder = std::filesystem::temp_directory_path() / "tessaro-bench";
    std::filesystem::create_directories(folder);
    const auto table = tessaro::scorefile(folder, 8);
    const std::string stored = fulltable();
    QuickPlayer player;
    tessaro::SystemClock clock;
    const tessaro::ScoreServices services{folder, player, clock};
    for (auto _ : run) {
        run.PauseTiming();
        tessaro::writefile(table, stored);
        run.ResumeTiming();
        tessaro::savescore(550, 8, services);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

BENCHMARK(dealboard)->Arg(8)->Arg(15)->Arg(24)->Arg(35)->Arg(48);
BENCHMARK(savescoreupdate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
