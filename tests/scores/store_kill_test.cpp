// A game killed in the middle of saving scores never leaves a half table.
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;

constexpr int rounds = 150;
constexpr int longestwaitmicros = 4000;
constexpr int exitonmessage = 3;

// Saves rising scores from `from` on until it is killed. Each one beats the
// whole table, so the table always holds a run of scores counting down.
[[noreturn]] void saveforever(const fs::path& folder, std::int16_t from)
{
    testing::FakeDialogs dialogs;  // every name box is cancelled
    testing::FixedClock clock({2024, 3, 5});
    const ScoreServices services{folder, dialogs, clock};
    for (std::int16_t score = from; score < INT16_MAX; ++score) {
        savescore(score, 8, services);
        if (!dialogs.messages.empty()) ::_exit(exitonmessage);
    }
    ::_exit(0);
}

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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveforever(dir.path(), static_cast<std::int16_t>(top + 1));
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

        const auto stored = readfile(table);
        if (!stored) {
            // Killed before the first table was complete: then there is none.
            ASSERT_EQ(top, 0) << "round " << round;
            continue;
        }
        ASSERT_EQ(stored->size(), tablebytes) << "round " << round;
        const std::int16_t now = decodetable(*stored)[0].pscore;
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
