// What the tests of saving copies of the game that are killed midway share:
// the copies' exit status, the rhythm of the kills, and the save afterwards
// that must find the folder clean.
#pragma once

#include "runtime/files.h"
#include "scores/store.h"
#include "tests/support/fakedialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace tessaro::testing {

// The exit status of a saving copy whose save showed a message: it failed.
inline constexpr int exitonmessage = 3;

// The day every copy saves on, and that day as the records hold it.
inline const FixedClock saveday{{2024, 3, 5}};
inline constexpr const char* savedate = "2024/03/05";

// How many times the copies are killed, at random moments that are the same
// on every run, each at most a few milliseconds into their saves.
class Kills {
public:
    static constexpr int rounds = 150;

    // Lets the copies run for the next moment before a kill.
    void wait() { std::this_thread::sleep_for(std::chrono::microseconds(moment_(random_))); }
    // A random choice among `count`, 0 to count − 1.
    int choose(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

private:
    static constexpr int longestwaitmicros = 4000;
    std::mt19937 random_{20240305};
    std::uniform_int_distribution<int> moment_{0, longestwaitmicros};
};

// Whatever the kills left beside the 3×3 table, the next save goes through
// and cleans it up: the table and the lock are all the folder then holds.
inline void expectnextsavecleansup(const std::filesystem::path& folder, std::int16_t score)
{
    FakeDialogs dialogs;
    savescore(score, 8, {folder, dialogs, saveday});
    EXPECT_TRUE(dialogs.messages.empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = utf8path(entry.path().filename());
        EXPECT_TRUE(name == "userscore3" || name == lockname) << name << " left beside the table";
    }
}

} // namespace tessaro::testing
