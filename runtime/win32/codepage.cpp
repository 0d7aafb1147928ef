// Code page 950 characters through the Windows conversion calls.
#include "runtime/codepage.h"

// windows.h's min and max macros would otherwise replace std::min and std::max.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>

namespace tessaro::platform {

namespace {

constexpr UINT big5 = 950;
// Enough for one character either way: two bytes of code page 950, four of
// UTF-8, a surrogate pair of UTF-16.
constexpr int charroom = 8;

int narrowlength(std::string_view text) { return static_cast<int>(text.size()); }

} // namespace

std::string decodechar950(std::string_view bytes)
{
    std::array<wchar_t, charroom> wide{};
    // MB_ERR_INVALID_CHARS: a pair the code page has no character for must
    // fail, not come back as the code page's default character.
    const int widelength = MultiByteToWideChar(big5, MB_ERR_INVALID_CHARS, bytes.data(), narrowlength(bytes),
                                               wide.data(), charroom);
    if (widelength <= 0) return {};
    std::array<char, charroom> utf8{};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), widelength, utf8.data(), charroom, nullptr, nullptr);
    if (length <= 0) return {};
    return std::string(utf8.data(), static_cast<std::size_t>(length));
}

std::string encodechar950(std::string_view utf8char)
{
    std::array<wchar_t, charroom> wide{};
    const int widelength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8char.data(), narrowlength(utf8char),
                                               wide.data(), charroom);
    if (widelength <= 0) return {};
    std::array<char, charroom> bytes{};
    BOOL defaulted = FALSE;
    // WC_NO_BEST_FIT_CHARS: "é" must not quietly become "e"; a character the
    // code page lacks is reported, as glibc's tables do on the other builds.
    const int length = WideCharToMultiByte(big5, WC_NO_BEST_FIT_CHARS, wide.data(), widelength, bytes.data(), charroom,
                                           nullptr, &defaulted);
    if (length <= 0 || defaulted) return {};
    return std::string(bytes.data(), static_cast<std::size_t>(length));
}

} // namespace tessaro::platform
