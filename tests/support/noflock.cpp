// flock taken on its way to the C library: the program's own definition
// comes before the library's, and passes calls on to it while not refused.
#include "tests/support/noflock.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>

namespace tessaro::testing {
namespace {
std::atomic<bool> refused{false};
} // namespace

FlockRefused::FlockRefused() { refused = true; }
FlockRefused::~FlockRefused() { refused = false; }

} // namespace tessaro::testing

extern "C" int flock(int fd, int operation)
{
    if (tessaro::testing::refused) {
        errno = ENOLCK;
        return -1;
    }
    using Flock = int (*)(int, int);
    static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}
