// Top-level windows built from plain widgets, shown to screen readers as
// windows with their captions.
#pragma once

class QWidget;

namespace tessaro {

// Has assistive technology list `window` among the game's windows (a frame
// named by its caption), as it lists the board windows. A plain widget is
// otherwise exposed as a bare panel ("filler") that a screen reader does
// not offer as a window.
void exposeaswindow(QWidget* window);

} // namespace tessaro
