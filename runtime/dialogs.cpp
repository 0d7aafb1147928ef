// The plain wait of a box-less Dialogs.
#include "runtime/dialogs.h"

#include <thread>

namespace tessaro {

bool Dialogs::wait(std::string_view /*text*/, std::string_view /*title*/, const std::function<bool()>& ready,
                   std::chrono::milliseconds patience)
{
    constexpr auto pause = std::chrono::milliseconds(5);
    const auto giveup = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= giveup) return false;
        std::this_thread::sleep_for(pause);
    }
}

} // namespace tessaro
