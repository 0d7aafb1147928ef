// The game's modal boxes as an interface: the windows get the real boxes,
// tests scripted stand-ins. Texts are UTF-8.
#pragma once

#include "runtime/boxstyle.h"
#include "scores/savehost.h"

#include <string_view>

namespace tessaro {

// The message boxes of the windows (the verdict, the leaderboard's), and
// what a save needs from the player.
class Dialogs : public SaveHost {
public:
    // A modal box with one OK button.
    virtual void message(std::string_view text, std::string_view title, BoxStyle style) = 0;
};

} // namespace tessaro
