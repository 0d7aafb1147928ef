// The program's folder on Windows, from the module's own path, and the
// player's data folder under %LOCALAPPDATA%.
#include "runtime/programdir.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace tessaro {

namespace fs = std::filesystem;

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
            return fs::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

fs::path userdatadir()
{
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (length == 0) return {};
    std::wstring value(length, L'\0');
    const DWORD written = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), length);
    if (written == 0 || written >= length) return {};
    value.resize(written);
    const fs::path folder(value);
    if (!folder.is_absolute()) return {};
    return folder / L"Tessaro";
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
