// The arrow keys of a board window, caught before a button can take them.
#pragma once

#include "core/board.h"

#include <QObject>

#include <optional>

class QKeyEvent;
class QWidget;

namespace tessaro {

// The slide an arrow key asks for. Arrows held with Shift, Ctrl or Alt are
// not the game's keys; the keypad's arrows are.
std::optional<Slide> arrowslide(const QKeyEvent& press);

// A focused button would move the focus with an arrow key, so the arrows are
// caught on every widget of the board before it sees them, and are always
// used up: where no tile can slide, they do nothing at all.
class ArrowKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Catches the arrows pressed while `area` or any widget in it has the focus.
    void watch(QWidget& area);

signals:
    void slide(Slide way);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tessaro
