// Text and number terms.
#include "runtime/terms.h"

#include <cstdio>
#include <limits>

namespace tessaro {

namespace {

// UTF-8 bytes after a character's first have 10 as their top two bits, so the bytes that fail this
// test mark where characters begin: of the two bytes C3 A9, only C3 does.
bool iscontinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Byte offset just past the first `count` characters of a UTF-8 text.
std::size_t prefixbytes(std::string_view utf8, std::size_t count)
{
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < utf8.size() && seen < count; ++seen) {
        // The first byte is stepped over untested, so the loop advances even on a stray
        // continuation byte; the inner loop then takes the rest, and a cut never splits a
        // character.
        ++pos;
        while (pos < utf8.size() && iscontinuation(static_cast<unsigned char>(utf8[pos]))) ++pos;
    }
    return pos;
}

} // namespace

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
        // The test comes before the multiplication, since signed overflow is undefined. At
        // 922337203685477580 a next digit 7 still fits and gives exactly the limit, while 8
        // saturates; once there, further digits leave it at the limit.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // The magnitude never exceeds the limit, so negating it cannot overflow; negative texts bottom
    // out at minus the limit.
    return negative ? -magnitude : magnitude;
}

std::string datetext(const Date& date)
{
    char text[32];
    // Zero padding makes 2024, 3, 5 into 2024/03/05, so texts with four-digit years sort in date
    // order.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
    return text;
}

std::string fixedfield(std::string_view utf8, std::size_t width)
{
    std::string field(utf8.substr(0, prefixbytes(utf8, width)));
    // The cut text has at most width characters, so this unsigned subtraction cannot wrap.
    field.append(width - charcount(field), ' ');
    return field;
}

std::string lastchars(std::string_view utf8, std::size_t count)
{
    const std::size_t total = charcount(utf8);
    if (total <= count) return std::string(utf8);
    return std::string(utf8.substr(prefixbytes(utf8, total - count)));
}

std::string_view trimspaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    // Empty or all-space text ends here, as substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

long long floordiv(long long dividend, long long divisor)
{
    long long quotient = dividend / divisor;
    // Division truncates toward zero, so an inexact negative quotient is one too high: -7 by 2
    // gives -3, then -4. The divisor must not be zero.
    if ((dividend % divisor != 0) && ((dividend < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Pairs with truncating division, not with floordiv: -7 by 2 leaves -1.
long long remainderof(long long dividend, long long divisor) { return dividend % divisor; }

std::optional<std::int16_t> to16(long long value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::int16_t saturate16(long long value)
{
    if (value < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

std::size_t charcount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        if (!iscontinuation(static_cast<unsigned char>(byte))) ++count;
    return count;
}

} // namespace tessaro
