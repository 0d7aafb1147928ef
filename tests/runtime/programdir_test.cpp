// The program's folder, found from the running program itself; whether it
// is an installed copy; and the player's data folder, found where the
// system's custom puts it.
#include "runtime/programdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tessaro {
namespace {

namespace fs = std::filesystem;

TEST(ProgramDir, IsTheFolderHoldingThisProgram)
{
    const fs::path folder = programdir();
    ASSERT_TRUE(folder.is_absolute()) << folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    // The score tables are named by appending to this path: no separator at its end.
    EXPECT_FALSE(folder.filename().empty()) << folder;
    // The stem is compared so that runtime_tests and runtime_tests.exe both match, and a folder of
    // that name does not count.
    bool found = false;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().stem() == "runtime_tests" && entry.is_regular_file()) found = true;
    EXPECT_TRUE(found) << "runtime_tests is not in " << folder;
}

TEST(ProgramDir, DoesNotFollowTheCurrentFolder)
{
    const fs::path before = programdir();
    // The current folder belongs to the whole process, so it is put back before the check; later
    // tests then start where this one did, even when the check fails.
    const fs::path started = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    const fs::path after = programdir();
    fs::current_path(started);
    EXPECT_EQ(after, before);
}

struct InstalledCase {
    fs::path programdir;
    bool installed;
};

#ifndef _WIN32
const std::vector<fs::path> roots{"/usr", "/opt"};
const InstalledCase installedcases[] = {
    {"/usr/games", true},             // the package's
    {"/usr/local/bin", true},         // an install from source
    {"/usr/bin", true},
    {"/opt/tessaro/bin", true},
    {"/usr", true},
    {"/usr/local/bin/", true},        // a trailing separator
    {"/usr/./local/../games", true},
    {"/usrx/bin", false},             // named alike, but another folder
    {"/optional/tessaro", false},
    {"/home/ann/tessaro", false},     // unpacked into the player's home
    {"/home/ann/src/tessaro/build/default/app", false},
    {"/usr/../home/ann/tessaro", false},
    {"/", false},
    {"/USR/games", false},            // Linux tells case apart
    {"usr/games", false},             // relative: no place on the system
    {"", false},
};
#else
const std::vector<fs::path> roots{L"C:\\Program Files", L"C:\\Program Files (x86)",
                                  L"C:\\Users\\Ann\\AppData\\Local\\Programs"};
const InstalledCase installedcases[] = {
    {L"C:\\Program Files\\Tessaro", true},
    {L"C:\\Program Files (x86)\\Tessaro", true},
    {L"C:\\Users\\Ann\\AppData\\Local\\Programs\\Tessaro", true},  // the per-player package's
    {L"c:\\PROGRAM FILES\\Tessaro", true},  // Windows does not tell case apart
    {L"C:/Program Files/Tessaro", true},
    {L"C:\\Program Files\\", true},
    {L"C:\\Program Files (x86)x\\Tessaro", false},
    {L"C:\\Program FilesX\\Tessaro", false},
    {L"D:\\Program Files\\Tessaro", false},        // another drive
    {L"C:\\Users\\Ann\\Games\\Tessaro", false},  // unzipped into the player's folder
    {L"C:\\Users\\Ann\\AppData\\Local\\Tessaro", false},
    {L"C:\\Program Files\\..\\Games\\Tessaro", false},
    {L"Program Files\\Tessaro", false},
    {L"", false},
};
#endif

TEST(InstalledCopy, IsAFolderInsideOneForInstalledPrograms)
{
    for (const InstalledCase& c : installedcases)
        EXPECT_EQ(installedcopy(c.programdir, roots), c.installed) << c.programdir;
    EXPECT_FALSE(installedcopy(roots.front() / "games", {}));
    // A root that the system could not name is no root.
    EXPECT_FALSE(installedcopy(roots.front() / "games", {fs::path()}));
}

