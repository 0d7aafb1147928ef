// What became of a solved game's score: a row of the table, no row, or a
// save that failed, with the reason the player was shown.
#pragma once

#include <string>

namespace tessaro {

struct SaveResult {
    enum class Kind { entered, notentered, failed };
    Kind kind = Kind::notentered;
    // The row the score took, 1 to 10, when it was entered.
    int rank = 0;
    // The message the failure's box showed, when the save failed.
    std::string reason;
};

} // namespace tessaro
