// Fuzzes the score file reader: any bytes in a table's place must read as
// ten whole rows that write back as a clean table, and the scratch file
// reader must take any text.
#include "runtime/text.h"
#include "scores/record.h"
#include "scores/store.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool holds)
{
    if (!holds) std::abort();
}

void checkrows(const std::vector<tessaro::ScoreRecord>& rows)
{
    require(rows.size() == tessaro::tablerows);
    for (const tessaro::ScoreRecord& row : rows) {
        require(tessaro::charcount(row.name) == 10);
        require(tessaro::charcount(row.date) == 10);
    }
    // One write cleans a table: what it gives reads back to the same bytes.
    const std::string clean = tessaro::encodetable(rows);
    require(clean.size() == tessaro::tablebytes);
    require(tessaro::encodetable(tessaro::decodetable(clean)) == clean);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkrows(tessaro::decodetable(bytes));
    checkrows(tessaro::readinterchange(bytes));
    tessaro::decoderecord(bytes);
    return 0;
}
