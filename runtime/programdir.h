// The folders the game finds on the system: the one the running program was
// started from, and the player's own data folder.
#pragma once

#include <filesystem>

namespace tessaro {

// The folder of the running executable, without a trailing separator; the
// current folder when the system cannot tell.
std::filesystem::path programdir();

// The game's folder among the player's own data, where the system's custom
// puts it: $XDG_DATA_HOME/tessaro, by default ~/.local/share/tessaro, on
// Linux; %LOCALAPPDATA%\Tessaro on Windows. It need not exist yet. Empty
// when the system names no such place.
std::filesystem::path userdatadir();

// Whether this user may make new files in the folder.
bool folderwritable(const std::filesystem::path& folder);

} // namespace tessaro
