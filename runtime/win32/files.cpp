// Whole files on Windows: CreateFileW, FlushFileBuffers, MoveFileExW and LockFileEx.
#include "runtime/files.h"

#include "runtime/retry.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace tessaro {

namespace {

namespace fs = std::filesystem;

constexpr unsigned newfileattempts = 100;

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
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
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

// A handle that is closed when it goes out of scope, unless closed before.
class Handle {
public:
    Handle() = default;
    ~Handle()
    {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle) { handle_ = handle; }
    HANDLE release()
    {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Runs one step: the fault hook first, then the system call, which gives 0
// or an error number. Any error becomes a FileError.
template <typename Call>
void runstep(const FaultHook& fault, FileStep step, const fs::path& file, Call call)
{
    int code = fault ? fault(step, file) : 0;
    if (code == 0) code = call();
    if (code != 0) throw FileError(file, step, std::error_code(code, std::generic_category()));
}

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

// Every open takes a link or junction in the file's own place as itself
// rather than following it, so that it can be refused.
constexpr DWORD openflags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

int openfile(Handle& handle, const fs::path& file, DWORD access, DWORD disposition)
{
    const HANDLE opened = CreateFileW(file.c_str(), access, sharing, nullptr, disposition, openflags, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return openfailure(file);
    handle.reset(opened);
    return 0;
}

int writeall(HANDLE handle, std::string_view bytes)
{
    // WriteFile takes at most a DWORD at a time.
    constexpr std::size_t chunk = 1U << 30U;
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(std::min(chunk, bytes.size()));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), want, &written, nullptr)) return lasterror();
        if (written == 0) return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

int readupto(HANDLE handle, std::size_t limit, std::string& bytes)
{
    constexpr std::size_t chunk = 4096;
    char buffer[chunk];
    while (bytes.size() < limit) {
        const DWORD want = static_cast<DWORD>(std::min(chunk, limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(handle, buffer, want, &got, nullptr)) return lasterror();
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return 0;
}

// Only plain files hold a table; a device, a pipe or a link in its place is
// reported instead of read.
int mustbeplain(HANDLE handle, DWORD& links)
{
    if (GetFileType(handle) != FILE_TYPE_DISK) return EINVAL;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) return lasterror();
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    links = information.nNumberOfLinks;
    return 0;
}

int mustbeplain(HANDLE handle)
{
    DWORD links = 0;
    return mustbeplain(handle, links);
}

// A scratch file is emptied and written over: a second name of some other
// file would have that file emptied instead.
int mustbeownplain(HANDLE handle)
{
    DWORD links = 0;
    if (const int plain = mustbeplain(handle, links)) return plain;
    return links > 1 ? EMLINK : 0;
}

int closefile(Handle& handle) { return CloseHandle(handle.release()) ? 0 : lasterror(); }

int removeplain(const fs::path& file) { return DeleteFileW(file.c_str()) ? 0 : lasterror(); }

// The file that is to be replaced, if any: it must be a plain file the user
// may write, for a replace of a file the player has made read-only, or of a
// link, would be a change the player did not allow.
int replaceable(const fs::path& file)
{
    const DWORD attributes = attributesof(file);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    Handle handle;
    const int opened = openfile(handle, file, GENERIC_WRITE, OPEN_EXISTING);
    if (opened == ENOENT) return 0;
    return opened != 0 ? opened : mustbeplain(handle.get());
}

// Creates the new file under a name that no file has yet: one that another
// process or a planted link holds is passed over for the next.
fs::path createnew(Handle& handle, const fs::path& file, const FaultHook& fault)
{
    static std::atomic<unsigned> attempts{0};
    const unsigned long process = GetCurrentProcessId();
    fs::path beside = newfileof(file, process, attempts++);
    for (unsigned tried = 1;; ++tried) {
        int code = fault ? fault(FileStep::open, beside) : 0;
        if (code == 0) code = openfile(handle, beside, GENERIC_WRITE, CREATE_NEW);
        if (code == 0) return beside;
        if (code != EEXIST || tried == newfileattempts)
            throw FileError(beside, FileStep::open, std::error_code(code, std::generic_category()));
        beside = newfileof(file, process, attempts++);
    }
}

fs::path writenew(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    Handle handle;
    const fs::path beside = createnew(handle, file, fault);
    try {
        runstep(fault, FileStep::write, beside, [&] { return writeall(handle.get(), bytes); });
        runstep(fault, FileStep::sync, beside, [&] { return FlushFileBuffers(handle.get()) ? 0 : lasterror(); });
        runstep(fault, FileStep::close, beside, [&] { return closefile(handle); });
    } catch (const FileError&) {
        if (handle.valid()) CloseHandle(handle.release());
        removeplain(beside);
        throw;
    }
    return beside;
}

int trylock(HANDLE handle)
{
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EAGAIN : errnoof(error);
}

} // namespace

struct FileLock::Held {
    Handle handle;
};

FileLock::FileLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
FileLock::FileLock(FileLock&&) noexcept = default;

FileLock::~FileLock()
{
    // Closing the handle also drops the lock, but only some time later.
    if (!held_) return;
    OVERLAPPED whole{};
    UnlockFileEx(held_->handle.get(), 0, MAXDWORD, MAXDWORD, &whole);
}

std::optional<std::string> readfile(const fs::path& file, std::size_t limit, const FaultHook& fault)
{
    Handle handle;
    int opened = fault ? fault(FileStep::open, file) : 0;
    if (opened == 0) opened = openfile(handle, file, GENERIC_READ, OPEN_EXISTING);
    if (opened == ENOENT) return std::nullopt;
    if (opened != 0) throw FileError(file, FileStep::open, std::error_code(opened, std::generic_category()));
    runstep({}, FileStep::open, file, [&] { return mustbeplain(handle.get()); });
    std::string bytes;
    runstep(fault, FileStep::read, file, [&] { return readupto(handle.get(), limit, bytes); });
    return bytes;
}

void writefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    Handle handle;
    // Not emptied on opening: only once it is known to be a plain file of
    // its own.
    runstep(fault, FileStep::open, file, [&] { return openfile(handle, file, GENERIC_WRITE, OPEN_ALWAYS); });
    runstep({}, FileStep::open, file, [&] { return mustbeownplain(handle.get()); });
    runstep(fault, FileStep::write, file, [&] {
        if (!SetEndOfFile(handle.get())) return lasterror();
        return writeall(handle.get(), bytes);
    });
    runstep(fault, FileStep::close, file, [&] { return closefile(handle); });
}

namespace {

// Moves the new file over the table. A file held open cannot be renamed
// over, even when shared for deleting, and is refused as access denied:
// Wine does so, and Windows without its newer rename semantics. A reader
// holds a table only for a moment (another copy of the game deciding its
// name box outside the lock, or showing its leaderboard), so the move is
// tried again for a while; a read-only table was refused before.
int renameover(const fs::path& beside, const fs::path& file)
{
    DWORD error = ERROR_SUCCESS;
    const auto move = [&] {
        if (MoveFileExW(beside.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
        error = GetLastError();
        return isfolder(file) ? EISDIR : errnoof(error);
    };
    const auto held = [&](int code) {
        return code != EISDIR && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION);
    };
    return retrywhileheld(std::chrono::seconds(2), move, held);
}

} // namespace

void replacefile(const fs::path& file, std::string_view bytes, const FaultHook& fault)
{
    runstep({}, FileStep::open, file, [&] { return replaceable(file); });
    const fs::path beside = writenew(file, bytes, fault);
    try {
        // WRITE_THROUGH: the call returns only once the rename is on the disk,
        // which is what syncing the folder does on the other platforms.
        runstep(fault, FileStep::rename, file, [&] { return renameover(beside, file); });
    } catch (const FileError&) {
        removeplain(beside);
        throw;
    }
}

void removefile(const fs::path& file, const FaultHook& fault)
{
    runstep(fault, FileStep::remove, file, [&] {
        if (DeleteFileW(file.c_str())) return 0;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return 0;
        if (error == ERROR_PATH_NOT_FOUND) return passesthroughafile(file) ? ENOTDIR : 0;
        if (error == ERROR_ACCESS_DENIED && isfolder(file)) return EISDIR;
        return errnoof(error);
    });
}

FileLock lockfile(const fs::path& file, std::chrono::milliseconds patience, const FaultHook& fault)
{
    auto held = std::make_unique<FileLock::Held>();
    runstep(fault, FileStep::open, file, [&] { return openfile(held->handle, file, GENERIC_READ, OPEN_ALWAYS); });
    runstep({}, FileStep::open, file, [&] { return mustbeplain(held->handle.get()); });
    runstep(fault, FileStep::lock, file, [&] {
        return retrywhileheld(
            patience, [&] { return trylock(held->handle.get()); }, [](int code) { return code == EAGAIN; });
    });
    return FileLock(std::move(held));
}

} // namespace tessaro
