// The system calls under the file services, one thin set per platform
// (posix/filecalls.cpp, win32/filecalls.cpp). Each gives 0 or a C error
// number (the errno values, the same on every platform), so that files.cpp
// runs the same steps everywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro::filecalls {

// An open file of the system's, closed when it goes.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isopen() const { return handle_ != closed; }
    // Closes the file now; 0 or the error the system reports only here (some
    // file systems tell of a failed write at the close). Closed either way.
    int close();

    // The platform's own handle: a descriptor, or a Windows HANDLE.
    std::intptr_t handle() const { return handle_; }
    void take(std::intptr_t handle) { handle_ = handle; }

private:
    static constexpr std::intptr_t closed = -1;
    std::intptr_t handle_ = closed;
};

// How a file is opened. No open follows a link in the file's own place or
// waits on a pipe or device without a partner.
enum class OpenMode {
    read,           // an existing file, to read
    replace,        // an existing file, to be replaced: refused when its bits say it is not to be written
    overwrite,      // an existing file, to write over; not emptied yet
    createnew,      // to write, made here and now: fails with EEXIST when the name is taken
    lock,           // to lock, made when missing; reading is enough. Where the system
                    // allows it (Windows), nothing may remove or rename it while it is open.
};
int open(OpenFile& file, const std::filesystem::path& path, OpenMode mode);

// Whether the open file is a plain file: EISDIR for a folder, ELOOP for a
// link, EINVAL for a pipe, socket or device. With `sole`, EMLINK when it
// has a second name too.
int checkplain(const OpenFile& file, bool sole);

// What a new file takes over from the one it replaces: on POSIX systems its
// mode bits, owner and group. Giving the owner and group is done where the
// system lets this user do it, and silently left where not.
struct Inherited {
    std::optional<unsigned> permissions;
    std::optional<unsigned> owner;
    std::optional<unsigned> group;
};
int inherited(const OpenFile& file, Inherited& traits);
int inherit(const OpenFile& file, const Inherited& traits);

int read(const OpenFile& file, std::size_t limit, std::string& bytes);
int truncate(const OpenFile& file);
int write(const OpenFile& file, std::string_view bytes);
// Puts the file's bytes on the disk.
int sync(const OpenFile& file);

// Moves `from` over `to`, replacing it at once.
int rename(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes a file; one that is already gone is no failure.
int remove(const std::filesystem::path& path);
// Makes one folder; EEXIST when something has the name already.
int makefolder(const std::filesystem::path& path);
// Makes a change to the folder's entries (a rename into it, a folder made
// in it) survive a power cut; where the platform does this itself, nothing.
// The change is already there for every reader, so a failure is not told.
void syncfolder(const std::filesystem::path& folder);

// An exclusive lock on the open file, or EAGAIN at once while another holds it.
int trylock(const OpenFile& file);
void unlock(const OpenFile& file);

// An exclusive lock on the folder itself, held through `held`, or EAGAIN at
// once while another holds it: a lock that no removal, replacement or
// renaming of a file inside can undo. Where the system keeps a file that is
// held open from being removed or renamed (Windows, for the lock file) it
// is not needed, and nothing is held; likewise where the folder's file
// system has no such locks, and the lock file's own lock serves alone.
int trylockfolder(OpenFile& held, const std::filesystem::path& folder);

// Whether the path still names the open file: not removed, renamed, or
// replaced by another since it was opened.
bool stillnamed(const OpenFile& file, const std::filesystem::path& path);

unsigned long processid();
// Whether a process of that number runs on this machine.
bool processrunning(unsigned long process);

} // namespace tessaro::filecalls
