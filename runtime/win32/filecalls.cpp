// The file calls on Windows: CreateFileW, FlushFileBuffers, MoveFileExW, LockFileEx.
#include "runtime/filecalls.h"

#include "runtime/retry.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace tessaro::filecalls {

namespace {

namespace fs = std::filesystem;

// Windows' own number for a full quota, which MinGW's headers do not name.
constexpr DWORD quotaexceeded = 1295;

// The callers compare failures against the C error numbers (std::errc), the
// same on every platform, so Windows' own codes are translated into them.
int errnoof(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case quotaexceeded: return ENOSPC;
    case ERROR_BUSY: return EBUSY;
    case ERROR_NOT_SUPPORTED: return EOPNOTSUPP;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    default: return EIO;
    }
}

int lasterror() { return errnoof(GetLastError()); }

HANDLE handleof(const OpenFile& file) { return reinterpret_cast<HANDLE>(file.handle()); }

DWORD attributesof(const fs::path& file) { return GetFileAttributesW(file.c_str()); }

bool isfolder(const fs::path& file)
{
    const DWORD attributes = attributesof(file);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows says "path not found" both when a folder on the way is missing
// and when one of them is a file; only the second means something is there.
bool passesthroughafile(const fs::path& file)
{
    for (fs::path above = file.parent_path(); !above.empty() && above != above.parent_path();
         above = above.parent_path()) {
        const DWORD attributes = attributesof(above);
        if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

// The reason an open failed, in the terms the other platforms give: a
// folder in the file's place, a path through a file, or Windows' own code.
int openfailure(const fs::path& file)
{
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && isfolder(file)) return EISDIR;
    if (error == ERROR_PATH_NOT_FOUND && passesthroughafile(file)) return ENOTDIR;
    return errnoof(error);
}

// Others may read a table while it is replaced, and the replace may rename
// over a file that a reader holds open.
constexpr DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The lock file is shared for everything but its removal: while any copy of
// the game holds it open, nothing removes, renames or replaces it, so that
// the lock of the copy holding it stays the lock of that name.
constexpr DWORD locksharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Every open takes a link or junction in the file's own place as itself
// rather than following it, so that it can be refused.
constexpr DWORD openflags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

struct Access {
    DWORD rights;
    DWORD disposition;
};

Access accessof(OpenMode mode)
{
    switch (mode) {
    case OpenMode::read: return {GENERIC_READ, OPEN_EXISTING};
    case OpenMode::replace: return {GENERIC_WRITE, OPEN_EXISTING};
    case OpenMode::overwrite: return {GENERIC_WRITE, OPEN_EXISTING};
    case OpenMode::createnew: return {GENERIC_WRITE, CREATE_NEW};
    case OpenMode::lock: return {GENERIC_READ, OPEN_ALWAYS};
    }
    return {GENERIC_READ, OPEN_EXISTING};
}

// A table to be replaced must not be a link, a folder or made read-only;
// what the player has made read-only stays as it is.
int refusedreplace(const fs::path& file)
{
    const DWORD attributes = attributesof(file);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    return 0;
}

} // namespace

OpenFile::~OpenFile()
{
    if (isopen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int OpenFile::close()
{
    const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
    handle_ = closed;
    return CloseHandle(handle) ? 0 : lasterror();
}

int open(OpenFile& file, const fs::path& path, OpenMode mode)
{
    if (mode == OpenMode::replace)
        if (const int refused = refusedreplace(path)) return refused;
    const Access access = accessof(mode);
    const HANDLE opened = CreateFileW(path.c_str(), access.rights, mode == OpenMode::lock ? locksharing : sharing,
                                      nullptr, access.disposition, openflags, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return openfailure(path);
    file.take(reinterpret_cast<std::intptr_t>(opened));
    return 0;
}

int checkplain(const OpenFile& file, bool sole)
{
    if (GetFileType(handleof(file)) != FILE_TYPE_DISK) return EINVAL;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handleof(file), &information)) return lasterror();
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    return sole && information.nNumberOfLinks > 1 ? EMLINK : 0;
}

// A Windows file's permissions are lists of its folder's; a new file beside
// it gets the same ones.
int inherited(const OpenFile& /*file*/, Inherited& /*traits*/) { return 0; }
int inherit(const OpenFile& /*file*/, const Inherited& /*traits*/) { return 0; }

int read(const OpenFile& file, std::size_t limit, std::string& bytes)
{
    constexpr std::size_t chunk = 4096;
    char buffer[chunk];
    while (bytes.size() < limit) {
        const DWORD want = static_cast<DWORD>(std::min(chunk, limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(handleof(file), buffer, want, &got, nullptr)) return lasterror();
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return 0;
}

int truncate(const OpenFile& file) { return SetEndOfFile(handleof(file)) ? 0 : lasterror(); }

int write(const OpenFile& file, std::string_view bytes)
{
    // WriteFile takes at most a DWORD at a time.
    constexpr std::size_t chunk = 1U << 30U;
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(std::min(chunk, bytes.size()));
        DWORD written = 0;
        if (!WriteFile(handleof(file), bytes.data(), want, &written, nullptr)) return lasterror();
        if (written == 0) return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

int sync(const OpenFile& file) { return FlushFileBuffers(handleof(file)) ? 0 : lasterror(); }

int rename(const fs::path& from, const fs::path& to)
{
    // A file held open cannot be renamed over, even when shared for deleting,
    // and is refused as access denied: Wine does so, and Windows without its
    // newer rename semantics. A reader holds a table only for a moment
    // (another copy of the game deciding its name box outside the lock, or
    // showing its leaderboard), so the move is tried again for a while; a
    // read-only table was refused before. WRITE_THROUGH: the call returns
    // only once the rename is on the disk.
    DWORD error = ERROR_SUCCESS;
    const auto move = [&] {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
        error = GetLastError();
        return isfolder(to) ? EISDIR : errnoof(error);
    };
    const auto held = [&](int code) {
        return code != EISDIR && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION);
    };
    return retrywhileheld(std::chrono::seconds(2), move, held);
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH has put a rename on the disk, and
// NTFS keeps a folder it made in its journal.
void syncfolder(const fs::path& /*folder*/) {}

int remove(const fs::path& path)
{
    if (DeleteFileW(path.c_str())) return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return 0;
    if (error == ERROR_PATH_NOT_FOUND) return passesthroughafile(path) ? ENOTDIR : 0;
    if (error == ERROR_ACCESS_DENIED && isfolder(path)) return EISDIR;
    return errnoof(error);
}

int makefolder(const fs::path& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr)) return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND && passesthroughafile(path)) return ENOTDIR;
    return errnoof(error);
}

int trylock(const OpenFile& file)
{
    OVERLAPPED whole{};
    if (LockFileEx(handleof(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EAGAIN : errnoof(error);
}

void unlock(const OpenFile& file)
{
    // Closing the handle also drops the lock, but only some time later.
    OVERLAPPED whole{};
    UnlockFileEx(handleof(file), 0, MAXDWORD, MAXDWORD, &whole);
}

// The lock file, open without sharing its removal, cannot be removed or
// renamed from under its lock: the folder needs no lock of its own.
int trylockfolder(OpenFile& /*held*/, const fs::path& /*folder*/) { return 0; }

bool stillnamed(const OpenFile& file, const fs::path& path)
{
    // A look at what the path names now, that stands in no one's way.
    OpenFile named;
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, sharing, nullptr, OPEN_EXISTING,
                                      openflags | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    named.take(reinterpret_cast<std::intptr_t>(handle));
    BY_HANDLE_FILE_INFORMATION opened{};
    BY_HANDLE_FILE_INFORMATION found{};
    return GetFileInformationByHandle(handleof(file), &opened) && GetFileInformationByHandle(handle, &found) &&
           opened.dwVolumeSerialNumber == found.dwVolumeSerialNumber && opened.nFileIndexHigh == found.nFileIndexHigh &&
           opened.nFileIndexLow == found.nFileIndexLow;
}

unsigned long processid() { return GetCurrentProcessId(); }

bool processrunning(unsigned long process)
{
    const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    // A process of another user's may not be opened, but runs.
    if (handle == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

} // namespace tessaro::filecalls
