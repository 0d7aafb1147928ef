// Score files as the tests write them out, byte by byte and never through
// the game's own encoder: a record's 22 bytes and a table of ten records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::testing {

// One record: the name's bytes and then blanks up to ten, the score as two
// bytes with the low one first, the date's bytes and then blanks up to ten.
inline std::string recordof(std::string_view name, std::int16_t score, std::string_view date)
{
    constexpr std::size_t fieldbytes = 10;
    if (name.size() > fieldbytes || date.size() > fieldbytes)
        throw std::invalid_argument("a field of a record holds ten bytes at most");
    const auto bits = static_cast<std::uint16_t>(score);
    std::string bytes(name);
    bytes.append(fieldbytes - name.size(), ' ');
    bytes += static_cast<char>(bits & 0xFFU);
    bytes += static_cast<char>(bits >> 8U);
    bytes += date;
    bytes.append(fieldbytes - date.size(), ' ');
    return bytes;
}

// A blank row: a name of blanks, the score 0, a date of blanks.
inline const std::string blankrecord = recordof("", 0, "");

// A whole table: the records given, then blank ones up to ten.
inline std::string tableof(const std::vector<std::string>& records)
{
    constexpr std::size_t rows = 10;
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    for (std::size_t row = records.size(); row < rows; ++row) bytes += blankrecord;
    return bytes;
}

} // namespace tessaro::testing
