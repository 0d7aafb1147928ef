// Two copies of the game saving into one folder at once, as real processes
// (this program started again): one with its name box open, two writers
// racing and being killed.
#include "scores/store.h"
#include "tests/scores/killedsaves.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/othercopy.h"
#include "tests/support/tablebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing::exitonmessage;
using testing::tableof;
constexpr int noanswer = 98;
constexpr auto patience = 10s;  // for any one step of the other copy

std::string row(const char* name, std::int16_t score) { return testing::recordof(name, score, testing::savedate); }

// A name box that puts up a sign that it is open, then stays open until the
// answer sign appears.
class HeldOpenBox final : public Dialogs {
public:
    explicit HeldOpenBox(fs::path signs) : signs_(std::move(signs)) {}
    void message(std::string_view, std::string_view, BoxStyle) override { ++messages; }
    std::string input(std::string_view, std::string_view, std::string_view) override
    {
        testing::putsign(signs_ / "opened");
        if (!testing::awaitsign(signs_ / "answer", 30s)) std::_Exit(noanswer);
        return "Alice";
    }
    int messages = 0;

private:
    fs::path signs_;
};

// Copy A: wins 700 on the 3×3 board with its name box held open.
int savealice(const std::vector<std::string>& args)
{
    HeldOpenBox box(testing::copyargpath(args.at(1)));
    savescore(700, 8, {testing::copyargpath(args.at(0)), box, testing::saveday});
    return box.messages == 0 ? 0 : exitonmessage;
}

// Copy B: wins 900 on the 3×3 board and types Bob at once.
int savebob(const std::vector<std::string>& args)
{
    testing::FakeDialogs dialogs;
    dialogs.answers = {"Bob"};
    savescore(900, 8, {testing::copyargpath(args.at(0)), dialogs, testing::saveday});
    return dialogs.messages.empty() ? 0 : exitonmessage;
}

// Saves 1, 2, …, count on a board of so many tiles, each name box cancelled.
int saverun(const std::vector<std::string>& args)
{
    testing::FakeDialogs dialogs;
    const int tiles = std::stoi(args.at(1));
    for (std::int16_t score = 1, count = static_cast<std::int16_t>(std::stoi(args.at(2))); score <= count; ++score) {
        savescore(score, tiles, {testing::copyargpath(args.at(0)), dialogs, testing::saveday});
        if (!dialogs.messages.empty()) return exitonmessage;
    }
    return 0;
}

// Saves rising scores of one parity (the second argument) from the third on,
// and appends each score whose save was reported done to the file the fourth
// names, one line each, until it is killed.
int writer(const std::vector<std::string>& args)
{
    testing::FakeDialogs dialogs;  // every name box is cancelled
    const fs::path folder = testing::copyargpath(args.at(0));
    const int parity = std::stoi(args.at(1));
    const int from = std::stoi(args.at(2));
    std::ofstream report(testing::copyargpath(args.at(3)), std::ios::binary | std::ios::app);
    for (int score = from + ((from % 2) != parity ? 1 : 0); score < INT16_MAX; score += 2) {
        savescore(static_cast<std::int16_t>(score), 8, {folder, dialogs, testing::saveday});
        if (!dialogs.messages.empty()) return exitonmessage;
        if (!(report << score << '\n' << std::flush)) return 99;
    }
    return 0;
}

// Holds the folder's lock, as a copy of the game in the middle of its save,
// until it is killed; a sign says it has it.
int holdlock(const std::vector<std::string>& args)
{
    const fs::path folder = testing::copyargpath(args.at(0));
    const std::optional<FileLock> held = trylockfile(folder / lockname);
    if (!held) return exitonmessage;
    testing::putsign(testing::copyargpath(args.at(1)) / "locked");
    for (;;) std::this_thread::sleep_for(1s);
}

[[maybe_unused]] const bool registered =
    testing::addcopyjob("savealice", &savealice) && testing::addcopyjob("savebob", &savebob) &&
    testing::addcopyjob("saverun", &saverun) && testing::addcopyjob("writer", &writer) &&
    testing::addcopyjob("holdlock", &holdlock);

