// The fsync, rename and mkdir calls this program makes, as the system
// receives them, so that a test can see which file reaches the disk and
// when; and a file system without flock. Linux only: there the test
// program's own functions of those names come before the C library's
// (filecallspy_posix.cpp); Windows offers no such way in.
#pragma once

#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace tessaro::testing {

struct SeenCall {
    enum class Kind { sync, rename, makefolder };
    Kind kind;
    // The file synced (as its descriptor names it), the one renamed, or the
    // folder made.
    std::filesystem::path file;
    // Where a rename moved the file.
    std::filesystem::path to;
    // What a synced plain file held at that moment.
    std::string bytes;
};

// Notes every fsync, fdatasync, rename and mkdir while it lives, one spy at
// a time.
class FileCallSpy {
public:
    FileCallSpy();
    ~FileCallSpy();
    FileCallSpy(const FileCallSpy&) = delete;
    FileCallSpy& operator=(const FileCallSpy&) = delete;

    // The calls so far, in the order they were made.
    std::vector<SeenCall> calls() const;
};

// A file system without flock, as some network ones are: while one of these
// lives, every flock of this program fails with ENOLCK.
class FlockRefused {
public:
    FlockRefused();
    ~FlockRefused();
    FlockRefused(const FlockRefused&) = delete;
    FlockRefused& operator=(const FlockRefused&) = delete;
};
bool flockrefused();

// A slow disk, as a network one or a failing one can be: while one of these
// lives, every fsync and fdatasync of this program takes `delay` longer
// before it goes to the disk.
class SlowSyncs {
public:
    explicit SlowSyncs(std::chrono::milliseconds delay);
    ~SlowSyncs();
    SlowSyncs(const SlowSyncs&) = delete;
    SlowSyncs& operator=(const SlowSyncs&) = delete;
};

// The path as the system names it, links in the folders resolved, as a
// synced descriptor's path is noted.
inline std::filesystem::path systempath(const std::filesystem::path& file)
{
    return std::filesystem::weakly_canonical(file);
}

// Checks that `file` was replaced the way a power cut cannot undo: a new
// file "<file>.new.<this process>-<n>" holding `bytes` was synced to the
// disk, then renamed onto `file`, and the folder was synced after that.
inline void expectreplacedsafely(const std::vector<SeenCall>& calls, const std::filesystem::path& file,
                                 const std::string& bytes)
{
    const std::filesystem::path target = systempath(file);
    const auto rename = std::find_if(calls.begin(), calls.end(), [&target](const SeenCall& call) {
        return call.kind == SeenCall::Kind::rename && systempath(call.to) == target;
    });
    ASSERT_NE(rename, calls.end()) << "nothing was renamed onto " << target;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [&target](const SeenCall& call) {
                                return call.kind == SeenCall::Kind::rename && systempath(call.to) == target;
                            }),
              1)
        << "renamed onto " << target << " more than once";

    const std::filesystem::path from = systempath(rename->file);
    const std::string prefix = target.filename().string() + ".new." + std::to_string(::getpid()) + "-";
    const std::string name = from.filename().string();
    EXPECT_EQ(from.parent_path(), target.parent_path());
    EXPECT_TRUE(name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                std::all_of(std::next(name.begin(), static_cast<std::ptrdiff_t>(prefix.size())), name.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
        << from << " is not named " << prefix << "<n>";

    // The last sync of the new file before the rename is the one that counts.
    const auto before = std::make_reverse_iterator(rename);
    const auto synced = std::find_if(before, calls.rend(), [&from](const SeenCall& call) {
        return call.kind == SeenCall::Kind::sync && call.file == from;
    });
    ASSERT_NE(synced, calls.rend()) << from << " was not synced before it was renamed onto " << target;
    EXPECT_EQ(synced->bytes, bytes) << "what was synced last is not all of the new bytes";

    const auto folder = std::find_if(rename + 1, calls.end(), [&target](const SeenCall& call) {
        return call.kind == SeenCall::Kind::sync && call.file == target.parent_path();
    });
    EXPECT_NE(folder, calls.end()) << "the folder " << target.parent_path() << " was not synced after the rename";
}

} // namespace tessaro::testing

#endif
