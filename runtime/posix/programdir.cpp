// The program's folder on Linux, from the kernel's link to the running
// executable; the folders installed programs live in; and the player's data
// folder after the XDG base directories.
#include "runtime/programdir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// A variable that names a folder: set, and an absolute path (the XDG rules
// ignore a relative one).
fs::path folderfrom(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value != '/') return {};
    return value;
}

fs::path homedir()
{
    fs::path home = folderfrom("HOME");
    if (!home.empty()) return home;
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir == '/') return entry->pw_dir;
    return {};
}

} // namespace

fs::path programdir()
{
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed || program.empty()) return fs::current_path();
    return program.parent_path();
}

std::vector<fs::path> installroots()
{
    // The package's /usr/games and /usr/bin, /usr/local/bin of an install
    // from source, and /opt of programs installed whole. The program's
    // folder comes with its links resolved, so each root is named so too.
    std::vector<fs::path> roots;
    for (const char* root : {"/usr", "/opt"}) {
        roots.emplace_back(root);
        std::error_code unknown;
        const fs::path resolved = fs::canonical(root, unknown);
        if (!unknown && resolved != roots.back()) roots.push_back(resolved);
    }
    return roots;
}

bool samename(const fs::path& one, const fs::path& other) { return one == other; }

fs::path userdatadir()
{
    const fs::path data = folderfrom("XDG_DATA_HOME");
    if (!data.empty()) return data / "tessaro";
    const fs::path home = homedir();
    if (home.empty()) return {};
    return home / ".local" / "share" / "tessaro";
}

bool folderwritable(const fs::path& folder)
{
    // As the game's effective user; a read-only mount says no to anyone.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace tessaro
