// Text and number terms the whole game speaks in: number texts, dates, fixed fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Decimal digits with "-" before a negative value: 7, 12, -250.
std::string plainnum(long long value);

// Plain number text with one leading space when the value is not negative:
// " 7", " 0", "-250". Verdicts and tables print numbers this way.
std::string spacednum(long long value);

// Reads a number the forgiving way: leading blanks skipped, an optional sign,
// then digits up to the first other character. No digits give 0. A value too
// large for the result saturates instead of wrapping.
long long numvalue(std::string_view text);

// "yyyy/mm/dd", the form dates take in the score tables.
std::string datetext(const Date& date);

// A fixed field of `width` characters (not bytes: the text is UTF-8): the
// first `width` characters of the text, padded with spaces.
std::string fixedfield(std::string_view utf8, std::size_t width);
inline std::string fixed10(std::string_view utf8) { return fixedfield(utf8, 10); }

// The last `count` characters of a UTF-8 text (all of it when shorter).
std::string lastchars(std::string_view utf8, std::size_t count);

// The text without the spaces at either end.
std::string_view trimspaces(std::string_view text);

// Integer division rounding toward minus infinity, and the remainder with the
// dividend's sign; for the clock's minutes and seconds.
long long floordiv(long long dividend, long long divisor);
long long remainderof(long long dividend, long long divisor);

// Narrowing to a 16-bit integer: no value outside -32768..32767.
std::optional<std::int16_t> to16(long long value);
// The same, but values beyond the range stop at its ends.
std::int16_t saturate16(long long value);

// Number of characters (code points) in a UTF-8 text.
std::size_t charcount(std::string_view utf8);

} // namespace tessaro
