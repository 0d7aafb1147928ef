// The program's folder on Windows, from the module's own path.
#include "runtime/programdir.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace tessaro {

std::filesystem::path programdir()
{
    // MAX_PATH is only a first guess: long paths are allowed, and the call
    // says it cut the path by filling the buffer to the last character.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::filesystem::current_path();
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace tessaro
