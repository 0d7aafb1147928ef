// Number texts, number values, the clock's division and 16-bit scores.
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessaro {
namespace {

TEST(NumberText, PlainAndSpaced)
{
    // The spaced form puts a blank where a minus sign would stand: 7 gives " 7", but -1 stays
    // "-1". Zero counts as positive.
    struct Case { long long value; const char* plain; const char* spaced; };
    const Case cases[] = {
        {0, "0", " 0"},
        {7, "7", " 7"},
        {1660, "1660", " 1660"},
        {-1, "-1", "-1"},
        {-250, "-250", "-250"},
        {-32768, "-32768", "-32768"},
        {100000, "100000", " 100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainnum(c.value), c.plain) << c.value;
        EXPECT_EQ(spacednum(c.value), c.spaced) << c.value;
    }
}

TEST(NumberValue, ReadsLeadingNumber)
{
    // Leading blanks are skipped, then one sign, then digits up to the first other character, so "
    // -7xyz" is -7. A blank after the sign ends it: "- 5" is 0. Too many digits stop at the
    // largest value.
    struct Case { const char* text; long long value; };
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"05", 5},
        {" 1660", 1660},
        {"-250", -250},
        {"+42", 42},
        {"   -7xyz", -7},
        {"12 34", 12},
        {"3.9", 3},
        {"- 5", 0},
        {"99999999999999999999999", std::numeric_limits<long long>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(numvalue(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntegerDivision, FloorsAndKeepsDividendSign)
{
    // The two results do not belong together below zero. For -61 by 60 the quotient rounds down to
    // -2 while the rest is -1, and -2 * 60 - 1 is -121, not -61.
    struct Case { long long a, b, quotient, rest; };
    const Case cases[] = {
        {125, 60, 2, 5},
        {59, 60, 0, 59},
        {60, 60, 1, 0},
        {-1, 60, -1, -1},
        {-61, 60, -2, -1},
        {3600, 60, 60, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floordiv(c.a, c.b), c.quotient) << c.a;
        EXPECT_EQ(remainderof(c.a, c.b), c.rest) << c.a;
    }
}

TEST(SixteenBits, ValuesBeyondTheRangeStopAtItsEnds)
{
    // A plain cast would usually wrap 32768 round to -32768, turning a high score into the lowest.
    struct Case { long long value; std::int16_t saturated; };
    const Case cases[] = {
        {0, 0},
        {32767, 32767},
        {-32768, -32768},
        {32768, 32767},
        {-32769, -32768},
        {-1000000, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(saturate16(c.value), c.saturated) << c.value;
}

} // namespace
} // namespace tessaro
