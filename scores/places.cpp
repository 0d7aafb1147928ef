// Choosing the tables' folder, and which copy of a table is read.
#include "scores/places.h"

#include "runtime/programdir.h"
#include "scores/record.h"

#include <system_error>

namespace tessaro {

namespace fs = std::filesystem;

TableFolders tablefolders(const fs::path& programdir, const fs::path& userdir, const std::vector<fs::path>& installroots)
{
    if (userdir.empty()) return {programdir};
    // An installed game's folder belongs to the system, even where its user
    // may write it: tables written there would outlive the package and be
    // read by every other player as the ones beside the program.
    if (!installedcopy(programdir, installroots) && folderwritable(programdir)) return {programdir};
    return {userdir, programdir};
}

fs::path readablescorefile(const TableFolders& folders, int tiles)
{
    const fs::path own = scorefile(folders.own, tiles);
    std::error_code failed;
    // Anything in the player's place, even something that cannot be read, is
    // theirs: it is reported rather than passed over.
    if (!folders.beside || fs::exists(fs::symlink_status(own, failed))) return own;
    return scorefile(*folders.beside, tiles);
}

} // namespace tessaro
