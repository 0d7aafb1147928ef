// Code page 950 both ways: names as the score files hold them.
#include "runtime/codepage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tessaro {
namespace {

const std::string bad = "\xEF\xBF\xBD";  // U+FFFD

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string text;
};

class Decode950 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode950, GivesUtf8)
{
    EXPECT_EQ(decode950(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, Decode950, ::testing::Values(
    DecodeCase{"ascii", "Torvelin  ", "Torvelin  "},
    DecodeCase{"chinese", "\xA4\xA4\xA4\xE5", "中文"},
    // The second bytes are 0x5C, a backslash on its own.
    DecodeCase{"backslashtrail", "\xB3\x5C\xA5\x5C\xBB\x5C", "許功蓋"},
    DecodeCase{"leadatend", "AB\xA4", "AB" + bad},
    DecodeCase{"strayff", "\xFF" "A", bad + "A"},
    // A lead byte before a byte that cannot follow it: that byte is kept.
    DecodeCase{"leadbeforeascii", "\xA4!", bad + "!"},
    DecodeCase{"leadbeforedel", "\xA4\x7F", bad + "\x7F"},
    // A well-formed pair with no character behind it is one replacement.
    DecodeCase{"unmappedpair", "\xA3\xFE" "A", bad + "A"},
    DecodeCase{"empty", "", ""}
), [](const auto& row) { return std::string(row.param.what); });

struct EncodeCase {
    const char* what;
    std::string text;
    std::size_t limit;
    std::string bytes;
};

class Encode950 : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode950, GivesBig5)
{
    EXPECT_EQ(encode950(GetParam().text, GetParam().limit), GetParam().bytes);
}

constexpr std::size_t nolimit = std::numeric_limits<std::size_t>::max();

INSTANTIATE_TEST_SUITE_P(Cases, Encode950, ::testing::Values(
    EncodeCase{"ascii", "Torvelin", nolimit, "Torvelin"},
    EncodeCase{"backslashtrail", "許功蓋", nolimit, "\xB3\x5C\xA5\x5C\xBB\x5C"},
    EncodeCase{"emoji", "A😀B", nolimit, "A?B"},
    EncodeCase{"replacement", bad, nolimit, "?"},
    EncodeCase{"brokenutf8", "A\xC3", nolimit, "A?"},
    EncodeCase{"strayContinuation", "\x80Z", nolimit, "?Z"},
    // A two-byte character that would end past the limit is left out whole.
    EncodeCase{"ninebytesthenchinese", "abcdefghi許", 10, "abcdefghi"},
    EncodeCase{"sixchinese", "一二三四五六", 10, "\xA4\x40\xA4\x47\xA4\x54\xA5\x7C\xA4\xAD"},
    EncodeCase{"exactfit", "abcdefgh許", 10, "abcdefgh\xB3\x5C"}
), [](const auto& row) { return std::string(row.param.what); });

TEST(Codepage950, ChineseRoundTrips)
{
    const std::string name = "王小明許功蓋";
    EXPECT_EQ(decode950(encode950(name)), name);
}

} // namespace
} // namespace tessaro
