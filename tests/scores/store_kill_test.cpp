// A game killed in the middle of saving scores never leaves a half table.
#include "scores/store.h"
#include "tests/support/fakedialogs.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
        if (!dialogs.messages.empty()) std::_Exit(exitonmessage);
    }
    std::_Exit(0);
}

#ifdef _WIN32
// Windows has no fork(): the saving process is this test program again,
// told through its environment to save instead of testing. An inherited
// event says when it has begun, so that the kill falls in the saving and
// not in Wine's or Windows' slow start of a process.
constexpr const wchar_t* savejob = L"TESSARO_SAVE_FOREVER";
constexpr DWORD killedstatus = 137;

class SavingChild : public ::testing::Environment {
public:
    void SetUp() override
    {
        const wchar_t* job = _wgetenv(savejob);
        if (!job) return;
        // "event handle|first score|folder"
        const std::wstring text = job;
        const auto first = text.find('|');
        const auto second = text.find('|', first + 1);
        const auto event = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(text.substr(0, first))));
        const auto from = static_cast<std::int16_t>(std::stoi(text.substr(first + 1, second - first - 1)));
        SetEvent(event);
        saveforever(fs::path(text.substr(second + 1)), from);
    }
};
[[maybe_unused]] ::testing::Environment* const savingchild = ::testing::AddGlobalTestEnvironment(new SavingChild);

// A process saving scores from `from` on until it is killed.
class Saver {
public:
    Saver(const fs::path& folder, std::int16_t from)
    {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE started = CreateEventW(&inherited, TRUE, FALSE, nullptr);
        HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
        const std::wstring job = std::to_wstring(reinterpret_cast<std::uintptr_t>(started)) + L"|" +
                                 std::to_wstring(from) + L"|" + folder.wstring();
        SetEnvironmentVariableW(savejob, job.c_str());
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
        PROCESS_INFORMATION process{};
        const bool made =
            CreateProcessW(self, nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
        SetEnvironmentVariableW(savejob, nullptr);
        CloseHandle(nul);
        if (made) {
            CloseHandle(process.hThread);
            process_ = process.hProcess;
            // Begun saving, or ended before it could.
            HANDLE either[] = {started, process_};
            WaitForMultipleObjects(2, either, FALSE, 60000);
        }
        CloseHandle(started);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    ~Saver()
    {
        if (process_) CloseHandle(process_);
    }
    bool started() const { return process_ != nullptr; }
    // Kills it; says whether it was still saving, rather than ended by itself.
    bool kill()
    {
        TerminateProcess(process_, killedstatus);
        WaitForSingleObject(process_, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process_, &status);
        return status == killedstatus;
    }

private:
    HANDLE process_ = nullptr;
};
#else
// A process saving scores from `from` on until it is killed.
class Saver {
public:
    Saver(const fs::path& folder, std::int16_t from) : child_(::fork())
    {
        if (child_ == 0) saveforever(folder, from);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    bool started() const { return child_ > 0; }
    // Kills it; says whether it was still saving, rather than ended by itself.
    bool kill()
    {
        ::kill(child_, SIGKILL);
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
        return WIFSIGNALED(status);
    }

private:
    pid_t child_;
};
#endif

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
        Saver saver(dir.path(), static_cast<std::int16_t>(top + 1));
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
