// Whole files on POSIX systems: open, read, write, fsync, rename and flock.
#include "runtime/files.h"

#include "runtime/retry.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

namespace fs = std::filesystem;

constexpr mode_t newfilemode = 0666;  // narrowed by the user's umask
constexpr unsigned newfileattempts = 100;

// Every open: no link followed in the file's own place, no wait on a pipe
// or device without a partner, nothing handed on to programs started later.
constexpr int safeopen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// A descriptor that is closed when it goes out of scope, unless handed on.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset(int fd) { fd_ = fd; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

int lasterror() { return errno; }

// Runs one step: the fault hook first, then the system call, which gives 0
// or an error number. Any error becomes a FileError.
template <typename Call>
void runstep(const FaultHook& fault, FileStep step, const fs::path& file, Call call)
{
    int code = fault ? fault(step, file) : 0;
    if (code == 0) code = call();
    if (code != 0) throw FileError(file, step, std::error_code(code, std::generic_category()));
}

int openfile(Descriptor& descriptor, const fs::path& file, int flags)
{
    int fd = -1;
    do fd = ::open(file.c_str(), flags | safeopen, newfilemode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return lasterror();
    descriptor.reset(fd);
    return 0;
}

int writeall(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lasterror();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int readupto(int fd, std::size_t limit, std::string& bytes)
{
    constexpr std::size_t chunk = 4096;
    char buffer[chunk];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(chunk, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return lasterror();
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

// Only plain files hold a table; a folder, a pipe or a device in its place
// is reported instead of read.
int mustbeplain(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) return lasterror();
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    return 0;
}

// A scratch file is emptied and written over: a second name of some other
// file would have that file emptied instead.
int mustbeownplain(int fd)
{
    if (const int plain = mustbeplain(fd)) return plain;
    struct stat status {};
    if (::fstat(fd, &status) != 0) return lasterror();
    return status.st_nlink > 1 ? EMLINK : 0;
}

int closefile(Descriptor& descriptor)
{
    // close() is where some file systems first report a failed write.
    return ::close(descriptor.release()) == 0 ? 0 : lasterror();
}

// Makes a rename itself survive a power cut. The new bytes are already in
// place for every reader when this runs, so a failure here is not reported.
void syncfolder(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() >= 0) ::fsync(descriptor.get());
}

// The file that is to be replaced, if any: it must be a plain file the user
// may write, for a replace of a file the player has made read-only, or of a
// link, would be a change the player did not allow. Gives its permission
// bits, which the new file keeps; nothing when there is no file yet.
int replaceable(const fs::path& file, std::optional<mode_t>& mode)
{
    Descriptor descriptor;
    const int opened = openfile(descriptor, file, O_WRONLY);
    if (opened == ENOENT) return 0;
    if (opened != 0) return opened;
    if (const int plain = mustbeplain(descriptor.get())) return plain;
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0) return lasterror();
    mode = status.st_mode & 07777;
    return 0;
}

// Creates the new file under a name that no file has yet: one that another
// process or a planted link holds is passed over for the next.
fs::path createnew(Descriptor& descriptor, const fs::path& file, const FaultHook& fault)
{
    static std::atomic<unsigned> attempts{0};
    const auto process = static_cast<unsigned long>(::getpid());
    fs::path beside = newfileof(file, process, attempts++);
    for (unsigned tried = 1;; ++tried) {
        int code = fault ? fault(FileStep::open, beside) : 0;
        if (code == 0) code = openfile(descriptor, beside, O_WRONLY | O_CREAT | O_EXCL);
        if (code == 0) return beside;
        if (code != EEXIST || tried == newfileattempts)
            throw FileError(beside, FileStep::open, std::error_code(code, std::generic_category()));
        beside = newfileof(file, process, attempts++);
    }
}

fs::path writenew(const fs::path& file, std::string_view bytes, std::optional<mode_t> mode, const FaultHook& fault)
{
    Descriptor descriptor;
    const fs::path beside = createnew(descriptor, file, fault);
    try {
        // The umask would otherwise narrow the bits the table had.
        if (mode)
            runstep({}, FileStep::open, beside, [&] { return ::fchmod(descriptor.get(), *mode) == 0 ? 0 : lasterror(); });
        runstep(fault, FileStep::write, beside, [&] { return writeall(descriptor.get(), bytes); });
        runstep(fault, FileStep::sync, beside, [&] { return ::fsync(descriptor.get()) == 0 ? 0 : lasterror(); });
        runstep(fault, FileStep::close, beside, [&] { return closefile(descriptor); });
    } catch (const FileError&) {
        ::unlink(beside.c_str());
        throw;
    }
    return beside;
}

int trylock(int fd)
{
    int locked = -1;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0 ? 0 : lasterror();
}

} // namespace

