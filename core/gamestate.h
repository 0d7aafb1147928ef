// The game state that all five board windows share for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

struct GameState {
    // Moves of the current game; every board window adds to this one count.
    long long movecount = 0;
    // Seconds of the current game; every running clock, shown or hidden, adds to it.
    long long elapsedsec = 0;
    // Tile count of the last deal.
    std::int16_t tilecount = 0;
    // The last deal: two digits per cell, cells 1 to N, the blank left out.
    std::string dealstr;
    // False until the first start button of the run, which plays the board
    // its window dealt on loading; from then on every start deals anew.
    bool redeal = false;
};

} // namespace tessaro
