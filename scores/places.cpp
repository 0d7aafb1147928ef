// Choosing the tables' folder, and which copy of a table is read.
#include "scores/places.h"

#include "runtime/programdir.h"
#include "scores/record.h"

#include <system_error>

namespace tessaro {

namespace fs = std::filesystem;

TableFolders tablefolders(const fs::path& programdir, const fs::path& userdir)
{
    if (userdir.empty() || folderwritable(programdir)) return {programdir};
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
