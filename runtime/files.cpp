// Whole files read, written, replaced and locked: the steps, the same on
// every platform, over each platform's file calls.
#include "runtime/files.h"

#include "runtime/filecalls.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace tessaro {

namespace fs = std::filesystem;
using filecalls::OpenFile;
using filecalls::OpenMode;

std::string utf8path(const fs::path& file)
{
    const std::u8string text = file.u8string();
    return {text.begin(), text.end()};
}

namespace {

// New names tried before a replace gives up: each one taken (by another
// process, or by something planted) passes to the next.
constexpr unsigned newfileattempts = 100;

std::error_code errorcode(int code) { return {code, std::generic_category()}; }

// Runs one step: the fault hook first, then the call, which gives 0 or an
// error number. Any error becomes a FileError.
template <typename Call>
void runstep(const FaultHook& fault, FileStep step, const fs::path& file, Call call)
{
    int code = fault ? fault(step, file) : 0;
    if (code == 0) code = call();
    if (code != 0) throw FileError(file, step, errorcode(code));
}

// Opens the file as the step `open`, and refuses anything but a plain file
// (without a second name, with `sole`). Gives ENOENT back rather than
// throwing it when `absentisfine`.
int openplain(OpenFile& opened, const fs::path& file, OpenMode mode, bool sole, const FaultHook& fault,
              bool absentisfine = false)
{
    int code = fault ? fault(FileStep::open, file) : 0;
    if (code == 0) code = filecalls::open(opened, file, mode);
    if (code == ENOENT && absentisfine) return ENOENT;
    if (code != 0) throw FileError(file, FileStep::open, errorcode(code));
    runstep(fault, FileStep::check, file, [&] { return filecalls::checkplain(opened, sole); });
    return 0;
}

fs::path folderof(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The digits at the start of `text`, as a number; nothing when there are
// none or too many.
std::optional<unsigned long> leadingnumber(std::string_view& text)
{
    constexpr std::size_t mostdigits = 9;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > mostdigits) return std::nullopt;
    const unsigned long value = std::stoul(std::string(text.substr(0, digits)));
    text.remove_prefix(digits);
    return value;
}

bool isleftover(const fs::path& candidate, unsigned long process)
{
    if (!filecalls::processrunning(process)) return true;
    std::error_code unknown;
    const auto written = fs::last_write_time(candidate, unknown);
    return !unknown && fs::file_time_type::clock::now() - written > leftoverage;
}

// What the new file is to take from the file it replaces; nothing when
// there is no file yet. The file must be a plain one the user may write:
// replacing one the player has made read-only, or a link, would be a change
// the player did not allow.
filecalls::Inherited replaceable(const fs::path& file, const FaultHook& fault)
{
    filecalls::Inherited traits;
    OpenFile opened;
    if (openplain(opened, file, OpenMode::replace, false, fault, true) == ENOENT) return traits;
    runstep(fault, FileStep::check, file, [&] { return filecalls::inherited(opened, traits); });
    return traits;
}

// Creates the new file under a name that no file has yet: one that another
// process or a planted link holds is passed over for the next.
fs::path createnew(OpenFile& opened, const fs::path& file, const FaultHook& fault)
{
    static std::atomic<unsigned> attempts{0};
    const unsigned long process = filecalls::processid();
    for (unsigned tried = 1;; ++tried) {
        const fs::path beside = newfileof(file, process, attempts++);
        int code = fault ? fault(FileStep::open, beside) : 0;
        if (code == 0) code = filecalls::open(opened, beside, OpenMode::createnew);
        if (code == 0) return beside;
        if (code != EEXIST || tried == newfileattempts) throw FileError(beside, FileStep::open, errorcode(code));
    }
}

// The new file beside `file`, written and on the disk.
fs::path writenew(const fs::path& file, std::string_view bytes, const filecalls::Inherited& traits,
                  const FaultHook& fault)
{
    OpenFile opened;
    const fs::path beside = createnew(opened, file, fault);
    try {
        runstep(fault, FileStep::check, beside, [&] { return filecalls::inherit(opened, traits); });
        runstep(fault, FileStep::write, beside, [&] { return filecalls::write(opened, bytes); });
        runstep(fault, FileStep::sync, beside, [&] { return filecalls::sync(opened); });
        runstep(fault, FileStep::close, beside, [&] { return opened.close(); });
    } catch (const FileError&) {
        // Closed first: Windows deletes no file that is open.
        if (opened.isopen()) opened.close();
        filecalls::remove(beside);
        throw;
    }
    return beside;
}

} // namespace

std::optional<std::string> readfile(const fs::path& file, std::size_t limit, const FaultHook& fault)
{
    OpenFile opened;
    if (openplain(opened, file, OpenMode::read, false, fault, true) == ENOENT) return std::nullopt;
    std::string bytes;
    runstep(fault, FileStep::read, file, [&] { return filecalls::read(opened, limit, bytes); });
    return bytes;
}

void writefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    OpenFile opened;
    bool made = false;
    runstep(fault, FileStep::open, file, [&] {
        const int code = filecalls::open(opened, file, OpenMode::createnew);
        made = code == 0;
        return code == EEXIST ? filecalls::open(opened, file, OpenMode::overwrite) : code;
    });
    try {
        // Not emptied on opening: only once it is known to be a plain file
        // of its own, for a second name of some other file would have that
        // file emptied instead.
        runstep(fault, FileStep::check, file, [&] { return filecalls::checkplain(opened, true); });
        runstep(fault, FileStep::write, file, [&] {
            if (const int code = filecalls::truncate(opened)) return code;
            return filecalls::write(opened, bytes);
        });
        runstep(fault, FileStep::close, file, [&] { return opened.close(); });
    } catch (const FileError&) {
        // What this call made goes again; what was there before is the
        // caller's to judge.
        if (opened.isopen()) opened.close();
        if (made) filecalls::remove(file);
        throw;
    }
}

void replacefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    const fs::path beside = writenew(file, bytes, replaceable(file, fault), fault);
    try {
        runstep(fault, FileStep::rename, file, [&] { return filecalls::rename(beside, file); });
    } catch (const FileError&) {
        filecalls::remove(beside);
        throw;
    }
    filecalls::syncfolder(folderof(file));
}

void removefile(const fs::path& file, const FaultHook& fault)
{
    runstep(fault, FileStep::remove, file, [&] { return filecalls::remove(file); });
}

fs::path newfileof(const fs::path& file, unsigned long process, unsigned attempt)
{
    fs::path name = file;
    name += ".new." + std::to_string(process) + "-" + std::to_string(attempt);
    return name;
}

std::optional<unsigned long> newfileprocess(const fs::path& candidate, const fs::path& file)
{
    // "userscore3.new.<process>-<attempt>" and nothing else.
    const std::string name = utf8path(candidate.filename());
    const std::string prefix = utf8path(file.filename()) + ".new.";
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::optional<unsigned long> process = leadingnumber(rest);
    if (!process || rest.empty() || rest.front() != '-') return std::nullopt;
    rest.remove_prefix(1);
    if (!leadingnumber(rest) || !rest.empty()) return std::nullopt;
    return process;
}

void removeleftovers(const fs::path& file)
{
    std::error_code failed;
    fs::directory_iterator entries(folderof(file), failed);
    // Tidying up is no part of a save: whatever cannot be removed stays.
    for (; !failed && entries != fs::directory_iterator(); entries.increment(failed)) {
        const fs::path& candidate = entries->path();
        const std::optional<unsigned long> process = newfileprocess(candidate, file);
        // Links, pipes and folders of such a name are not ours; only their
        // name would go, but they are left for the player to see.
        if (process && fs::is_regular_file(fs::symlink_status(candidate, failed)) && !failed &&
            isleftover(candidate, *process))
            fs::remove(candidate, failed);
        failed.clear();
    }
}

void makefolders(const fs::path& folder, const FaultHook& fault)
{
    // From the first missing folder downwards; what is already there stays
    // as it is, and something else in the way is reported when made.
    std::vector<fs::path> missing;
    std::error_code unknown;
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, unknown)); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        runstep(fault, FileStep::makefolder, *made, [&] {
            const int code = filecalls::makefolder(*made);
            return code == EEXIST && fs::is_directory(*made, unknown) ? 0 : code;
        });
        filecalls::syncfolder(folderof(*made));
    }
}

struct FileLock::Held {
    OpenFile file;
    OpenFile folder;  // where the folder's own lock is held

    void release()
    {
        if (file.isopen()) filecalls::unlock(file);
        if (folder.isopen()) filecalls::unlock(folder);
    }
};

FileLock::FileLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
FileLock::FileLock(FileLock&&) noexcept = default;

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this == &other) return *this;
    if (held_) held_->release();
    held_ = std::move(other.held_);
    return *this;
}

FileLock::~FileLock()
{
    if (held_) held_->release();
}

std::optional<FileLock> trylockfile(const fs::path& file, const FaultHook& fault)
{
    auto held = std::make_unique<FileLock::Held>();
    // The file first: something else in its place is told at once rather
    // than waited on.
    openplain(held->file, file, OpenMode::lock, false, fault);
    const auto taken = [&](const fs::path& what, const auto& lock) {
        bool done = false;
        runstep(fault, FileStep::lock, what, [&] {
            const int code = lock();
            done = code == 0;
            return code == EAGAIN ? 0 : code;
        });
        return done;
    };
    if (!taken(file, [&] { return filecalls::trylock(held->file); })) return std::nullopt;
    const fs::path folder = folderof(file);
    if (!taken(folder, [&] { return filecalls::trylockfolder(held->folder, folder); })) {
        held->release();
        return std::nullopt;
    }
    // A file removed or replaced between its open and its lock is locked in
    // vain: the one of that name is free. It is tried again, like a lock that
    // another holds.
    if (!filecalls::stillnamed(held->file, file)) {
        held->release();
        return std::nullopt;
    }
    return FileLock(std::move(held));
}

} // namespace tessaro
