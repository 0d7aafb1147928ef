// fsync, fdatasync, rename and mkdir of this test program: each call is
// handed to the C library's own (the next definition of the name, found
// through dlsym) and noted for the spy that listens.
#include "tests/support/filecallspy.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tessaro::testing {
namespace {

struct Notes {
    std::mutex lock;
    bool listening = false;
    std::vector<SeenCall> calls;
};

Notes& notes()
{
    static Notes kept;
    return kept;
}

// The path the descriptor's file has now; empty when the system will not say.
std::filesystem::path pathof(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0) return {};
    return std::string(target, static_cast<std::size_t>(length));
}

// Everything a plain file holds, read through a new open of it: the
// descriptor synced may be open for writing only.
std::string bytesof(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const int reader = ::open(link.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return {};
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(reader);
    return bytes;
}

void note(SeenCall call)
{
    Notes& kept = notes();
    const std::lock_guard<std::mutex> held(kept.lock);
    if (kept.listening) kept.calls.push_back(std::move(call));
}

bool listening()
{
    Notes& kept = notes();
    const std::lock_guard<std::mutex> held(kept.lock);
    return kept.listening;
}

// A sync that went through; what the looking does to errno is undone.
void notesync(int fd)
{
    if (!listening()) return;
    const int saved = errno;
    note({SeenCall::Kind::sync, pathof(fd), {}, bytesof(fd)});
    errno = saved;
}

std::atomic<long long> syncdelayms{0};

// What a slow disk adds to a sync, on whatever thread makes it.
void slowdown()
{
    if (const long long delay = syncdelayms.load()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FileCallSpy::FileCallSpy()
{
    Notes& kept = notes();
    const std::lock_guard<std::mutex> held(kept.lock);
    kept.calls.clear();
    kept.listening = true;
}

FileCallSpy::~FileCallSpy()
{
    Notes& kept = notes();
    const std::lock_guard<std::mutex> held(kept.lock);
    kept.listening = false;
    kept.calls.clear();
}

SlowSyncs::SlowSyncs(std::chrono::milliseconds delay) { syncdelayms = delay.count(); }
SlowSyncs::~SlowSyncs() { syncdelayms = 0; }

std::vector<SeenCall> FileCallSpy::calls() const
{
    Notes& kept = notes();
    const std::lock_guard<std::mutex> held(kept.lock);
    return kept.calls;
}

} // namespace tessaro::testing

extern "C" {

int fsync(int fd)
{
    static const auto real = tessaro::testing::next<int (*)(int)>("fsync");
    tessaro::testing::slowdown();
    const int result = real(fd);
    if (result == 0) tessaro::testing::notesync(fd);
    return result;
}

int fdatasync(int fd)
{
    static const auto real = tessaro::testing::next<int (*)(int)>("fdatasync");
    tessaro::testing::slowdown();
    const int result = real(fd);
    if (result == 0) tessaro::testing::notesync(fd);
    return result;
}

// The C library declares it as throwing nothing.
int rename(const char* from, const char* to) noexcept
{
    static const auto real = tessaro::testing::next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0) {
        const int saved = errno;
        tessaro::testing::note({tessaro::testing::SeenCall::Kind::rename, from, to, {}});
        errno = saved;
    }
    return result;
}

// The C library declares it as throwing nothing.
int mkdir(const char* path, mode_t mode) noexcept
{
    static const auto real = tessaro::testing::next<int (*)(const char*, mode_t)>("mkdir");
    const int result = real(path, mode);
    if (result == 0) {
        const int saved = errno;
        tessaro::testing::note({tessaro::testing::SeenCall::Kind::makefolder, path, {}, {}});
        errno = saved;
    }
    return result;
}

} // extern "C"
