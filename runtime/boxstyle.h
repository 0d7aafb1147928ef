// The two kinds of message box the game shows.
#pragma once

namespace tessaro {

// An exclamation or an information icon, each with one OK button; the
// values are the box styles the game's tables use.
enum class BoxStyle { Exclamation = 48, Information = 64 };

} // namespace tessaro
