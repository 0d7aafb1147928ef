// A game killed in the middle of saving scores never leaves a half table:
// the saving game is another copy of this program, killed at random.
#include "runtime/text.h"
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/othercopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr int rounds = 150;
constexpr int longestwaitmicros = 4000;
constexpr int exitonmessage = 3;

// Saves rising scores from the second argument on into the folder the first
// names, until it is killed. Each one beats the whole table, so the table
// always holds a run of scores counting down.
int saveforever(const std::vector<std::string>& args)
{
    testing::FakeDialogs dialogs;  // every name box is cancelled
    testing::FixedClock clock({2024, 3, 5});
    const ScoreServices services{testing::copyargpath(args.at(0)), dialogs, clock};
    for (auto score = static_cast<std::int16_t>(std::stoi(args.at(1))); score < INT16_MAX; ++score) {
        savescore(score, 8, services);
        if (!dialogs.messages.empty()) return exitonmessage;
    }
    return 0;
}
[[maybe_unused]] const bool savesforever = testing::addcopyjob("saveforever", &saveforever);

// The table after saving 1, 2, …, top into an empty folder.
std::string tablewithtop(std::int16_t top)
{
    std::vector<ScoreRecord> rows;
    for (int score = top; score >= 1 && rows.size() < tablerows; --score)
        rows.push_back({fixed10(""), static_cast<std::int16_t>(score), "2024/03/05"});
    return encodetable(rows);
}

TEST(SaveScoreKilled, EverySurvivingTableIsWhole)
{
    testing::TempDir dir;
    const fs::path table = dir / "userscore3";
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> wait(0, longestwaitmicros);
    std::int16_t top = 0;
    for (int round = 0; round < rounds; ++round) {
        testing::OtherCopy saver("saveforever", {testing::copyarg(dir.path()), std::to_string(top + 1)});
        ASSERT_TRUE(saver.started());
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ASSERT_TRUE(saver.kill()) << "the saving process stopped by itself";

        const auto stored = readfile(table);
        if (!stored) {
            // Killed before the first table was complete: then there is none.
            ASSERT_EQ(top, 0) << "round " << round;
            continue;
        }
        ASSERT_EQ(stored->size(), tablebytes) << "round " << round;
        const std::int16_t now = decodetable(*stored)[0].score;
        ASSERT_GE(now, top) << "round " << round;
        ASSERT_EQ(*stored, tablewithtop(now)) << "round " << round;
        top = now;
    }
    // Whatever the kills left beside the table, the next save cleans it up.
    testing::FakeDialogs dialogs;
    testing::FixedClock clock({2024, 3, 5});
    savescore(static_cast<std::int16_t>(top + 1), 8, {dir.path(), dialogs, clock});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(*readfile(table), tablewithtop(static_cast<std::int16_t>(top + 1)));
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = utf8path(entry.path().filename());
        EXPECT_TRUE(name == "userscore3" || name == lockname) << name << " left beside the table";
    }
}

} // namespace
} // namespace tessaro
