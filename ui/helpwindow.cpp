// The help window.
#include "ui/helpwindow.h"

namespace tessaro {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent) { setWindowTitle(QStringLiteral("遊戲說明")); }

} // namespace tessaro
