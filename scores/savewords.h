// What a screen reader tells the player once a solved game's score is
// settled: the game's own words, for assistive technology only.
#pragma once

#include "scores/store.h"

#include <string>

namespace tessaro {

// Where the row went, "第3名，已存入高分榜"; "未進入前10名" for a score that
// beat no row; for a save that failed, the reason its box showed.
std::string aftersave(const SaveResult& result);

} // namespace tessaro
