// One row of a high-score table and the table's file form: ten 22-byte
// records, the name in code page 950 so that every build reads the same file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

struct ScoreRecord {
    std::string name;       // 10 characters, UTF-8, space padded; all spaces in a blank row
    std::int16_t score = 0;
    std::string date;       // "yyyy/mm/dd", or 10 spaces in a blank row
};

inline constexpr std::size_t recordbytes = 22;
inline constexpr std::size_t tablerows = 10;
inline constexpr std::size_t tablebytes = recordbytes * tablerows;

ScoreRecord blankrecord();

// The record's 22 bytes: name (10 bytes, code page 950, space padded), score
// (16-bit little-endian), date (10 bytes).
std::string encoderecord(const ScoreRecord& record);
// Reads a record from up to 22 bytes; what is missing reads as blank, and
// bytes that are not valid code page 950 as a replacement character.
ScoreRecord decoderecord(std::string_view bytes);

// Always ten rows, whatever the length of the bytes: a short file gives
// blank rows where it ends, and bytes past the tenth record are not read.
std::vector<ScoreRecord> decodetable(std::string_view bytes);
// Always ten records, 220 bytes: missing rows are written blank.
std::string encodetable(const std::vector<ScoreRecord>& rows);

// "userscore" and the board's side, in the given folder.
std::filesystem::path scorefile(const std::filesystem::path& folder, int tiles);

} // namespace tessaro
