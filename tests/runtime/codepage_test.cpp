// Code page 950 both ways: names as the score files hold them.
#include "runtime/codepage.h"

#include <gtest/gtest.h>

#include <ios>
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
    // The other form of the four box-drawing characters reads the same.
    DecodeCase{"doublehorizontalA2A4", "\xA2\xA4", "═"},
    DecodeCase{"doubleleftteeA2A5", "\xA2\xA5", "╞"},
    DecodeCase{"doublecrossA2A6", "\xA2\xA6", "╪"},
    DecodeCase{"doublerightteeA2A7", "\xA2\xA7", "╡"},
    // Not a pair: a user-defined lead byte before a byte that cannot follow.
    DecodeCase{"userleadbeforedel", "\x81\x7F", bad + "\x7F"},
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
    EncodeCase{"exactfit", "abcdefgh許", 10, "abcdefgh\xB3\x5C"},
    // Private-use characters past the last user-defined cell have no form.
    EncodeCase{"privateF849", "A\xEF\xA1\x89" "B", nolimit, "A?B"},
    EncodeCase{"privateF8F8", "\xEF\xA3\xB8", nolimit, "?"},
    EncodeCase{"privateF8FF", "\xEF\xA3\xBF", nolimit, "?"},
    EncodeCase{"userdefinedpastlimit", "abcdefghi\xEE\xBA\xB8", 10, "abcdefghi"}
), [](const auto& row) { return std::string(row.param.what); });

// Pairs that read as the character and that the character writes back, in
// every build alike: tables written on Windows are rewritten on Linux and the
// other way round, and must keep their bytes.
struct PairCase {
    const char* what;
    std::string bytes;
    std::string text;
};

class Pair950 : public ::testing::TestWithParam<PairCase> {};

TEST_P(Pair950, ReadsAndWritesTheSameBytes)
{
    EXPECT_EQ(decode950(GetParam().bytes), GetParam().text);
    EXPECT_EQ(encode950(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pair950, ::testing::Values(
    // The user-defined areas, first and last cells, in the order of their
    // private-use code points.
    PairCase{"FA40isE000", "\xFA\x40", "\xEE\x80\x80"},
    PairCase{"FA7EisE03E", "\xFA\x7E", "\xEE\x80\xBE"},
    PairCase{"FAA1isE03F", "\xFA\xA1", "\xEE\x80\xBF"},
    PairCase{"FB40isE09D", "\xFB\x40", "\xEE\x82\x9D"},
    PairCase{"FEFEisE310", "\xFE\xFE", "\xEE\x8C\x90"},
    PairCase{"8E40isE311", "\x8E\x40", "\xEE\x8C\x91"},
    PairCase{"A0FEisEEB7", "\xA0\xFE", "\xEE\xBA\xB7"},
    PairCase{"8140isEEB8", "\x81\x40", "\xEE\xBA\xB8"},
    PairCase{"817EisEEF6", "\x81\x7E", "\xEE\xBB\xB6"},
    PairCase{"81A1isEEF7", "\x81\xA1", "\xEE\xBB\xB7"},
    PairCase{"8240isEF55", "\x82\x40", "\xEE\xBD\x95"},
    PairCase{"8DFEisF6B0", "\x8D\xFE", "\xEF\x9A\xB0"},
    PairCase{"C6A1isF6B1", "\xC6\xA1", "\xEF\x9A\xB1"},
    PairCase{"C6FEisF70E", "\xC6\xFE", "\xEF\x9C\x8E"},
    PairCase{"C740isF70F", "\xC7\x40", "\xEF\x9C\x8F"},
    PairCase{"C7FEisF7AB", "\xC7\xFE", "\xEF\x9E\xAB"},
    PairCase{"C840isF7AC", "\xC8\x40", "\xEF\x9E\xAC"},
    PairCase{"C8FEisF848", "\xC8\xFE", "\xEF\xA1\x88"},
    // Ordinary characters beside the areas.
    PairCase{"C67Eordinary", "\xC6\x7E", "籲"},
    PairCase{"F9FEordinary", "\xF9\xFE", "▓"},
    PairCase{"A140ordinary", "\xA1\x40", "\xE3\x80\x80"},
    // A name as a Windows build stores it.
    PairCase{"name81408141", "\x81\x40\x81\x41" "Ann", "\xEE\xBA\xB8\xEE\xBA\xB9" "Ann"},
    // The four box-drawing characters with two forms write the Windows one.
    PairCase{"doublehorizontalF9F9", "\xF9\xF9", "═"},
    PairCase{"doubleleftteeF9E9", "\xF9\xE9", "╞"},
    PairCase{"doublecrossF9EA", "\xF9\xEA", "╪"},
    PairCase{"doublerightteeF9EB", "\xF9\xEB", "╡"}
), [](const auto& row) { return std::string(row.param.what); });

// Every pair that reads as a private-use character is a user-defined cell:
// together they are U+E000 to U+F848, each once, and each writes back its pair.
TEST(Codepage950, UserDefinedCellsFillTheirPrivateUseRange)
{
    constexpr char32_t first = 0xE000;
    constexpr char32_t last = 0xF848;
    std::string seen(last - first + 1, '\0');
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = decode950(pair);
            if (text.size() != 3 || static_cast<unsigned char>(text[0]) < 0xEE ||
                static_cast<unsigned char>(text[0]) > 0xEF)
                continue;
            const char32_t codepoint = ((static_cast<unsigned char>(text[0]) & 0x0FU) << 12) |
                                       ((static_cast<unsigned char>(text[1]) & 0x3FU) << 6) |
                                       (static_cast<unsigned char>(text[2]) & 0x3FU);
            if (codepoint < first || codepoint > 0xF8FF) continue;  // outside the private-use area
            ASSERT_LE(codepoint, last) << std::hex << lead << ' ' << trail;
            EXPECT_EQ(seen[codepoint - first], '\0') << std::hex << lead << ' ' << trail;
            seen[codepoint - first] = '\1';
            EXPECT_EQ(encode950(text), pair) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(seen.find('\0'), std::string::npos) << "no pair reads as U+" << std::hex << first + seen.find('\0');
}

TEST(Codepage950, ChineseRoundTrips)
{
    const std::string name = "王小明許功蓋";
    EXPECT_EQ(decode950(encode950(name)), name);
}

} // namespace
} // namespace tessaro
