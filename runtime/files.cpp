// The parts of file handling that are the same on every platform.
#include "runtime/files.h"

#include <string>
#include <system_error>

namespace tessaro {

namespace fs = std::filesystem;

std::string utf8path(const fs::path& file)
{
    const std::u8string text = file.u8string();
    return {text.begin(), text.end()};
}

namespace {

// "userscore3.new": the name every new file of a table starts with. Older
// builds of the game wrote exactly this one.
fs::path newfileprefix(const fs::path& file)
{
    fs::path prefix = file.filename();
    prefix += ".new";
    return prefix;
}

} // namespace

fs::path newfileof(const fs::path& file, unsigned long process, unsigned attempt)
{
    fs::path name = file;
    name += ".new." + std::to_string(process) + "-" + std::to_string(attempt);
    return name;
}

bool isnewfileof(const fs::path& candidate, const fs::path& file)
{
    const fs::path filename = candidate.filename();
    const fs::path start = newfileprefix(file);
    const auto& name = filename.native();
    const auto& prefix = start.native();
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    return name.size() == prefix.size() || (name.size() > prefix.size() + 1 && name[prefix.size()] == '.');
}

void removeleftovers(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code failed;
    fs::directory_iterator entries(folder, failed);
    // Tidying up is no part of a save: whatever cannot be removed stays.
    for (; !failed && entries != fs::directory_iterator(); entries.increment(failed)) {
        const fs::path& candidate = entries->path();
        // Links, pipes and folders of such a name are not ours; only their
        // name would go, but they are left for the player to see.
        if (isnewfileof(candidate, file) && fs::is_regular_file(fs::symlink_status(candidate, failed)) && !failed)
            fs::remove(candidate, failed);
        failed.clear();
    }
}

} // namespace tessaro
