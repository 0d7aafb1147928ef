// Whole-file reads and the all-or-nothing replace, against real files.
#include "runtime/files.h"
#include "runtime/filecalls.h"
#include "tests/support/filecallspy.h"
#include "tests/support/tempdir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "tests/support/planted.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::getbytes;
using testing::putbytes;
using testing::TempDir;

// A code in the generic category. Two error codes are equal only when category and value both
// match, so a system-category code with the same number would not pass the comparisons below.
std::error_code errc(std::errc value) { return std::make_error_code(value); }

TEST(ReadFile, TellsAbsentFromUnreadable)
{
    TempDir dir;
    // Nothing there is an ordinary answer, not an error: a missing file and a missing parent
    // folder both give nullopt.
    EXPECT_EQ(readfile(dir / "none"), std::nullopt);
    EXPECT_EQ(readfile(dir / "nofolder" / "none"), std::nullopt);

    fs::create_directory(dir / "folder");
    putbytes(dir / "plain", "abc");
    // Something that opens but is not a plain file: a pipe, or on Windows
    // the device that the name "nul" means in every folder.
#ifdef _WIN32
    const fs::path device = dir / "nul";
#else
    const fs::path device = dir / "pipe";
    // Nobody opens this pipe for writing, so a plain blocking open for reading would wait for
    // ever. The read has to come back with an error instead.
    ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
#endif
    struct Unreadable {
        fs::path file;
        std::errc code;
    };
    // "plain/inside" does not exist either, but its parent is a file and not a folder. That counts
    // as an error to report, unlike the missing folder above.
    for (const auto& [file, code] : {Unreadable{dir / "folder", std::errc::is_a_directory},
                                     Unreadable{dir / "plain" / "inside", std::errc::not_a_directory},
                                     Unreadable{device, std::errc::invalid_argument}}) {
        try {
            readfile(file);
            // Reached only when nothing was thrown, so a nullopt fails here just as file contents
            // would.
            ADD_FAILURE() << file << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), errc(code)) << file;
            EXPECT_EQ(error.file(), file);
        }
    }
}

TEST(ReadFile, StopsAtTheLimit)
{
    TempDir dir;
    putbytes(dir / "long", std::string(10000, 'x'));
    // Reaching the limit is not an error: of 10000 bytes the first call hands back 220, and the
    // call without a limit hands back the lot.
    EXPECT_EQ(readfile(dir / "long", 220)->size(), 220U);
    EXPECT_EQ(readfile(dir / "long")->size(), 10000U);
    putbytes(dir / "empty", "");
    // An empty file gives an empty string, which is a different result from the nullopt of a
    // missing file.
    EXPECT_EQ(readfile(dir / "empty"), std::string());
}

TEST(WriteFile, CreatesAndEmpties)
{
    TempDir dir;
    writefile(dir / "temp.txt", "a much longer first text");
    // The second text is shorter on purpose. Without emptying the file first, "short" would
    // overwrite only five bytes and leave "shorth longer first text".
    writefile(dir / "temp.txt", "short");
    EXPECT_EQ(getbytes(dir / "temp.txt"), "short");
    fs::create_directory(dir / "folder");
    EXPECT_THROW(writefile(dir / "folder", "x"), FileError);
}

// The names in a folder, sorted.
std::vector<std::string> namesin(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(utf8path(entry.path().filename()));
    // A directory_iterator gives its entries in no set order. Sorted, the whole listing can be
    // compared at once, so a stray file beside the expected ones shows up too.
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the given step once, on the first file the test picks.
FaultHook failonce(FileStep step, std::function<bool(const fs::path&)> picks, int code)
{
    // Returning 0 lets the step go ahead, and another value becomes the error the step fails with.
    // The done flag lives in the closure, hence mutable, and once it is set every later call goes
    // through.
    return [step, picks = std::move(picks), code, done = false](FileStep now, const fs::path& which) mutable {
        if (done || now != step || !picks(which)) return 0;
        done = true;
        return code;
    };
}

TEST(ReplaceFile, CreatesAndReplacesLeavingNothingBeside)
{
    TempDir dir;
    const fs::path file = dir / "table";
    replacefile(file, "first");
    EXPECT_EQ(getbytes(file), "first");
    replacefile(file, "second");
    EXPECT_EQ(getbytes(file), "second");
    EXPECT_EQ(namesin(dir.path()), std::vector<std::string>{"table"});
}

// The new bytes are on the disk before they take the file's place, and the
// rename is made to last too: a power cut at any moment leaves the old bytes
// or the new ones, never an empty or half file.
TEST(ReplaceFile, NewBytesReachTheDiskBeforeTheyTakeThePlace)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows offers no way to watch this program's own file calls";
#else
    TempDir dir;
    const fs::path file = dir / "table";
    // A first file, then a replace of it.
    for (const std::string bytes : {"first", "second, and longer"}) {
        SCOPED_TRACE(bytes);
        // A new spy for each round, made before the replace, keeps the calls of the first round
        // out of the second. The first round finds no file, the second finds the one just written.
        const testing::FileCallSpy spy;
        replacefile(file, bytes);
        testing::expectreplacedsafely(spy.calls(), file, bytes);
    }
#endif
}

