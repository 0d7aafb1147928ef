// Fixed fields, substrings and dates as text.
#include "runtime/clock.h"
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(DateText, FourTwoTwoDigits)
{
    EXPECT_EQ(datetext({2024, 3, 15}), "2024/03/15");
    EXPECT_EQ(datetext({2026, 12, 22}), "2026/12/22");
    // The year is filled to four digits, which keeps the month and day at fixed places in the
    // text.
    EXPECT_EQ(datetext({999, 1, 1}), "0999/01/01");
}

TEST(FixedField, CutsAndPadsByCharacters)
{
    struct Case { const char* text; const char* field; };
    // Twelve Chinese characters are cut to ten, though they take 36 bytes in UTF-8; cutting by
    // bytes would leave only three whole ones.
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
    // A text shorter than the count asked for comes back whole, without padding.
    EXPECT_EQ(lastchars("abc", 8), "abc");
    // Two characters are taken here, which are six bytes.
    EXPECT_EQ(lastchars("許功蓋", 2), "功蓋");
    EXPECT_EQ(trimspaces("  a b  "), "a b");
    EXPECT_EQ(trimspaces("          "), "");
    EXPECT_EQ(trimspaces(""), "");
}

} // namespace
} // namespace tessaro
