// Whole files on POSIX systems: open, read, write, fsync and rename.
#include "runtime/files.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

namespace fs = std::filesystem;

constexpr mode_t newfilemode = 0666;  // narrowed by the user's umask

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
    do fd = ::open(file.c_str(), flags | O_CLOEXEC, newfilemode);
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

void writenew(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    Descriptor descriptor;
    runstep(fault, FileStep::open, file, [&] { return openfile(descriptor, file, O_WRONLY | O_CREAT | O_TRUNC); });
    try {
        runstep(fault, FileStep::write, file, [&] { return writeall(descriptor.get(), bytes); });
        runstep(fault, FileStep::sync, file, [&] { return ::fsync(descriptor.get()) == 0 ? 0 : lasterror(); });
        runstep(fault, FileStep::close, file, [&] { return closefile(descriptor); });
    } catch (const FileError&) {
        ::unlink(file.c_str());
        throw;
    }
}

} // namespace

std::optional<std::string> readfile(const fs::path& file, std::size_t limit, const FaultHook& fault)
{
    Descriptor descriptor;
    int opened = fault ? fault(FileStep::open, file) : 0;
    // Non-blocking, so that a pipe in the file's place cannot hang the game.
    if (opened == 0) opened = openfile(descriptor, file, O_RDONLY | O_NONBLOCK);
    if (opened == ENOENT) return std::nullopt;
    if (opened != 0) throw FileError(file, FileStep::open, std::error_code(opened, std::generic_category()));
    runstep({}, FileStep::open, file, [&] { return mustbeplain(descriptor.get()); });
    std::string bytes;
    runstep(fault, FileStep::read, file, [&] { return readupto(descriptor.get(), limit, bytes); });
    return bytes;
}

bool fileexists(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void writefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    Descriptor descriptor;
    runstep(fault, FileStep::open, file, [&] { return openfile(descriptor, file, O_WRONLY | O_CREAT | O_TRUNC); });
    runstep(fault, FileStep::write, file, [&] { return writeall(descriptor.get(), bytes); });
    runstep(fault, FileStep::close, file, [&] { return closefile(descriptor); });
}

void replacefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    const fs::path beside = newfileof(file);
    writenew(beside, bytes, fault);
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

} // namespace tessaro
