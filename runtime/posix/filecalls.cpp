// The file calls on POSIX systems: open, read, write, fsync, rename, and
// flock or, where a file system has no flock, fcntl record locks.
#include "runtime/filecalls.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::filecalls {

namespace {

namespace fs = std::filesystem;

constexpr mode_t newfilemode = 0666;    // narrowed by the user's umask
constexpr mode_t newfoldermode = 0777;  // likewise
constexpr mode_t permissionbits = 07777;
constexpr mode_t writebits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr uid_t superuser = 0;

// Every open: no link followed in the file's own place, no wait on a pipe
// or device without a partner, nothing handed on to programs started later.
constexpr int safeopen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int flagsof(OpenMode mode)
{
    switch (mode) {
    case OpenMode::read: return O_RDONLY;
    case OpenMode::replace: return O_WRONLY;
    case OpenMode::overwrite: return O_WRONLY;
    case OpenMode::createnew: return O_WRONLY | O_CREAT | O_EXCL;
    case OpenMode::lock: return O_RDWR | O_CREAT;  // a record lock needs a file open for writing
    }
    return O_RDONLY;
}

int fd(const OpenFile& file) { return static_cast<int>(file.handle()); }

int lasterror() { return errno; }

int status(const OpenFile& file, struct stat& status)
{
    return ::fstat(fd(file), &status) == 0 ? 0 : lasterror();
}

// The superuser may open any file for writing; a table its player made
// read-only for everyone is still not to be replaced.
int madereadonly(const OpenFile& file)
{
    if (::geteuid() != superuser) return 0;
    struct stat found {};
    if (const int failed = status(file, found)) return failed;
    return S_ISREG(found.st_mode) && (found.st_mode & writebits) == 0 ? EACCES : 0;
}

// A file system without flock (some network ones) answers one of these.
bool noflock(int code) { return code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL; }

// A record lock on the whole file. Open file description locks, where the
// system has them, belong to the open file as flock's do, so two opens in
// one process exclude each other too; elsewhere the process's own.
int recordlock(const OpenFile& file, short type)
{
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    const int command = F_OFD_SETLK;
#else
    const int command = F_SETLK;
#endif
    int locked = -1;
    do locked = ::fcntl(fd(file), command, &whole);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return 0;
    return errno == EAGAIN || errno == EACCES ? EAGAIN : lasterror();
}

int openwith(const fs::path& path, int flags)
{
    int descriptor = -1;
    do descriptor = ::open(path.c_str(), flags | safeopen, newfilemode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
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
    int descriptor = openwith(path, flagsof(mode));
    // A lock file made read-only still serves, for flock.
    if (descriptor < 0 && errno == EACCES && mode == OpenMode::lock) descriptor = openwith(path, O_RDONLY | O_CREAT);
    if (descriptor < 0) return lasterror();
    file.take(descriptor);
    if (mode != OpenMode::replace) return 0;
    const int refused = madereadonly(file);
    if (refused != 0) file.close();
    return refused;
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
    traits.owner = static_cast<unsigned>(found.st_uid);
    traits.group = static_cast<unsigned>(found.st_gid);
    return 0;
}

int inherit(const OpenFile& file, const Inherited& traits)
{
    // Owner and group first: giving them away clears the set-id bits, which
    // the mode then puts back.
    if (traits.owner && traits.group) {
        const auto owner = static_cast<uid_t>(*traits.owner);
        const auto group = static_cast<gid_t>(*traits.group);
        // Failing that, a group of the player's own at least.
        if ((owner != ::geteuid() || group != ::getegid()) && ::fchown(fd(file), owner, group) != 0 &&
            ::fchown(fd(file), static_cast<uid_t>(-1), group) != 0) {
            // Neither: the new table is the player's own, as any file they make.
        }
    }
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

void syncfolder(const fs::path& folder)
{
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

int makefolder(const fs::path& path) { return ::mkdir(path.c_str(), newfoldermode) == 0 ? 0 : lasterror(); }

int trylock(const OpenFile& file)
{
    int locked = -1;
    do locked = ::flock(fd(file), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return 0;
    if (errno == EWOULDBLOCK) return EAGAIN;
    return noflock(errno) ? recordlock(file, F_WRLCK) : lasterror();
}

void unlock(const OpenFile& file)
{
    // Whichever of the two the file holds; dropping the other is harmless.
    ::flock(fd(file), LOCK_UN);
    recordlock(file, F_UNLCK);
}

int trylockfolder(OpenFile& held, const fs::path& folder)
{
    // Anyone may remove, replace or rename a file of a folder they may
    // write, even one held open and locked; the folder itself cannot be
    // removed or replaced while it holds the tables.
    int descriptor = -1;
    do descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    // A folder this user may not list still takes files: the lock file's
    // own lock serves.
    if (descriptor < 0) return errno == EACCES ? 0 : lasterror();
    held.take(descriptor);
    int locked = -1;
    do locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return 0;
    const int code = errno;
    held.close();
    if (code == EWOULDBLOCK) return EAGAIN;
    // A network file system's flock, made of record locks, needs a file open
    // for writing, which a folder never is (EBADF): the lock file's serves.
    return noflock(code) || code == EBADF ? 0 : code;
}

bool stillnamed(const OpenFile& file, const fs::path& path)
{
    struct stat opened {};
    struct stat named {};
    return status(file, opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

unsigned long processid() { return static_cast<unsigned long>(::getpid()); }

bool processrunning(unsigned long process)
{
    const auto id = static_cast<pid_t>(process);
    if (id <= 0 || static_cast<unsigned long>(id) != process) return false;
    // A process of another user's answers "not permitted", but runs.
    return ::kill(id, 0) == 0 || errno == EPERM;
}

} // namespace tessaro::filecalls
