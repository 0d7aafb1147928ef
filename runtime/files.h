// Whole files read and written: the score tables and their scratch file.
// A table is replaced whole or not at all, and every failure is reported.
// None of these calls follows a symbolic link in the file's own place, opens
// anything but a plain file, or waits on a pipe.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tessaro {

// The path as UTF-8 text, as messages show it on every platform.
std::string utf8path(const std::filesystem::path& file);

// The steps of a file operation, in the order a write takes them. `check`
// is the look at what an open found: a plain file, of its own.
enum class FileStep { makefolder, open, check, read, write, sync, close, rename, remove, lock };

// A file step that failed: the file, the step and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path file, FileStep step, std::error_code code)
        : std::runtime_error(utf8path(file) + ": " + code.message()), file_(std::move(file)), step_(step), code_(code)
    {
    }
    const std::filesystem::path& file() const { return file_; }
    FileStep step() const { return step_; }
    std::error_code code() const { return code_; }

private:
    std::filesystem::path file_;
    FileStep step_;
    std::error_code code_;
};

// Asked before every step; a non-zero result is a system error number, and
// the step fails with it as if the system had refused it. Tests use it to
// fail any step of a write; the game passes none.
using FaultHook = std::function<int(FileStep step, const std::filesystem::path& file)>;

inline constexpr std::size_t wholefile = std::numeric_limits<std::size_t>::max();

// The file's bytes, at most `limit` of them; nothing when no file has the
// path. Throws FileError when something is there but cannot be read (a
// folder, a path through a file, no permission, a link, a pipe or device).
std::optional<std::string> readfile(const std::filesystem::path& file, std::size_t limit = wholefile,
                                    const FaultHook& fault = {});

// Creates or empties the file and writes the bytes; for scratch files,
// which nothing needs after a crash. A file of that name that is not a plain
// file of its own (a link, a pipe, a second name of another file) is left
// alone and reported; a file this call made is removed again when it fails.
void writefile(const std::filesystem::path& file, std::string_view bytes, const FaultHook& fault = {});

// Puts the bytes in place of the file, or creates it, all at once: they go to
// a new file beside it, are flushed to the disk, and the new file is then
// renamed over the old one. Whatever fails or stops on the way, the file
// holds either its old bytes or the new ones. On failure the new file is
// removed again. The new file is this call's own, created under a name no
// other file has; it takes the old file's permission bits, and its owner and
// group where the user may give them. A file that is there but that the
// user may not write, or that its bits make read-only even for one who may
// (the superuser), or a link, is left as it is and reported.
void replacefile(const std::filesystem::path& file, std::string_view bytes, const FaultHook& fault = {});

// The name of the new file that replacefile tries `attempt`th in the process
// numbered `process`. A name that is taken is never reused: the next is tried.
std::filesystem::path newfileof(const std::filesystem::path& file, unsigned long process, unsigned attempt);

// The process that wrote `candidate`, when it is one of the new files that
// replacefile writes beside `file` (named exactly as newfileof names them).
std::optional<unsigned long> newfileprocess(const std::filesystem::path& candidate, const std::filesystem::path& file);

// How old a new file must be before it is taken for a leftover even though a
// process of its number still runs (the number may have been given again).
inline constexpr std::chrono::minutes leftoverage{5};

// Removes the plain files that replaces of `file` stopped midway left beside
// it: new files of processes that have ended, and any older than
// leftoverage. Nothing else of a similar name (a player's backup copy, a
// folder, a link) is touched. Meant for use under the folder's lock.
void removeleftovers(const std::filesystem::path& file);

// Makes the folder and those above it that are missing, each one made synced
// into the folder that holds it, so that a crash right after cannot lose it.
void makefolders(const std::filesystem::path& folder, const FaultHook& fault = {});

// An exclusive lock between processes, held until the object goes away. The
// lock of a process that ends, however it ends, goes with it.
class FileLock {
public:
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;  // lets go of its own first
    ~FileLock();

    struct Held;  // the platform's handle
    explicit FileLock(std::unique_ptr<Held> held);

private:
    std::unique_ptr<Held> held_;
};

// Takes the lock of `file`, creating the (empty) file if needed, and the
// lock of the folder that holds it; nothing, at once, while another holds
// either, or when the file was removed or replaced as it was locked. The
// lock stays a lock whatever becomes of the file meanwhile: the folder's
// own lock (Linux), or a lock file that cannot be removed or renamed while
// it is open (Windows), keeps the next copy of the game waiting. The caller
// decides how long to wait, so that waiting need not stop the game.
std::optional<FileLock> trylockfile(const std::filesystem::path& file, const FaultHook& fault = {});

// Deletes the file; a file that is already gone is no failure.
void removefile(const std::filesystem::path& file, const FaultHook& fault = {});

} // namespace tessaro
