// The program's folder on Windows, from the module's own path; the folders
// installed programs live in, as the shell names them; and the player's
// data folder under %LOCALAPPDATA%.
#include "runtime/programdir.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// The path with each of its names in full, where the program was started
// through an 8.3 short name (C:\PROGRA~1); as it was where the system
// cannot say.
fs::path longform(const fs::path& path)
{
    const DWORD length = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return path;
    std::wstring buffer(length, L'\0');
    const DWORD written = GetLongPathNameW(path.c_str(), buffer.data(), length);
    if (written == 0 || written >= length) return path;
    buffer.resize(written);
    return buffer;
}

// A folder the shell knows; empty when it knows none of that kind.
fs::path knownfolder(REFKNOWNFOLDERID which)
{
    PWSTR found = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(which, KF_FLAG_DONT_VERIFY, nullptr, &found)) && found != nullptr) folder = found;
    CoTaskMemFree(found);
    return folder;
}

// An absolute folder that a variable of the system's names; empty when it
// is not set or names no absolute path.
fs::path environmentfolder(const wchar_t* variable)
{
    const DWORD length = GetEnvironmentVariableW(variable, nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(variable, value.data(), length);
    if (written == 0 || written >= length) return {};
    value.resize(written);
    const fs::path folder(value);
    if (!folder.is_absolute()) return {};
    return folder;
}

} // namespace

fs::path programdir()
{
    // MAX_PATH is only a first guess: long paths are allowed, and the call
    // says it cut the path by filling the buffer to the last character.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return fs::current_path();
        if (length < buffer.size()) {
            buffer.resize(length);
            return longform(fs::path(buffer).parent_path());
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<fs::path> installroots()
{
    // Where an administrator installs programs for everyone, and where a
    // player installs one for themselves, as the per-player package does.
    // The game is a 32-bit program: on 64-bit Windows the shell names the
    // 32-bit folder as both Program Files, and the 64-bit one only through
    // the variable Windows sets for such programs.
    std::vector<fs::path> roots;
    for (const KNOWNFOLDERID* which : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
        const fs::path folder = knownfolder(*which);
        if (!folder.empty()) roots.push_back(folder);
    }
    const fs::path native = environmentfolder(L"ProgramW6432");
    if (!native.empty()) roots.push_back(native);
    // Wine's shell does not know the player's own programs folder; it is
    // where Windows puts it, in the player's local application data.
    fs::path own = knownfolder(FOLDERID_UserProgramFiles);
    const fs::path local = environmentfolder(L"LOCALAPPDATA");
    if (own.empty() && !local.empty()) own = local / L"Programs";
    if (!own.empty()) roots.push_back(own);
    return roots;
}

bool samename(const fs::path& one, const fs::path& other)
{
    // As NTFS compares names: each character by itself, case aside.
    const std::wstring& a = one.native();
    const std::wstring& b = other.native();
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

fs::path userdatadir()
{
    const fs::path local = environmentfolder(L"LOCALAPPDATA");
    if (local.empty()) return {};
    return local / L"Tessaro";
}

bool folderwritable(const fs::path& folder)
{
    // Permissions on Windows are lists that only an attempt reads right: a
    // file made, and gone again as it is closed.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const fs::path probe =
            folder / (L"tessaro-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
        const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

} // namespace tessaro
