// flock of this test program, refused while a FlockRefused lives and
// otherwise handed to the C library's own. A file of its own: the C
// library's struct flock, which <fcntl.h> brings, would share the name.
#include "tests/support/filecallspy.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>

namespace tessaro::testing {
namespace {
std::atomic<bool> refused{false};
} // namespace

FlockRefused::FlockRefused() { refused = true; }
FlockRefused::~FlockRefused() { refused = false; }

bool flockrefused() { return refused; }

} // namespace tessaro::testing

extern "C" int flock(int fd, int operation) noexcept
{
    if (tessaro::testing::flockrefused()) {
        errno = ENOLCK;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}
