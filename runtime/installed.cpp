// Whether the running game is an installed copy: its folder inside one of
// the system's folders for installed programs.
#include "runtime/programdir.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// The names a path is made of, "." and ".." worked out, without the empty
// name a trailing separator leaves.
std::vector<fs::path> namesof(const fs::path& path)
{
    std::vector<fs::path> names;
    for (const fs::path& name : path.lexically_normal())
        if (!name.empty()) names.push_back(name);
    return names;
}

bool liesin(const fs::path& folder, const fs::path& root)
{
    if (!root.is_absolute()) return false;
    const std::vector<fs::path> inner = namesof(folder);
    const std::vector<fs::path> outer = namesof(root);
    if (outer.size() > inner.size()) return false;
    for (std::size_t at = 0; at < outer.size(); ++at)
        if (!samename(inner[at], outer[at])) return false;
    return true;
}

} // namespace

bool installedcopy(const fs::path& programdir, const std::vector<fs::path>& roots)
{
    if (!programdir.is_absolute()) return false;
    for (const fs::path& root : roots)
        if (liesin(programdir, root)) return true;
    return false;
}

} // namespace tessaro
