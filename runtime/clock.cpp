// The machine's calendar date.
#include "runtime/clock.h"

#include <ctime>

namespace tessaro {

Date SystemClock::today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace tessaro
