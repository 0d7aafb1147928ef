// Another copy of this test program, started as a real process to run one
// named job: two copies of the game side by side, on Linux and on Windows.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::testing {

// What another copy runs instead of the tests; its result is the copy's exit
// status. Arguments travel as UTF-8 text (paths through `copyargpath`).
using CopyJob = int (*)(const std::vector<std::string>& args);

// Makes `job` one that another copy may be started to run. Meant for a
// namespace-scope initialiser, so that every copy of the program knows it:
//   const bool registered = addcopyjob("save", &save);
bool addcopyjob(std::string name, CopyJob job);

// The path an argument names, and the argument naming a path.
std::string copyarg(const std::filesystem::path& path);
std::filesystem::path copyargpath(const std::string& arg);

class OtherCopy {
public:
    // Starts this program again to run `job`, and returns once the job has
    // begun (so that what follows falls in the job, not in the slow start of a
    // process under Wine), or the copy has ended, or a minute has passed.
    OtherCopy(std::string_view job, const std::vector<std::string>& args);
    ~OtherCopy();  // kills the copy if it is still running
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool started() const;
    // The job's exit status once the copy has ended; -1 when it was killed,
    // also by this call for not ending in time.
    int awaitexit(std::chrono::milliseconds wait);
    // Kills the copy; says whether it was still running rather than ended by itself.
    bool kill();

    struct Process;  // the platform's handle

private:
    std::unique_ptr<Process> process_;
};

// A sign between copies: an empty file that appears.
void putsign(const std::filesystem::path& file);
// Whether the sign appears in time; polled, as a sign may come from any process.
bool awaitsign(const std::filesystem::path& file, std::chrono::milliseconds wait);

} // namespace tessaro::testing
