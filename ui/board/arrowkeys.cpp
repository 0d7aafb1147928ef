// The arrow keys of a board window.
#include "ui/board/arrowkeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace tessaro {

// Turns an arrow key into a slide: watch() puts an event filter on a board's widgets, and the
// filter asks this function about each key press, emitting slide() for an arrow and using the key
// up.
std::optional<Slide> arrowslide(const QKeyEvent& press)
{
    if ((press.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
    switch (press.key()) {
    case Qt::Key_Up: return Slide::up;
    case Qt::Key_Down: return Slide::down;
    case Qt::Key_Left: return Slide::left;
    case Qt::Key_Right: return Slide::right;
    default: return std::nullopt;
    }
}

void ArrowKeys::watch(QWidget& area)
{
    area.installEventFilter(this);
    // Widgets added later are not watched, so call this once the controls are in place.
    for (QWidget* widget : area.findChildren<QWidget*>()) widget->installEventFilter(this);
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const std::optional<Slide> way = arrowslide(*static_cast<QKeyEvent*>(event));
    if (!way) return false;
    emit slide(*way);
    return true;
}

} // namespace tessaro