// Another copy of the game reading the table, for its name box or its
// leaderboard, holds it open for a moment; Windows and Wine refuse to rename
// over an open file, and the save must not fail for that.
TEST(ReplaceFile, WaitsForAReaderToLetGo)
{
    TempDir dir;
    const fs::path file = dir / "table";
    putbytes(file, "old");
    std::promise<void> opened;
    // The reader signals only after its open, and the replace starts only after the signal.
    // Without that order the replace could be over before the file was ever held.
    std::thread reader([&] {
        std::ifstream held(file, std::ios::binary);
        opened.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    opened.get_future().wait();
    // An exception must not leave the test here: destroying a thread that has not been joined ends
    // the whole program.
    EXPECT_NO_THROW(replacefile(file, "new"));
    reader.join();
    EXPECT_EQ(getbytes(file), "new");
    EXPECT_EQ(namesin(dir.path()), std::vector<std::string>{"table"});
}

TEST(ReplaceFile, AnyFailedStepKeepsTheOldBytes)
{
    // One row for each step made to fail. The rename is matched by the table's own path, the other
    // four by the path of the new file.
    struct Step {
        FileStep step;
        bool onnewfile;  // the step works on the new file beside the table
    };
    for (const auto& [step, onnewfile] : {Step{FileStep::open, true}, Step{FileStep::write, true},
                                          Step{FileStep::sync, true}, Step{FileStep::close, true},
                                          Step{FileStep::rename, false}}) {
        TempDir dir;
        const fs::path file = dir / "table";
        putbytes(file, "old");
        // The flag is captured under its own name with an initializer because a structured binding
        // cannot be captured directly in C++17.
        const auto picks = [&file, onnewfile = onnewfile](const fs::path& which) {
            return onnewfile ? newfileprocess(which, file).has_value() : which == file;
        };
        try {
            // The same error number serves for every step, since the hook makes it up. What counts
            // is that it comes out unchanged, along with the step that failed.
            replacefile(file, "new bytes", failonce(step, picks, ENOSPC));
            ADD_FAILURE() << "step " << static_cast<int>(step) << " did not fail";
        } catch (const FileError& error) {
            EXPECT_EQ(error.step(), step);
            EXPECT_EQ(error.code(), errc(std::errc::no_space_on_device));
        }
        EXPECT_EQ(getbytes(file), "old") << static_cast<int>(step);
        // The half-made new file has to be gone as well, whichever step failed.
        EXPECT_EQ(namesin(dir.path()), std::vector<std::string>{"table"}) << static_cast<int>(step);
    }
}

// The name the next replace in this process tries first for `file`.
fs::path nextnewfile(const fs::path& file)
{
    // A throwaway replace in another folder shows which name comes next. Its hook lets every step
    // pass and notes the first file opened that is not the target itself.
    TempDir scratch;
    fs::path tried;
    replacefile(scratch / "probe", "", [&tried](FileStep step, const fs::path& which) {
        if (step == FileStep::open && tried.empty() && which.filename() != "probe") tried = which;
        return 0;
    });
    const std::string name = utf8path(tried.filename());
    // With "probe.new.12-3" the part after the last dash is "3", and the part between ".new." and
    // that dash is "12". The result for "table" is then "table.new.12-4".
    const std::string number = name.substr(name.rfind('-') + 1);
    const std::string process = name.substr(name.find(".new.") + 5, name.rfind('-') - name.find(".new.") - 5);
    // Adding one holds only while the number counts up across the whole process, whatever the
    // file, and no other replace runs between this call and the one being tested.
    return newfileof(file, std::stoul(process), static_cast<unsigned>(std::stoul(number)) + 1);
}

// Each replace writes a new file of its own: whatever already has the name
// it would take, a folder or a file of another writer, is passed over and
// kept.
TEST(ReplaceFile, PassesOverNamesThatAreTaken)
{
    TempDir dir;
    const fs::path file = dir / "table";
    putbytes(file, "old");
    const fs::path taken = nextnewfile(file);
    putbytes(taken, "another writer's");
    replacefile(file, "new");
    EXPECT_EQ(getbytes(file), "new");
    EXPECT_EQ(getbytes(taken), "another writer's");

    // Asked again, because the replace above has used up numbers and the earlier guess is out of
    // date.
    const fs::path folder = nextnewfile(file);
    fs::create_directory(folder);
    replacefile(file, "newer");
    EXPECT_EQ(getbytes(file), "newer");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(ReplaceFile, FolderInThePlaceOfTheFileStays)
{
    TempDir dir;
    fs::create_directory(dir / "table");
    putbytes(dir / "table" / "inside", "kept");
    // The folder has something in it, so losing it would show. The listing afterwards also proves
    // that the failed attempt left no new file behind.
    EXPECT_THROW(replacefile(dir / "table", "new"), FileError);
    EXPECT_EQ(getbytes(dir / "table" / "inside"), "kept");
    EXPECT_EQ(namesin(dir.path()), std::vector<std::string>{"table"});
}

// No process has this number: it is beyond what any system gives out.
constexpr unsigned long noprocess = 999999999;

TEST(RemoveLeftovers, TakesOnlyTheNewFilesOfEndedOrLongStoppedReplaces)
{
    TempDir dir;
    const fs::path file = dir / "table";
    const unsigned long running = filecalls::processid();
    putbytes(file, "kept");
    putbytes(newfileof(file, noprocess, 3), "a replace whose game has ended");
    putbytes(newfileof(file, running, 4), "a replace under way");
    putbytes(newfileof(file, running, 5), "a replace stopped long ago");
    // Set one minute past the age limit. Its process is still running, so only its age can make
    // this file a leftover, while number 4 differs from it just in being fresh.
    fs::last_write_time(newfileof(file, running, 5), fs::file_time_type::clock::now() - leftoverage - 1min);
    // Names like the game's own that the game never writes: the player's.
    for (const char* name : {"table.new", "table.new.backup", "table.new.12-3x", "table.new.-1", "table.new.12-",
                             "table.newer", "other.new.1-1"})
        putbytes(dir / name, "the player's");
    // The name fits and its process has ended, yet a folder is not something a replace writes, so
    // it stays.
    fs::create_directory(newfileof(file, noprocess, 9));
    removeleftovers(file);
    // Only numbers 3 and 5 are missing from this list. It is sorted afterwards because the place
    // of the running process's name depends on its digits.
    std::vector<std::string> kept{"other.new.1-1", "table", "table.new", "table.new.-1", "table.new.12-",
                                  "table.new.12-3x", "table.new." + std::to_string(noprocess) + "-9",
                                  "table.new." + std::to_string(running) + "-4", "table.new.backup", "table.newer"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesin(dir.path()), kept);
}

TEST(RemoveFile, GoneIsFineFolderIsNot)
{
    TempDir dir;
    putbytes(dir / "temp.txt", "x");
    removefile(dir / "temp.txt");
    EXPECT_FALSE(fs::exists(dir / "temp.txt"));
    // A second removal finds nothing and is content with that.
    EXPECT_NO_THROW(removefile(dir / "temp.txt"));
    fs::create_directory(dir / "folder");
    // The folder is empty, which the standard library's own remove would delete without complaint.
    // Here it must be refused and left standing.
    EXPECT_THROW(removefile(dir / "folder"), FileError);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(ReplaceFile, ReadOnlyFolderIsReported)
{
    if (!testing::folderpermissions()) GTEST_SKIP() << "a read-only folder still takes new files here";
    testing::unprivileged([] {
        TempDir dir;
        putbytes(dir / "table", "old");
        // Without the write bit no new file can be made in the folder. The execute bit stays so
        // that the table can still be reached and read back below.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        try {
            replacefile(dir / "table", "new");
            ADD_FAILURE() << "a read-only folder took the file";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), errc(std::errc::permission_denied));
        }
        EXPECT_EQ(getbytes(dir / "table"), "old");
    });
}

TEST(LockFile, OneHolderAtATime)
{
    TempDir dir;
    const fs::path file = dir / "table.lock";
    {
        // The lock lasts as long as this object, and the inner braces end it. The attempt after
        // them succeeds only if destroying it gave the lock up.
        const std::optional<FileLock> first = trylockfile(file);
        ASSERT_TRUE(first);
        // A second open of the file is another holder, as another process would be.
        EXPECT_FALSE(trylockfile(file)) << "two holders of one lock";
    }
    EXPECT_TRUE(trylockfile(file));
    // Locking creates the file when it is missing but puts nothing in it.
    EXPECT_EQ(getbytes(file), "");
}

TEST(LockFile, ReadOnlyLockFileStillServes)
{
    testing::unprivileged([] {
        TempDir dir;
        putbytes(dir / "table.lock", "");
        // Nobody may open the file for writing now, so the lock has to be had through a read-only
        // open.
        fs::permissions(dir / "table.lock", fs::perms::owner_read);
        EXPECT_TRUE(trylockfile(dir / "table.lock"));
    });
}

#ifndef _WIN32
// Some network file systems have no flock; record locks serve there, and
// two holders still take turns.
TEST(LockFile, WithoutFlockRecordLocksTakeTurns)
{
    TempDir dir;
    const fs::path file = dir / "table.lock";
    // Stays in force to the end of the test, so the retry after the braces does without flock too.
    const testing::FlockRefused noflock;
    {
        const std::optional<FileLock> first = trylockfile(file);
        ASSERT_TRUE(first);
        // Ordinary POSIX record locks belong to the process, so a second one taken by the same
        // process would not clash. Refusing it here takes more than a bare lock call.
        EXPECT_FALSE(trylockfile(file)) << "two holders of one lock";
    }
    EXPECT_TRUE(trylockfile(file));
}

// A lock file removed and made anew between its open and its lock (by a
// copy of the game that now holds the new one) is locked in vain: the lock
// is not taken. Without flock there is no folder lock either, as on the
// network file systems that have none, and only this look stops a second
// holder.
TEST(LockFile, ALockFileSwappedAsItIsLockedIsNotTaken)
{
    TempDir dir;
    const fs::path file = dir / "table.lock";
    const testing::FlockRefused noflock;
    std::optional<FileLock> other;
    const FaultHook swap = [&, swapped = false](FileStep step, const fs::path& at) mutable {
        if (step == FileStep::lock && at == file && !swapped) {
            swapped = true;
            fs::remove(file);
            other = trylockfile(file);
        }
        return 0;
    };
    EXPECT_FALSE(trylockfile(file, swap)) << "two holders of one lock";
    ASSERT_TRUE(other);
    other.reset();
    EXPECT_TRUE(trylockfile(file));
}

using testing::Plant;
using testing::plant;

struct PlantCase {
    const char* what;
    Plant kind;
    std::errc code;
};

// Nothing planted in a file's place makes a call wait, or write anywhere
// but in the folder; each is reported with its own reason.
TEST(PlantedFiles, NeitherBlockNorReachOutside)
{
    // A pipe can be opened for reading without waiting, so it is turned down for what it is. A
    // socket file cannot be opened at all, and a symbolic link is not followed.
    const PlantCase reads[] = {{"fifo", Plant::fifo, std::errc::invalid_argument},
                               {"socket", Plant::socket, std::errc::no_such_device_or_address},
                               {"symlink", Plant::symlink, std::errc::too_many_symbolic_link_levels}};
    // Opening a pipe for writing without waiting fails while it has no reader, hence a different
    // code from the read. A hard link is refused because its bytes are shared with another name.
    const PlantCase scratches[] = {{"fifo", Plant::fifo, std::errc::no_such_device_or_address},
                                   {"socket", Plant::socket, std::errc::no_such_device_or_address},
                                   {"symlink", Plant::symlink, std::errc::too_many_symbolic_link_levels},
                                   {"hardlink", Plant::hardlink, std::errc::too_many_links}};
    const PlantCase replaces[] = {{"fifo", Plant::fifo, std::errc::no_such_device_or_address},
                                  {"socket", Plant::socket, std::errc::no_such_device_or_address},
                                  {"symlink", Plant::symlink, std::errc::too_many_symbolic_link_levels}};
    // The three tables differ in length, so each call carries the two ends of its own.
    struct Call {
        const char* name;
        const PlantCase* begin;
        const PlantCase* end;
        std::function<void(const fs::path&)> run;
    };
    const Call calls[] = {
        {"readfile", std::begin(reads), std::end(reads), [](const fs::path& at) { readfile(at); }},
        {"writefile", std::begin(scratches), std::end(scratches), [](const fs::path& at) { writefile(at, "x"); }},
        {"replacefile", std::begin(replaces), std::end(replaces), [](const fs::path& at) { replacefile(at, "x"); }},
    };
    for (const Call& call : calls) {
        for (const PlantCase* c = call.begin; c != call.end; ++c) {
            SCOPED_TRACE(std::string(call.name) + " on a " + c->what);
            TempDir dir;
            // What a followed link would lead to. If a call wrote through the link, these bytes
            // would change.
            const fs::path outside = dir / "elsewhere";
            putbytes(outside, "the player's own");
            const fs::path at = dir / "f";
            plant(c->kind, at, outside);
            try {
                call.run(at);
                ADD_FAILURE() << "went through";
            } catch (const FileError& error) {
                EXPECT_EQ(error.code(), errc(c->code)) << error.what();
            }
            EXPECT_EQ(getbytes(outside), "the player's own");
            // symlink_status looks at the link itself and not at its target, so this checks that
            // the planted thing is still in its place.
            EXPECT_TRUE(fs::exists(fs::symlink_status(at)));
            // The extra parentheses keep the macro from taking the comma between the names as one
            // between its arguments.
            EXPECT_EQ(namesin(dir.path()), (std::vector<std::string>{"elsewhere", "f"}));
        }
    }
}

TEST(PlantedFiles, FifoWithAReaderIsRefusedToo)
{
    TempDir dir;
    const fs::path at = dir / "f";
    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    // With a reader present, opening the pipe for writing succeeds at once. The refusal must then
    // come from a look at the file's type, which is why the code differs from the pipe case above.
    const int reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    try {
        writefile(at, "x");
        ADD_FAILURE() << "wrote into a pipe";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), errc(std::errc::invalid_argument));
    }
    char byte = 0;
    // The read gives 0 when no writer is left and -1 when there is nothing to read yet. A result
    // of 1 would mean the "x" got into the pipe.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

