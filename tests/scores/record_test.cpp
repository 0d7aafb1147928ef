// The 22-byte records of the score files, against exact bytes.
#include "scores/record.h"
#include "tests/support/tablebytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaro {
namespace {

using namespace std::string_literals;
using testing::blankrecord;
using testing::recordof;
using testing::tableof;

const std::string spaces10(10, ' ');
// Expected in a name wherever its bytes cannot be decoded.
const std::string bad = "\xEF\xBF\xBD";  // U+FFFD

struct RecordCase {
    // This becomes part of the test's name, so it must be unique among the rows and hold only
    // letters and digits, as GoogleTest requires.
    const char* what;
    ScoreRecord row;
    std::string bytes;
};

class RecordForm : public ::testing::TestWithParam<RecordCase> {};

// One case serves both directions, so its name must already be padded to ten characters: that is
// how decoding returns it, and an unpadded name would fail on the way back.
TEST_P(RecordForm, WritesAndReadsTheExactBytes)
{
    const auto& [what, row, bytes] = GetParam();
    ASSERT_EQ(bytes.size(), recordbytes);
    EXPECT_EQ(encoderecord(row), bytes);
    const ScoreRecord back = decoderecord(bytes);
    EXPECT_EQ(back.name, row.name);
    EXPECT_EQ(back.score, row.score);
    EXPECT_EQ(back.date, row.date);
}

// The score -35 is 0xFFDD in 16 bits, stored as DD then FF. In the chinese row five characters of
// two bytes fill the name field, so the five spaces that pad the text to ten characters are
// dropped when it is written.
INSTANTIATE_TEST_SUITE_P(Rows, RecordForm, ::testing::Values(
    RecordCase{"torvelin", {"Torvelin  ", 1660, "2024/03/05"}, recordof("Torvelin", 1660, "2024/03/05")},
    // One record written out in full: the score's two bytes go low first.
    RecordCase{"negative", {"Ann       ", -35, "1999/12/31"}, "Ann       \xDD\xFF" "1999/12/31"},
    RecordCase{"extremes", {"a         ", -32768, "2000/01/01"}, recordof("a", -32768, "2000/01/01")},
    RecordCase{"top", {"b         ", 32767, "2000/01/01"}, recordof("b", 32767, "2000/01/01")},
    // Five Chinese characters fill the ten bytes; 許功蓋 end in 0x5C.
    RecordCase{"chinese", {"許功蓋王明     ", 500, "2024/03/05"},
               recordof("\xB3\x5C\xA5\x5C\xBB\x5C\xA4\xFD\xA9\xFA", 500, "2024/03/05")},
    RecordCase{"blank", {spaces10, 0, spaces10}, blankrecord}
), [](const auto& row) { return std::string(row.param.what); });

TEST(RecordForm, NamesAreCutToWholeCharactersWithinTenBytes)
{
    struct Cut {
        std::string name;
        std::string bytes;
    };
    // The sixth Chinese character would need bytes 11 and 12, so it is left out. After abcdefghi
    // one byte is free, too little for 許, and a space fills it. The emoji has no form in the
    // file's encoding and becomes one question mark.
    for (const auto& [name, bytes] : {Cut{"一二三四五六    ", "\xA4\x40\xA4\x47\xA4\x54\xA5\x7C\xA4\xAD"},
                                      Cut{"abcdefghi許", "abcdefghi "},
                                      Cut{"Ann😀      ", "Ann?      "}}) {
        EXPECT_EQ(encoderecord({name, 0, spaces10}).substr(0, 10), bytes) << name;
    }
}

TEST(RecordForm, DamagedRecordsReadWhatIsThere)
{
    struct Damaged {
        const char* what;
        // Cases with a zero byte need the s suffix; without it the string would end at that byte.
        std::string bytes;
        std::string name;
        std::int16_t score;
        std::string date;
    };
    // Missing text reads as spaces, and a score with only one of its bytes reads as 0. In badbytes
    // the lead byte before "!" is replaced alone, so "!" survives, while the unmapped pair A3 FE
    // becomes one replacement character. The ten bytes thus give nine characters, and a space is
    // added to make ten.
    for (const auto& c : {
             Damaged{"empty", "", spaces10, 0, spaces10},
             Damaged{"nameonly", "Bob", "Bob       ", 0, spaces10},
             Damaged{"onescorebyte", "Bob       \x05", "Bob       ", 0, spaces10},
             Damaged{"halfdate", "Bob       \x05\x00" "2024/"s, "Bob       ", 5, "2024/     "},
             // A stray byte, a lead byte before "!", an unmapped pair, and a
             // lead byte cut off by the end of the field.
             Damaged{"badbytes", "\xFF\xA4!ob\xA3\xFE\x80x\xA4" "\x05\x00" "2024/03/05"s,
                     bad + bad + "!ob" + bad + "\xC2\x80" + "x" + bad + " ", 5, "2024/03/05"},
         }) {
        const ScoreRecord row = decoderecord(c.bytes);
        EXPECT_EQ(row.name, c.name) << c.what;
        EXPECT_EQ(row.score, c.score) << c.what;
        EXPECT_EQ(row.date, c.date) << c.what;
    }
}

TEST(TableForm, AlwaysTenRows)
{
    const std::string first = recordof("Torvelin", 1660, "2024/03/05");
    const std::string table = tableof({first});
    ASSERT_EQ(table.size(), tablebytes);

    const auto rows = decodetable(table);
    ASSERT_EQ(rows.size(), tablerows);
    EXPECT_EQ(rows[0].score, 1660);
    // Rows made up to fill the table must be written as blank records, or this round trip would
    // change the bytes.
    EXPECT_EQ(encodetable(rows), table);

    // Short, cut inside a record, and too long: ten rows, written back clean.
    EXPECT_EQ(encodetable(decodetable(first)), table);
    // Fifteen bytes hold the name, the score and three characters of the date, so the name is
    // still whole.
    EXPECT_EQ(decodetable(first.substr(0, 15))[0].name, "Torvelin  ");
    EXPECT_EQ(encodetable(decodetable(table + "trailing junk")), table);
    EXPECT_EQ(encodetable(decodetable("")), encodetable({}));
    EXPECT_EQ(encodetable({}).size(), tablebytes);
}

TEST(ScoreFile, NamedBySide)
{
    struct Name {
        int tiles;
        const char* file;
    };
    // The number in the file name is the board's side, the square root of the tiles plus one: 8
    // tiles give 3, and 48 give 7.
    for (const auto& [tiles, file] : {Name{8, "userscore3"}, Name{15, "userscore4"}, Name{24, "userscore5"},
                                      Name{35, "userscore6"}, Name{48, "userscore7"}})
        EXPECT_EQ(scorefile("/games/tessaro", tiles), std::filesystem::path("/games/tessaro") / file);
}

} // namespace
} // namespace tessaro
