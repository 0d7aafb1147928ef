// Whole files read and written: the score tables and their scratch file.
// A table is replaced whole or not at all, and every failure is reported.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tessaro {

// The path as UTF-8 text, as messages show it on every platform.
std::string utf8path(const std::filesystem::path& file);

// The steps of a file operation, in the order a write takes them.
enum class FileStep { open, read, write, sync, close, rename, remove };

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
// folder, a path through a file, no permission).
std::optional<std::string> readfile(const std::filesystem::path& file, std::size_t limit = wholefile,
                                    const FaultHook& fault = {});

// True when a file (not a folder) has the path.
bool fileexists(const std::filesystem::path& file);

// Creates or empties the file and writes the bytes; for scratch files,
// which nothing needs after a crash.
void writefile(const std::filesystem::path& file, std::string_view bytes, const FaultHook& fault = {});

// Puts the bytes in place of the file, or creates it, all at once: they go to
// a new file beside it, are flushed to the disk, and the new file is then
// renamed over the old one. Whatever fails or stops on the way, the file
// holds either its old bytes or the new ones. On failure the new file is
// removed again.
void replacefile(const std::filesystem::path& file, std::string_view bytes, const FaultHook& fault = {});

// The file beside `file` that replacefile writes first.
std::filesystem::path newfileof(const std::filesystem::path& file);

// Deletes the file; a file that is already gone is no failure.
void removefile(const std::filesystem::path& file, const FaultHook& fault = {});

} // namespace tessaro
