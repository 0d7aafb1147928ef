// Trying a file call again while another process holds what it needs.
#pragma once

#include <chrono>
#include <thread>

namespace tessaro {

// Calls `attempt`, which gives 0 or an errno-style code, a few milliseconds
// apart for as long as `held` calls its code a passing hold-up and `patience`
// has not run out; gives the last code. The wait is taken in short steps
// rather than in one blocking call, so that it ends when the patience does
// even if the holder never lets go, or as soon as `held` says the hold-up
// no longer counts. The calling thread waits all the while: a save runs it
// on a thread of its own, never on the windows'.
template <typename Attempt, typename Held>
int retrywhileheld(std::chrono::milliseconds patience, Attempt attempt, Held held)
{
    const auto giveup = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int code = attempt();
        if (code == 0 || !held(code) || std::chrono::steady_clock::now() >= giveup) return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace tessaro
