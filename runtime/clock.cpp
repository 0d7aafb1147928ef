// The machine's calendar date, and dates as text.
#include "runtime/clock.h"

#include <cstdio>
#include <ctime>

namespace tessaro {

std::string datetext(const Date& date)
{
    char text[32];
    // Zero padding keeps a four-digit year's date at ten characters: 2024, 3, 7 gives
    // "2024/03/07".
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
    return text;
}

Date SystemClock::today() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace tessaro
