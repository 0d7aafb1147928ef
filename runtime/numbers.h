// Numbers as the game writes and reads them: number texts, the forgiving
// number value of a text, the clock's division and 16-bit scores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro {

// Decimal digits with "-" before a negative value: 7, 12, -250.
std::string plainnum(long long value);

// Plain number text with one leading space when the value is not negative:
// " 7", " 0", "-250". Verdicts and tables print numbers this way.
std::string spacednum(long long value);

// Reads a number the forgiving way: leading blanks skipped, an optional sign,
// then digits up to the first other character. No digits give 0. A value too
// large for the result saturates instead of wrapping.
long long numvalue(std::string_view text);

// Integer division rounding toward minus infinity, and the remainder with the
// dividend's sign; for the clock's minutes and seconds.
long long floordiv(long long dividend, long long divisor);
long long remainderof(long long dividend, long long divisor);

// A score held to 16 bits: values beyond -32768..32767 stop at its ends.
std::int16_t saturate16(long long value);

} // namespace tessaro
