// Running a job in another copy of the test program, and signs between copies.
#include "tests/support/othercopy.h"

#include "tests/support/othercopy_platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

namespace tessaro::testing {
namespace {

// Lets the test program serve as its own helper process. Jobs are registered by name, the starter
// joins a job and its arguments into one request, and in the started copy a gtest environment
// splits that request, signals that it has begun, runs the job and exits with its result. Apart
// from that, files serve as signs that one process creates and another polls for.
std::map<std::string, CopyJob, std::less<>>& jobs()
{
    // Built on first use, so registrations from other files' initialisers work in whatever order
    // those run.
    static std::map<std::string, CopyJob, std::less<>> known;
    return known;
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Empty arguments survive: "7<US>save<US><US>b" splits into "7", "save", "" and "b".
    for (std::size_t at; (at = text.find(copyseparator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// In a copy, runs its job before the first test would start, and ends there.
class CopyRunner final : public ::testing::Environment {
public:
    void SetUp() override
    {
        const auto request = copyrequest();
        if (!request) return;
        std::vector<std::string> parts = split(*request);
        constexpr int unknownjob = 97;
        if (parts.size() < 2) std::_Exit(unknownjob);
        announcebegun(parts[0]);
        const auto job = jobs().find(parts[1]);
        if (job == jobs().end()) std::_Exit(unknownjob);
        const int status = job->second({parts.begin() + 2, parts.end()});
        // _Exit runs no destructors or exit handlers, so buffered stdio output has to be flushed
        // first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
};
[[maybe_unused]] ::testing::Environment* const runner = ::testing::AddGlobalTestEnvironment(new CopyRunner);

} // namespace

bool addcopyjob(std::string name, CopyJob job)
{
    // emplace keeps the first job under a name; a duplicate changes nothing and gives false.
    return jobs().emplace(std::move(name), job).second;
}

std::string copyarg(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path copyargpath(const std::string& arg)
{
    return std::u8string(arg.begin(), arg.end());
}

std::string copyjobrequest(std::string_view job, const std::vector<std::string>& args)
{
    std::string request(job);
    for (const std::string& arg : args) request += copyseparator + arg;
    return request;
}

bool OtherCopy::started() const { return process_ != nullptr; }

void putsign(const std::filesystem::path& file)
{
    std::ofstream made(file);
}

bool awaitsign(const std::filesystem::path& file, std::chrono::milliseconds wait)
{
    const auto giveup = std::chrono::steady_clock::now() + wait;
    std::error_code unknown;
    // An error while looking counts as not there yet, and even a zero wait looks once.
    while (!std::filesystem::exists(file, unknown)) {
        if (std::chrono::steady_clock::now() >= giveup) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace tessaro::testing
