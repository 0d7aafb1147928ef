// A game killed in the middle of saving scores never leaves a half table:
// the saving game is another copy of this program, killed at random.
#include "scores/store.h"
#include "tests/scores/killedsaves.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/othercopy.h"
#include "tests/support/tablebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::exitonmessage;

// Saves rising scores from the second argument on into the folder the first
// names, until it is killed. Each one beats the whole table, so the table
// always holds a run of scores counting down.
int saveforever(const std::vector<std::string>& args)
{
    testing::FakeDialogs dialogs;  // every name box is cancelled
    const ScoreServices services{testing::copyargpath(args.at(0)), dialogs, testing::saveday};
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
    std::vector<std::string> rows;
    for (int score = top; score >= 1 && rows.size() < tablerows; --score)
        rows.push_back(testing::recordof("", static_cast<std::int16_t>(score), testing::savedate));
    return testing::tableof(rows);
}

TEST(SaveScoreKilled, EverySurvivingTableIsWhole)
{
    testing::TempDir dir;
    const fs::path table = dir / "userscore3";
    testing::Kills kills;
    std::int16_t top = 0;
    for (int round = 0; round < testing::Kills::rounds; ++round) {
        testing::OtherCopy saver("saveforever", {testing::copyarg(dir.path()), std::to_string(top + 1)});
        ASSERT_TRUE(saver.started());
        kills.wait();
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
    testing::expectnextsavecleansup(dir.path(), static_cast<std::int16_t>(top + 1));
    EXPECT_EQ(*readfile(table), tablewithtop(static_cast<std::int16_t>(top + 1)));
}

} // namespace
} // namespace tessaro
