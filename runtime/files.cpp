// Whole files read, written, replaced and locked: the steps, the same on
// every platform, over each platform's file calls.
#include "runtime/files.h"

#include "runtime/filecalls.h"
#include "runtime/retry.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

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
    runstep({}, FileStep::open, file, [&] { return filecalls::checkplain(opened, sole); });
    return 0;
}

// "userscore3.new": the name every new file of a table starts with. Older
// builds of the game wrote exactly this one.
fs::path newfileprefix(const fs::path& file)
{
    fs::path prefix = file.filename();
    prefix += ".new";
    return prefix;
}

// What the new file is to take from the file it replaces; nothing when
// there is no file yet. The file must be a plain one the user may write:
// replacing one the player has made read-only, or a link, would be a change
// the player did not allow.
filecalls::Inherited replaceable(const fs::path& file)
{
    filecalls::Inherited traits;
    OpenFile opened;
    if (openplain(opened, file, OpenMode::replace, false, {}, true) == ENOENT) return traits;
    runstep({}, FileStep::open, file, [&] { return filecalls::inherited(opened, traits); });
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
        runstep({}, FileStep::open, beside, [&] { return filecalls::inherit(opened, traits); });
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
    // Not emptied on opening: only once it is known to be a plain file of
    // its own, for a second name of some other file would have that file
    // emptied instead.
    openplain(opened, file, OpenMode::scratch, true, fault);
    runstep(fault, FileStep::write, file, [&] {
        if (const int code = filecalls::truncate(opened)) return code;
        return filecalls::write(opened, bytes);
    });
    runstep(fault, FileStep::close, file, [&] { return opened.close(); });
}

void replacefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    const fs::path beside = writenew(file, bytes, replaceable(file), fault);
    try {
        runstep(fault, FileStep::rename, file, [&] { return filecalls::rename(beside, file); });
    } catch (const FileError&) {
        filecalls::remove(beside);
        throw;
    }
    filecalls::syncfolderof(file);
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

bool isnewfileof(const fs::path& candidate, const fs::path& file)
{
    const fs::path filename = candidate.filename();
    const fs::path start = newfileprefix(file);
    const auto& name = filename.native();
    const auto& prefix = start.native();
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.size() == prefix.size() || (name.size() > prefix.size() + 1 && name[prefix.size()] == '.');
}

void removeleftovers(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failed;
    fs::directory_iterator entries(folder, failed);
    // Tidying up is no part of a save: whatever cannot be removed stays.
    for (; !failed && entries != fs::directory_iterator(); entries.increment(failed)) {
        const fs::path& candidate = entries->path();
        // Links, pipes and folders of such a name are not ours; only their
        // name would go, but they are left for the player to see.
        if (isnewfileof(candidate, file) && fs::is_regular_file(fs::symlink_status(candidate, failed)) && !failed)
            fs::remove(candidate, failed);
        failed.clear();
    }
}

struct FileLock::Held {
    OpenFile file;
};

FileLock::FileLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
FileLock::FileLock(FileLock&&) noexcept = default;

FileLock::~FileLock()
{
    if (held_) filecalls::unlock(held_->file);
}

FileLock lockfile(const fs::path& file, std::chrono::milliseconds patience, const FaultHook& fault)
{
    auto held = std::make_unique<FileLock::Held>();
    openplain(held->file, file, OpenMode::lock, false, fault);
    runstep(fault, FileStep::lock, file, [&] {
        return retrywhileheld(
            patience, [&] { return filecalls::trylock(held->file); }, [](int code) { return code == EAGAIN; });
    });
    return FileLock(std::move(held));
}

} // namespace tessaro
