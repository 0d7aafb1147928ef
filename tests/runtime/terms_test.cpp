// Number texts, number values, dates, fixed fields and 16-bit narrowing.
#include "runtime/terms.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessaro {
namespace {

TEST(NumberText, PlainAndSpaced)
{
    struct Case { long long value; const char* plain; const char* spaced; };
    // The spaced form keeps a place for the sign: 7 becomes " 7", while -1 stays "-1" because the
    // minus already fills that place. Zero counts as positive.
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
    struct Case { const char* text; long long value; };
    // Leading spaces are skipped, then one sign may come, then digits up to the first other
    // character: "   -7xyz" gives -7. In "- 5" a space follows the sign, so no digit is read and
    // the value is 0. Too many digits stop at the largest long long instead of wrapping round.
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

TEST(DateText, FourTwoTwoDigits)
{
    EXPECT_EQ(datetext({2024, 3, 15}), "2024/03/15");
    EXPECT_EQ(datetext({2026, 12, 22}), "2026/12/22");
    // A year below 1000 is filled with zeros, so the text is ten characters long here too.
    EXPECT_EQ(datetext({999, 1, 1}), "0999/01/01");
}

TEST(FixedField, CutsAndPadsByCharacters)
{
    struct Case { const char* text; const char* field; };
    // Length is counted in characters, not UTF-8 bytes: 許功蓋 is nine bytes but three characters, so
    // seven spaces follow. Spaces in front are kept.
    const Case cases[] = {
        {"", "          "},
        {"Torvelin", "Torvelin  "},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"許功蓋", "許功蓋       "},
        {"一二三四五六七八九十十一", "一二三四五六七八九十"},
        {"  ab", "  ab      "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed10(c.text), c.field) << c.text;
        EXPECT_EQ(charcount(fixed10(c.text)), 10U) << c.text;
    }
}

TEST(Substrings, LastCharsAndTrim)
{
    EXPECT_EQ(lastchars("2024/03/15", 8), "24/03/15");
    EXPECT_EQ(lastchars("abc", 8), "abc");
    EXPECT_EQ(lastchars("許功蓋", 2), "功蓋");
    EXPECT_EQ(trimspaces("  a b  "), "a b");
    EXPECT_EQ(trimspaces("          "), "");
    EXPECT_EQ(trimspaces(""), "");
}

TEST(IntegerDivision, FloorsAndKeepsDividendSign)
{
    struct Case { long long a, b, quotient, rest; };
    // The two do not form a pair for negative numbers: -61 by 60 gives quotient -2, rounded down,
    // but rest -1, with the sign of the dividend. So quotient times divisor plus rest gives -121,
    // not -61.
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

TEST(SixteenBits, NarrowsOrRefuses)
{
    struct Case { long long value; bool fits; std::int16_t saturated; };
    // Each limit is tried with its neighbour just outside: 32767 fits, while 32768 gives no value
    // from to16 and 32767 from saturate16.
    const Case cases[] = {
        {0, true, 0},
        {32767, true, 32767},
        {-32768, true, -32768},
        {32768, false, 32767},
        {-32769, false, -32768},
        {-1000000, false, -32768},
    };
    for (const Case& c : cases) {
        const auto narrowed = to16(c.value);
        EXPECT_EQ(narrowed.has_value(), c.fits) << c.value;
        // A failed EXPECT does not end the test, so the value is read only where there is one.
        if (narrowed) {
            EXPECT_EQ(*narrowed, c.value);
        }
        EXPECT_EQ(saturate16(c.value), c.saturated) << c.value;
    }
}

} // namespace
} // namespace tessaro
