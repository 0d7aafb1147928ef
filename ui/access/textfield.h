// A one-line text field that screen readers read whole.
#pragma once

class QLineEdit;

namespace tessaro {

// Has assistive technology read `field`'s text as it stands, every
// character of it. Qt 6.4's own interface for a line edit reports its text
// attributes as runs of no length, and Orca, joining them up, leaves the
// last character out: the name box's "Torvelin" is read "Torveli". Here the
// whole text is one run. Call it before the field is first shown.
void readwhole(QLineEdit* field);

} // namespace tessaro