// Copy A wins and its name box stays open; copy B wins meanwhile and saves
// Bob to the end; then A's player types Alice. Bob is still there, and B
// did not wait for A's box.
TEST(TwoCopies, NameBoxHeldOpenInOneLosesNothingOfTheOther)
{
    for (const bool firsttable : {false, true}) {
        SCOPED_TRACE(firsttable ? "first table" : "update");
        testing::TempDir dir;
        testing::TempDir signs;
        if (!firsttable) testing::putbytes(dir / "userscore3", tableof({row("Ann", 500)}));
        testing::OtherCopy a("savealice", {testing::copyarg(dir.path()), testing::copyarg(signs.path())});
        ASSERT_TRUE(a.started());
        ASSERT_TRUE(testing::awaitsign(signs / "opened", patience)) << "copy A never showed its name box";
        testing::OtherCopy b("savebob", {testing::copyarg(dir.path())});
        ASSERT_TRUE(b.started());
        const int bstatus = b.awaitexit(patience);
        testing::putsign(signs / "answer");
        EXPECT_EQ(bstatus, 0) << "copy B could not save while A's name box was open";
        EXPECT_EQ(a.awaitexit(patience), 0) << "copy A did not save";
        const std::vector<std::string> expected =
            firsttable ? std::vector{row("Bob", 900), row("Alice", 700)}
                       : std::vector{row("Bob", 900), row("Alice", 700), row("Ann", 500)};
        EXPECT_EQ(testing::getbytes(dir / "userscore3"), tableof(expected));
    }
}

