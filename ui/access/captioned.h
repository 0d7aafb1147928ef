// A value label that screen readers name together with its caption.
#pragma once

class QLabel;

namespace tessaro {

// Has assistive technology name `value` by the caption beside it and its
// own text, as the player reads them together: "移動次數:12次". What the
// labels show stays as it is.
void namewithcaption(QLabel* value, QLabel* caption);

} // namespace tessaro
