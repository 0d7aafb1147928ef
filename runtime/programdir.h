// The folders the game finds on the system: the one the running program was
// started from, the system's folders for installed programs, and the
// player's own data folder.
#pragma once

#include <filesystem>
#include <vector>

namespace tessaro {

// The folder of the running executable, without a trailing separator; the
// current folder when the system cannot tell.
std::filesystem::path programdir();

// The system's folders for installed programs: /usr and /opt on Linux (as
// the system names them, links resolved); the Program Files folders and the
// player's own programs folder (%LOCALAPPDATA%\Programs) on Windows. Those
// the system cannot name are left out.
std::vector<std::filesystem::path> installroots();

// Whether a program in `programdir` is an installed copy of the game: its
// folder is one of `roots` or lies inside one. Paths are compared name by
// name, as the system compares names (ignoring case on Windows), never as
// text: /usrx is not inside /usr. A relative or empty folder is no
// installed copy.
bool installedcopy(const std::filesystem::path& programdir, const std::vector<std::filesystem::path>& roots);

// Whether two names in a path are one to the system: the same text on
// Linux, the same text but for case on Windows.
bool samename(const std::filesystem::path& one, const std::filesystem::path& other);

// The game's folder among the player's own data, where the system's custom
// puts it: $XDG_DATA_HOME/tessaro, by default ~/.local/share/tessaro, on
// Linux; %LOCALAPPDATA%\Tessaro on Windows. It need not exist yet. Empty
// when the system names no such place.
std::filesystem::path userdatadir();

// Whether this user may make new files in the folder.
bool folderwritable(const std::filesystem::path& folder);

} // namespace tessaro