// Another copy holds the lock, and its file is removed, replaced or renamed
// meanwhile (by the player, a cleaning tool, a sync program): a save still
// waits for that copy, and gives up in the end, rather than making a lock
// file of its own and writing at the same time. On Windows the held lock
// file cannot be removed or renamed at all.
TEST(TwoCopies, ALockStaysALockWhateverBecomesOfItsFile)
{
    struct Case {
        const char* what;
        void (*change)(const fs::path& lock, std::error_code& failed);
    };
    const Case cases[] = {
        {"removed", [](const fs::path& lock, std::error_code& failed) { fs::remove(lock, failed); }},
        {"renamed",
         [](const fs::path& lock, std::error_code& failed) {
             fs::path old = lock;
             fs::rename(lock, old += ".old", failed);
         }},
        {"replaced",
         [](const fs::path& lock, std::error_code& failed) {
             fs::path other = lock;
             testing::putbytes(other += ".other", "");
             fs::rename(other, lock, failed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        testing::TempDir signs;
        const std::string stored = tableof({row("Ann", 500)});
        testing::putbytes(dir / "userscore3", stored);
        testing::OtherCopy holder("holdlock", {testing::copyarg(dir.path()), testing::copyarg(signs.path())});
        ASSERT_TRUE(testing::awaitsign(signs / "locked", patience)) << "the other copy never took the lock";
        std::error_code failed;
        c.change(dir / lockname, failed);
#ifdef _WIN32
        EXPECT_TRUE(failed) << "the lock file held open was " << c.what;
#else
        ASSERT_FALSE(failed) << failed.message();
#endif
        testing::FakeDialogs dialogs;
        dialogs.answers = {"Bob"};
        savescore(900, 8, {dir.path(), dialogs, testing::saveday, {}, 300ms});
        ASSERT_EQ(dialogs.messages.size(), 1U) << "the save went in beside the other copy's";
        EXPECT_EQ(dialogs.messages[0].text.rfind("無法儲存分數:另一個執行中的遊戲正在更新高分榜。", 0), 0U)
            << dialogs.messages[0].text;
        EXPECT_EQ(testing::getbytes(dir / "userscore3"), stored);
        EXPECT_TRUE(holder.kill());
    }
}

// Two copies saving tables of different sizes never stand in each other's way.
TEST(TwoCopies, SavingOtherSizesNeverFail)
{
    constexpr std::int16_t saves = 150;
    testing::TempDir dir;
    testing::OtherCopy small("saverun", {testing::copyarg(dir.path()), "8", std::to_string(saves)});
    testing::OtherCopy large("saverun", {testing::copyarg(dir.path()), "15", std::to_string(saves)});
    EXPECT_EQ(small.awaitexit(60s), 0);
    EXPECT_EQ(large.awaitexit(60s), 0);
    EXPECT_EQ(decodetable(*readfile(dir / "userscore3"))[0].score, saves);
    EXPECT_EQ(decodetable(*readfile(dir / "userscore4"))[0].score, saves);
}

// A writing copy and the file it reports its saves in.
struct Writer {
    std::unique_ptr<testing::OtherCopy> copy;
    fs::path report;
};

void startwriter(Writer& writer, const fs::path& folder, const fs::path& report, int parity, int from)
{
    writer.report = report;
    testing::putbytes(report, "");  // killed before its first save, it reported none
    writer.copy = std::make_unique<testing::OtherCopy>(
        "writer", std::vector{testing::copyarg(folder), std::to_string(parity), std::to_string(from),
                              testing::copyarg(report)});
}

// Every score the writer reported before it died; a line the kill cut short
// was not reported.
void collect(Writer& writer, std::set<int>& reported)
{
    std::istringstream lines(testing::getbytes(writer.report));
    for (std::string line; std::getline(lines, line) && !lines.eof();) reported.insert(std::stoi(line));
    writer.copy.reset();
}

TEST(TwoCopies, KilledWritersLeaveWholeTablesWithEveryReportedRow)
{
    constexpr int rounds = testing::Kills::rounds;
    testing::TempDir dir;
    testing::TempDir reports;
    const fs::path table = dir / "userscore3";
    testing::Kills kills;
    std::set<int> reported;
    Writer writers[2];
    int top = 0;  // the highest score the table has held
    for (int round = 0; round <= rounds; ++round) {
        // A new writer goes on above every score that may have landed, so
        // that no two saves have the same score.
        const int from = std::max(top, reported.empty() ? 0 : *reported.rbegin()) + 1;
        for (int parity = 0; parity < 2; ++parity)
            if (!writers[parity].copy) {
                const auto report = reports / (std::to_string(round) + "-" + std::to_string(parity));
                startwriter(writers[parity], dir.path(), report, parity, from);
                ASSERT_TRUE(writers[parity].copy->started());
            }
        kills.wait();
        // One of them, now and then both; at the end both.
        const int which = round == rounds ? 2 : kills.choose(3);
        for (int parity = 0; parity < 2; ++parity) {
            if (which != 2 && which != parity) continue;
            ASSERT_TRUE(writers[parity].copy->kill())
                << "a writer stopped by itself, status " << writers[parity].copy->awaitexit(0ms);
            collect(writers[parity], reported);
        }

        const auto stored = readfile(table);
        if (!stored) {
            ASSERT_TRUE(reported.empty()) << "round " << round << ": the table is gone";
            continue;
        }
        ASSERT_EQ(stored->size(), tablebytes) << "round " << round;
        const std::vector<ScoreRecord> rows = decodetable(*stored);
        top = std::max(top, static_cast<int>(rows[0].score));
        for (std::size_t at = 1; at < rows.size(); ++at)
            ASSERT_TRUE(rows[at].score < rows[at - 1].score || rows[at].score == 0)
                << "round " << round << ": row " << at + 1 << " holds " << rows[at].score << " under "
                << rows[at - 1].score;
        // The ten best saves that landed; every reported one among them.
        for (const int score : reported) {
            if (score <= rows.back().score) continue;
            ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [score](const auto& r) { return r.score == score; }))
                << "round " << round << ": the reported save of " << score << " is not in the table";
        }
    }
    EXPECT_GT(reported.size(), 20U) << "too few saves to show anything";

    testing::expectnextsavecleansup(dir.path(), INT16_MAX);
    EXPECT_EQ(decodetable(*readfile(table))[0].score, INT16_MAX);
}

} // namespace
} // namespace tessaro
