// The five board sizes, by side n and tile count N = n² − 1.
#pragma once

#include <array>

namespace tessaro {

inline constexpr std::array<int, 5> tilecounts{8, 15, 24, 35, 48};

// The most tiles a board holds.
inline constexpr int maxtiles = 48;

// Side of a board of N tiles: the square root of N + 1.
constexpr int sideof(int tiles)
{
    int side = 1;
    while (side * side < tiles + 1) ++side;
    return side;
}

constexpr bool isboardsize(int tiles)
{
    for (const int count : tilecounts)
        if (count == tiles) return true;
    return false;
}

} // namespace tessaro
