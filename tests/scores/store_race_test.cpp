// Two copies of the game saving into one folder at once, as real processes:
// one with its name box open, two writers racing and being killed.
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int exitonmessage = 3;
constexpr auto patience = 10s;  // for any one step of the other process
const testing::FixedClock clock{{2024, 3, 5}};

// A pipe whose ends close with it.
struct Pipe {
    Pipe()
    {
        if (::pipe(ends) != 0) throw std::runtime_error(std::strerror(errno));
    }
    ~Pipe()
    {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int in() const { return ends[0]; }
    int out() const { return ends[1]; }
    int ends[2] = {-1, -1};
};

// One byte from the pipe, or false when none comes in time.
bool awaitbyte(int fd, std::chrono::milliseconds wait)
{
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, static_cast<int>(wait.count())) == 1 && ::read(fd, &byte, 1) == 1;
}

void sendbyte(int fd)
{
    const char byte = 'x';
    if (::write(fd, &byte, 1) != 1) ::_exit(99);
}

// The child's exit status once it has ended; it is killed when it has not
// ended in time, and -1 returned.
int awaitexit(pid_t child, std::chrono::milliseconds wait)
{
    const auto giveup = std::chrono::steady_clock::now() + wait;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= giveup) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(2ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A name box that says it is open, then waits for the word to answer.
class HeldOpenBox final : public Dialogs {
public:
    HeldOpenBox(int opened, int answer) : opened_(opened), answer_(answer) {}
    void message(std::string_view, std::string_view, BoxStyle) override { ++messages; }
    std::string input(std::string_view, std::string_view, std::string_view) override
    {
        sendbyte(opened_);
        if (!awaitbyte(answer_, 30s)) ::_exit(98);
        return "Alice";
    }
    int messages = 0;

private:
    int opened_;
    int answer_;
};

template <typename Body>
pid_t spawn(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    return child;
}

std::string tableof(const std::vector<ScoreRecord>& rows) { return encodetable(rows); }
ScoreRecord row(const char* name, std::int16_t score) { return {fixed10(name), score, "2024/03/05"}; }

// Copy A wins and its name box stays open; copy B wins meanwhile and saves
// Bob to the end; then A's player types Alice. Bob is still there, and B
// did not wait for A's box.
TEST(TwoCopies, NameBoxHeldOpenInOneLosesNothingOfTheOther)
{
    for (const bool firsttable : {false, true}) {
        SCOPED_TRACE(firsttable ? "first table" : "update");
        testing::TempDir dir;
        if (!firsttable) testing::putbytes(dir / "userscore3", tableof({row("Ann", 500)}));
        Pipe opened;
        Pipe answer;
        const pid_t a = spawn([&] {
            HeldOpenBox box(opened.out(), answer.in());
            savescore(700, 8, {dir.path(), box, clock});
            ::_exit(box.messages == 0 ? 0 : exitonmessage);
        });
        ASSERT_TRUE(awaitbyte(opened.in(), patience)) << "copy A never showed its name box";
        const pid_t b = spawn([&] {
            testing::FakeDialogs dialogs;
            dialogs.answers = {"Bob"};
            savescore(900, 8, {dir.path(), dialogs, clock});
            ::_exit(dialogs.messages.empty() ? 0 : exitonmessage);
        });
        const int bstatus = awaitexit(b, patience);
        sendbyte(answer.out());
        EXPECT_EQ(bstatus, 0) << "copy B could not save while A's name box was open";
        EXPECT_EQ(awaitexit(a, patience), 0) << "copy A did not save";
        const std::vector<ScoreRecord> expected =
            firsttable ? std::vector{row("Bob", 900), row("Alice", 700)}
                       : std::vector{row("Bob", 900), row("Alice", 700), row("Ann", 500)};
        EXPECT_EQ(testing::getbytes(dir / "userscore3"), tableof(expected));
    }
}

// Two copies saving tables of different sizes never stand in each other's way.
TEST(TwoCopies, SavingOtherSizesNeverFail)
{
    constexpr int saves = 150;
    testing::TempDir dir;
    std::vector<pid_t> copies;
    for (const int tiles : {8, 15}) {
        copies.push_back(spawn([&dir, tiles] {
            testing::FakeDialogs dialogs;
            for (std::int16_t score = 1; score <= saves; ++score) {
                savescore(score, tiles, {dir.path(), dialogs, clock});
                if (!dialogs.messages.empty()) ::_exit(exitonmessage);
            }
        }));
    }
    for (const pid_t copy : copies) EXPECT_EQ(awaitexit(copy, 60s), 0);
    EXPECT_EQ(decodetable(*readfile(dir / "userscore3"))[0].pscore, saves);
    EXPECT_EQ(decodetable(*readfile(dir / "userscore4"))[0].pscore, saves);
}

// A writer saving rising scores of its own parity, and telling each score
// whose save was reported done through its pipe, until it is killed.
struct Writer {
    pid_t pid = -1;
    std::unique_ptr<Pipe> done;
};

void startwriter(Writer& writer, const fs::path& folder, int parity, int from)
{
    writer.done = std::make_unique<Pipe>();
    const int out = writer.done->out();
    writer.pid = spawn([&folder, parity, from, out] {
        testing::FakeDialogs dialogs;  // every name box is cancelled
        int score = from + ((from % 2) != parity ? 1 : 0);
        for (; score < INT16_MAX; score += 2) {
            savescore(static_cast<std::int16_t>(score), 8, {folder, dialogs, clock});
            if (!dialogs.messages.empty()) ::_exit(exitonmessage);
            const auto reported = static_cast<std::int16_t>(score);
            if (::write(out, &reported, sizeof reported) != sizeof reported) ::_exit(99);
        }
    });
}

// Every score the writer reported before it died. The other writer holds
// this pipe's writing end too (it was forked with it), so the pipe is read
// as far as it holds, not to its end.
void collect(Writer& writer, std::set<int>& reported)
{
    ::fcntl(writer.done->in(), F_SETFL, O_NONBLOCK);
    std::int16_t score = 0;
    while (::read(writer.done->in(), &score, sizeof score) == sizeof score) reported.insert(score);
    writer.done.reset();
    writer.pid = -1;
}

TEST(TwoCopies, KilledWritersLeaveWholeTablesWithEveryReportedRow)
{
    constexpr int rounds = 150;
    constexpr int longestwaitmicros = 4000;
    testing::TempDir dir;
    const fs::path table = dir / "userscore3";
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> wait(0, longestwaitmicros);
    std::set<int> reported;
    Writer writers[2];
    int top = 0;  // the highest score the table has held
    for (int round = 0; round <= rounds; ++round) {
        // A new writer goes on above every score that may have landed, so
        // that no two saves have the same score.
        const int from = std::max(top, reported.empty() ? 0 : *reported.rbegin()) + 1;
        for (int parity = 0; parity < 2; ++parity)
            if (writers[parity].pid < 0) startwriter(writers[parity], dir.path(), parity, from);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        // One of them, now and then both; at the end both.
        const int which = round == rounds ? 2 : static_cast<int>(random() % 3);
        for (int parity = 0; parity < 2; ++parity) {
            if (which != 2 && which != parity) continue;
            ::kill(writers[parity].pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(writers[parity].pid, &status, 0), writers[parity].pid);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a writer stopped by itself, status " << status;
            collect(writers[parity], reported);
        }

        const auto stored = readfile(table);
        if (!stored) {
            ASSERT_TRUE(reported.empty()) << "round " << round << ": the table is gone";
            continue;
        }
        ASSERT_EQ(stored->size(), tablebytes) << "round " << round;
        const std::vector<ScoreRecord> rows = decodetable(*stored);
        top = std::max(top, static_cast<int>(rows[0].pscore));
        for (std::size_t at = 1; at < rows.size(); ++at)
            ASSERT_TRUE(rows[at].pscore < rows[at - 1].pscore || rows[at].pscore == 0)
                << "round " << round << ": row " << at + 1 << " holds " << rows[at].pscore << " under "
                << rows[at - 1].pscore;
        // The ten best saves that landed; every reported one among them.
        for (const int score : reported) {
            if (score <= rows.back().pscore) continue;
            ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [score](const auto& r) { return r.pscore == score; }))
                << "round " << round << ": the reported save of " << score << " is not in the table";
        }
    }
    for (Writer& writer : writers)
        if (writer.pid >= 0) {
            ::kill(writer.pid, SIGKILL);
            ::waitpid(writer.pid, nullptr, 0);
        }
    EXPECT_GT(reported.size(), 20U) << "too few saves to show anything";

    // Whatever the kills left beside the table, the next save cleans it up.
    testing::FakeDialogs dialogs;
    savescore(INT16_MAX, 8, {dir.path(), dialogs, clock});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(decodetable(*readfile(table))[0].pscore, INT16_MAX);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = utf8path(entry.path().filename());
        EXPECT_TRUE(name == "userscore3" || name == lockname) << name << " left beside the table";
    }
}

} // namespace
} // namespace tessaro