struct FileLock::Held {
    Descriptor descriptor;
};

FileLock::FileLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
FileLock::FileLock(FileLock&&) noexcept = default;

FileLock::~FileLock()
{
    // Closing the descriptor also drops the lock.
    if (held_) ::flock(held_->descriptor.get(), LOCK_UN);
}

std::optional<std::string> readfile(const fs::path& file, std::size_t limit, const FaultHook& fault)
{
    Descriptor descriptor;
    int opened = fault ? fault(FileStep::open, file) : 0;
    if (opened == 0) opened = openfile(descriptor, file, O_RDONLY);
    if (opened == ENOENT) return std::nullopt;
    if (opened != 0) throw FileError(file, FileStep::open, std::error_code(opened, std::generic_category()));
    runstep({}, FileStep::open, file, [&] { return mustbeplain(descriptor.get()); });
    std::string bytes;
    runstep(fault, FileStep::read, file, [&] { return readupto(descriptor.get(), limit, bytes); });
    return bytes;
}

void writefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    Descriptor descriptor;
    // Not emptied on opening: only once it is known to be a plain file of
    // its own.
    runstep(fault, FileStep::open, file, [&] { return openfile(descriptor, file, O_WRONLY | O_CREAT); });
    runstep({}, FileStep::open, file, [&] { return mustbeownplain(descriptor.get()); });
    runstep(fault, FileStep::write, file, [&] {
        if (::ftruncate(descriptor.get(), 0) != 0) return lasterror();
        return writeall(descriptor.get(), bytes);
    });
    runstep(fault, FileStep::close, file, [&] { return closefile(descriptor); });
}

void replacefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    std::optional<mode_t> mode;
    runstep({}, FileStep::open, file, [&] { return replaceable(file, mode); });
    const fs::path beside = writenew(file, bytes, mode, fault);
    try {
        runstep(fault, FileStep::rename, file, [&] {
            return ::rename(beside.c_str(), file.c_str()) == 0 ? 0 : lasterror();
        });
    } catch (const FileError&) {
        ::unlink(beside.c_str());
        throw;
    }
    syncfolder(file);
}

void removefile(const fs::path& file, const FaultHook& fault)
{
    runstep(fault, FileStep::remove, file, [&] {
        return ::unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : lasterror();
    });
}

FileLock lockfile(const fs::path& file, std::chrono::milliseconds patience, const FaultHook& fault)
{
    auto held = std::make_unique<FileLock::Held>();
    // Read access is enough for a lock, so a lock file made read-only still serves.
    runstep(fault, FileStep::open, file, [&] { return openfile(held->descriptor, file, O_RDONLY | O_CREAT); });
    runstep({}, FileStep::open, file, [&] { return mustbeplain(held->descriptor.get()); });
    runstep(fault, FileStep::lock, file, [&] {
        return retrywhileheld(
            patience, [&] { return trylock(held->descriptor.get()); }, [](int code) { return code == EWOULDBLOCK; });
    });
    return FileLock(std::move(held));
}

} // namespace tessaro
