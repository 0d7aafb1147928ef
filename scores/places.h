// Where the high-score tables are kept: beside the program when its folder
// can be written, in the player's own data folder when it cannot.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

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

// The program's folder when this user may write it, as a portable copy or
// the build folder; otherwise the player's data folder (made on the first
// save), with the program's folder read where it has no table.
TableFolders tablefolders(const std::filesystem::path& programdir, const std::filesystem::path& userdir);

// The table of a size to read: the player's own when there is anything of
// that name, else the one beside the program.
std::filesystem::path readablescorefile(const TableFolders& folders, int tiles);

} // namespace tessaro
