// Words for the screen readers, where the game must hand them over itself.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Hands words to the screen readers listening to a window (its native
// handle), to be spoken at once wherever the keyboard focus is. On Windows
// that is a UI Automation notification, since Qt's bridge there carries none
// of the game's; Windows before 10 1709, and Wine, lack the call, and then
// nothing is said. Elsewhere Qt's own bridge carries them and this does
// nothing.
void notifyscreenreaders(std::uintptr_t window, const std::u16string& words);

} // namespace tessaro
