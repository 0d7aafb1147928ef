// A file system without flock, as some network ones are: while refused, every
// flock of this test program fails with ENOLCK. POSIX systems only.
#pragma once

namespace tessaro::testing {

// While one of these lives, flock is refused.
class FlockRefused {
public:
    FlockRefused();
    ~FlockRefused();
    FlockRefused(const FlockRefused&) = delete;
    FlockRefused& operator=(const FlockRefused&) = delete;
};

} // namespace tessaro::testing
