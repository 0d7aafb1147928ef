// High-score rows and their 22-byte records.
#include "scores/record.h"

#include "core/sizes.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

#include <algorithm>

namespace tessaro {

namespace {

// Converts score rows to and from a fixed layout: name at byte 0, score at 10, date at 12. The
// table functions go row by row through encoderecord and decoderecord, which leave the text to the
// field helpers. Those fit each text to ten, so a written record keeps its 22 bytes and the next
// starts where the reader looks for it.
constexpr std::size_t fieldbytes = 10;  // name and date: 10 bytes in the file, 10 characters in memory
constexpr std::size_t nameat = 0;
constexpr std::size_t scoreat = 10;
constexpr std::size_t dateat = 12;
constexpr unsigned bytebits = 8;
constexpr unsigned bytemask = 0xFF;

// A 10-byte text field read back as 10 characters; bytes that are missing
// read as spaces.
std::string readfield(std::string_view bytes, std::size_t at)
{
    if (at >= bytes.size()) return fixed10("");
    return fixed10(decode950(bytes.substr(at, fieldbytes)));
}

// At most 10 bytes of the text, whole characters only, padded with spaces.
std::string writefield(std::string_view text)
{
    // The limit must hold: a longer result would make the unsigned padding count below wrap round.
    std::string bytes = encode950(text, fieldbytes);
    bytes.append(fieldbytes - bytes.size(), ' ');
    return bytes;
}

std::int16_t readscore(std::string_view bytes)
{
    // The score's two bytes end where the date starts; with only one of them present the score
    // reads as 0.
    if (bytes.size() < dateat) return 0;
    // Unsigned, so a byte of 0x80 or more is not sign-extended into the other half. Bytes 2C 01
    // give 0x012C, 300.
    const auto low = static_cast<unsigned char>(bytes[scoreat]);
    const auto high = static_cast<unsigned char>(bytes[scoreat + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << bytebits)));
}

} // namespace

ScoreRecord blankrecord() { return {fixed10(""), 0, fixed10("")}; }

std::string encoderecord(const ScoreRecord& record)
{
    const auto score = static_cast<std::uint16_t>(record.score);
    std::string bytes = writefield(record.name);
    bytes += static_cast<char>(score & bytemask);
    bytes += static_cast<char>((score >> bytebits) & bytemask);
    bytes += writefield(record.date);
    return bytes;
}

ScoreRecord decoderecord(std::string_view bytes)
{
    bytes = bytes.substr(0, std::min(bytes.size(), recordbytes));
    return {readfield(bytes, nameat), readscore(bytes), readfield(bytes, dateat)};
}

std::vector<ScoreRecord> decodetable(std::string_view bytes)
{
    std::vector<ScoreRecord> rows;
    // With 30 bytes, row 1 gets the last 8: part of a name, score 0 and a blank date. Rows 2 to 9
    // are blank.
    for (std::size_t at = 0; rows.size() < tablerows; at += recordbytes)
        rows.push_back(at < bytes.size() ? decoderecord(bytes.substr(at)) : blankrecord());
    return rows;
}

std::string encodetable(const std::vector<ScoreRecord>& rows)
{
    std::string bytes;
    // Rows past the tenth are dropped.
    for (std::size_t row = 0; row < tablerows; ++row)
        bytes += encoderecord(row < rows.size() ? rows[row] : blankrecord());
    return bytes;
}

std::filesystem::path scorefile(const std::filesystem::path& folder, int tiles)
{
    return folder / ("userscore" + plainnum(sideof(tiles)));
}

} // namespace tessaro
