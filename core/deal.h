// The deal: a random even arrangement of the tiles, the blank bottom-right.
#pragma once

#include "core/gamestate.h"
#include "runtime/random.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// Deals a board of `tiles` tiles into `state.tilecount` and `state.dealstr`.
// Every attempt reseeds the generator and starts again from tiles 1..N in
// order; an arrangement with an odd number of transpositions is thrown away
// whole, since half of all arrangements cannot be solved.
void shuffle(GameState& state, int tiles, RandomSource& random);

// The deal string laid out as cell texts: cells 1 to N from the two-digit
// numbers (without leading zeros), then the blank.
std::vector<std::string> layout(std::string_view dealstr, int tiles);

} // namespace tessaro
