// Where the high-score tables are kept: beside a copy of the game that the
// player keeps in a folder of their own, in the player's data folder for an
// installed game or one whose folder cannot be written.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace tessaro {

struct TableFolders {
    // One folder for everything, such as the program's own. Not explicit:
    // a folder is a place for the tables.
    TableFolders(std::filesystem::path folder) : own(std::move(folder)) {}
    TableFolders(std::filesystem::path ownfolder, std::filesystem::path besideprogram)
        : own(std::move(ownfolder)), beside(std::move(besideprogram))
    {
    }

    // Where tables are written (and read first).
    std::filesystem::path own;
    // Set when `own` is the player's data folder: the program's folder,
    // whose tables are read for the sizes the player has none of their own.
    std::optional<std::filesystem::path> beside;
};

// The program's folder for a copy of the game in a folder of the player's
// own (the build folder, an unzipped one) that this user may write. The
// player's data folder (made on the first save), with the program's folder
// read where it has no table, for an installed copy, one in a folder inside
// `installroots` (whoever runs it, the superuser or an administrator too),
// and for one whose folder this user cannot write.
TableFolders tablefolders(const std::filesystem::path& programdir, const std::filesystem::path& userdir,
                          const std::vector<std::filesystem::path>& installroots);

// The table of a size to read: the player's own when there is anything of
// that name, else the one beside the program.
std::filesystem::path readablescorefile(const TableFolders& folders, int tiles);

} // namespace tessaro