TEST(ReplaceFile, KeepsThePermissionBits)
{
    TempDir dir;
    const fs::path file = dir / "table";
    putbytes(file, "old");
    ::chmod(file.c_str(), 0664);
    // Under this mask a newly made file gets at most 0600. Finding 0664 afterwards therefore means
    // the old file's bits were carried over to the new one.
    const mode_t before = ::umask(077);
    replacefile(file, "new");
    replacefile(dir / "fresh", "new");
    ::umask(before);
    // The mask belongs to the whole process and is already back by now, because a failed ASSERT
    // leaves the test at once.
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664U);
    ASSERT_EQ(::stat((dir / "fresh").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600U);  // a first file as the umask says
}

TEST(ReplaceFile, LeavesAReadOnlyFileAsItIs)
{
    testing::unprivileged([] {
        TempDir dir;
        const fs::path file = dir / "table";
        putbytes(file, "old");
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        try {
            // A rename asks for write permission on the folder, not on the file it replaces, so it
            // would go through here. The refusal has to come from the file's own bits.
            replacefile(file, "new");
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), errc(std::errc::permission_denied));
        }
        EXPECT_EQ(getbytes(file), "old");
        EXPECT_EQ(namesin(dir.path()), std::vector<std::string>{"table"});
    });
}
#endif

} // namespace
} // namespace tessaro