TEST(InstallRoots, AreTheSystemsFoldersForPrograms)
{
    const std::vector<fs::path> found = installroots();
#ifndef _WIN32
    EXPECT_NE(std::find(found.begin(), found.end(), fs::path("/usr")), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), fs::path("/opt")), found.end());
#else
    // The shell's folders, the ones the system's variables name too.
    const wchar_t* variables[] = {L"ProgramFiles", L"LOCALAPPDATA"};
    for (const wchar_t* variable : variables) {
        const wchar_t* value = _wgetenv(variable);
        ASSERT_NE(value, nullptr);
        fs::path expected = value;
        if (std::wstring(variable) == L"LOCALAPPDATA") expected /= L"Programs";
        EXPECT_TRUE(installedcopy(expected / L"Tessaro", found)) << expected << " among " << ::testing::PrintToString(found);
    }
#endif
    for (const fs::path& root : found) EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_FALSE(installedcopy(programdir(), found)) << "the test program is no installed copy";
}

// Sets an environment variable for one case, and puts it back afterwards.
class Variable {
public:
    Variable(const char* name, std::optional<std::string> value) : name_(name)
    {
        // The old value is copied out before set() runs, because changing the environment may
        // invalidate the pointer getenv returned. A variable that was not set leaves before_
        // empty, and the destructor then unsets it again.
        if (const char* before = std::getenv(name)) before_ = before;
        set(value);
    }
    ~Variable() { set(before_); }
    // A copy would put the old value back a second time, perhaps while another case has its own
    // value set.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    void set(const std::optional<std::string>& value) const
    {
#ifdef _WIN32
        // Widening char by char is right for ASCII names only, such as the ones used here.
        const std::wstring wide(name_.begin(), name_.end());
        if (value) SetEnvironmentVariableW(wide.c_str(), fs::path(*value).c_str());
        else SetEnvironmentVariableW(wide.c_str(), nullptr);
#else
        // The 1 lets setenv overwrite a value that is already there; with 0 the old one would
        // stay.
        if (value) ::setenv(name_.c_str(), value->c_str(), 1);
        else ::unsetenv(name_.c_str());
#endif
    }
    std::string name_;
    std::optional<std::string> before_;
};

#ifndef _WIN32
TEST(UserDataDir, FollowsTheXdgBaseDirectories)
{
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path folder;
    };
    // Unset, empty and relative values of XDG_DATA_HOME all fall back to .local/share under HOME;
    // only an absolute one is used itself.
    const Case cases[] = {
        {"/data/of/ann", "/home/ann", "/data/of/ann/tessaro"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/tessaro"},
        {"", "/home/ann", "/home/ann/.local/share/tessaro"},
        // A relative path is no base directory.
        {"data", "/home/ann", "/home/ann/.local/share/tessaro"},
    };
    for (const Case& c : cases) {
        // Both need a name: an unnamed Variable would be destroyed at the end of its own
        // statement, before userdatadir() reads the environment.
        const Variable xdg("XDG_DATA_HOME", c.xdg);
        const Variable home("HOME", c.home);
        EXPECT_EQ(userdatadir(), c.folder) << c.xdg.value_or("(unset)");
    }
}
#else
TEST(UserDataDir, IsUnderLocalAppData)
{
    {
        const Variable local("LOCALAPPDATA", "C:\\Users\\Ann\\AppData\\Local");
        EXPECT_EQ(userdatadir(), fs::path(L"C:\\Users\\Ann\\AppData\\Local\\Tessaro"));
    }
    const Variable local("LOCALAPPDATA", std::nullopt);
    // With no LOCALAPPDATA the answer is an empty path, so a caller has to check for it before
    // appending a file name.
    EXPECT_EQ(userdatadir(), fs::path());
}
#endif

TEST(FolderWritable, SaysWhetherNewFilesCanBeMade)
{
    const fs::path folder = fs::temp_directory_path();
    EXPECT_TRUE(folderwritable(folder));
    // A folder that does not exist counts as not writable; the answer is false, not an exception.
    EXPECT_FALSE(folderwritable(folder / "no such folder of tessaro"));
}

} // namespace
} // namespace tessaro
