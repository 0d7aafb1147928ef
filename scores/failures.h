// Why a high-score file could not be read or written, in the player's words:
// one table of reasons for the save and for the leaderboard.
#pragma once

#include "runtime/files.h"

#include <string>
#include <system_error>

namespace tessaro {

// The reason a file step failed, as a short Chinese phrase; the system's
// number where no phrase fits.
std::string failurereason(std::error_code code);
// The same for a step of its own kind, where its kind tells more.
std::string failurereason(const FileError& error);

// The player's message when a table could not be saved.
std::string notsavedtext(const FileError& error);

// The player's message when the leaderboard could not read a table.
std::string notreadtext(const FileError& error);

} // namespace tessaro
