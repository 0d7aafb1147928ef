// The keys players expect in every window of a Windows program, where Qt
// would not give them: Enter on a button, F10 for the menu bar.
#pragma once

class QWidget;

namespace tessaro {

// In `window` from now on: Enter and the keypad's Enter press the focused
// button, as Space does; F10 opens the menu bar, as Alt does. Boxes keep
// their own Enter, which presses their default button.
void usegamekeys(QWidget* window);

} // namespace tessaro
