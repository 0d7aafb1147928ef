// The file calls on POSIX systems: open, read, write, fsync, rename, flock.
#include "runtime/filecalls.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::filecalls {

namespace {

namespace fs = std::filesystem;

constexpr mode_t newfilemode = 0666;  // narrowed by the user's umask
constexpr mode_t permissionbits = 07777;

// Every open: no link followed in the file's own place, no wait on a pipe
// or device without a partner, nothing handed on to programs started later.
constexpr int safeopen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int flagsof(OpenMode mode)
{
    switch (mode) {
    case OpenMode::read: return O_RDONLY;
    case OpenMode::replace: return O_WRONLY;
    case OpenMode::scratch: return O_WRONLY | O_CREAT;
    case OpenMode::createnew: return O_WRONLY | O_CREAT | O_EXCL;
    case OpenMode::lock: return O_RDONLY | O_CREAT;  // so a lock file made read-only still serves
    }
    return O_RDONLY;
}

int fd(const OpenFile& file) { return static_cast<int>(file.handle()); }

int lasterror() { return errno; }

int status(const OpenFile& file, struct stat& status)
{
    return ::fstat(fd(file), &status) == 0 ? 0 : lasterror();
}

} // namespace

OpenFile::~OpenFile()
{
    if (isopen()) ::close(static_cast<int>(handle_));
}

int OpenFile::close()
{
    const int descriptor = static_cast<int>(handle_);
    handle_ = closed;
    return ::close(descriptor) == 0 ? 0 : lasterror();
}

int open(OpenFile& file, const fs::path& path, OpenMode mode)
{
    int descriptor = -1;
    do descriptor = ::open(path.c_str(), flagsof(mode) | safeopen, newfilemode);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return lasterror();
    file.take(descriptor);
    return 0;
}

int checkplain(const OpenFile& file, bool sole)
{
    struct stat found {};
    if (const int failed = status(file, found)) return failed;
    if (S_ISDIR(found.st_mode)) return EISDIR;
    if (!S_ISREG(found.st_mode)) return EINVAL;
    return sole && found.st_nlink > 1 ? EMLINK : 0;
}

int inherited(const OpenFile& file, Inherited& traits)
{
    struct stat found {};
    if (const int failed = status(file, found)) return failed;
    traits.permissions = static_cast<unsigned>(found.st_mode & permissionbits);
    return 0;
}

int inherit(const OpenFile& file, const Inherited& traits)
{
    // The umask would otherwise narrow the bits the table had.
    if (!traits.permissions) return 0;
    return ::fchmod(fd(file), static_cast<mode_t>(*traits.permissions)) == 0 ? 0 : lasterror();
}

int read(const OpenFile& file, std::size_t limit, std::string& bytes)
{
    constexpr std::size_t chunk = 4096;
    char buffer[chunk];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(chunk, limit - bytes.size());
        const ssize_t got = ::read(fd(file), buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return lasterror();
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

int truncate(const OpenFile& file) { return ::ftruncate(fd(file), 0) == 0 ? 0 : lasterror(); }

int write(const OpenFile& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd(file), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lasterror();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int sync(const OpenFile& file) { return ::fsync(fd(file)) == 0 ? 0 : lasterror(); }

int rename(const fs::path& from, const fs::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lasterror();
}

void syncfolderof(const fs::path& file)
{
    // The new bytes are already in place for every reader when this runs,
    // so a failure here is not reported.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    OpenFile opened;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    opened.take(descriptor);
    ::fsync(descriptor);
}

int remove(const fs::path& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : lasterror();
}

int trylock(const OpenFile& file)
{
    int locked = -1;
    do locked = ::flock(fd(file), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return 0;
    return errno == EWOULDBLOCK ? EAGAIN : lasterror();
}

void unlock(const OpenFile& file) { ::flock(fd(file), LOCK_UN); }

unsigned long processid() { return static_cast<unsigned long>(::getpid()); }

} // namespace tessaro::filecalls
