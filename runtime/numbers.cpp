// Number texts and values.
#include "runtime/numbers.h"

#include <limits>

namespace tessaro {

// Turns integers into display text and back, and holds the division and range limits used on them.
// Apart from spacednum, which builds on plainnum, the functions stand alone and keep no state.
std::string plainnum(long long value) { return std::to_string(value); }

std::string spacednum(long long value)
{
    // Built in place: GCC 12 with Debian's packaging flags takes " " + text
    // for an overlapping copy (a false -Wrestrict warning).
    std::string text = value < 0 ? std::string() : std::string(" ");
    text += plainnum(value);
    return text;
}

long long numvalue(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    constexpr long long limit = std::numeric_limits<long long>::max();
    long long magnitude = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // The test runs before the multiplication, so nothing overflows: after 922337203685477580
        // a digit 7 still fits exactly, an 8 gives the limit. Once there, further digits leave it
        // there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // The magnitude stops at the positive limit, so negating it cannot overflow.
    return negative ? -magnitude : magnitude;
}

// The divisor must not be zero. C++ division truncates, so -7 by 2 gives -3 with a remainder, and
// the differing signs lower it to -4.
long long floordiv(long long dividend, long long divisor)
{
    long long quotient = dividend / divisor;
    if ((dividend % divisor != 0) && ((dividend < 0) != (divisor < 0))) --quotient;
    return quotient;
}

long long remainderof(long long dividend, long long divisor) { return dividend % divisor; }

std::int16_t saturate16(long long value)
{
    if (value < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

} // namespace tessaro
