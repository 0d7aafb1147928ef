// Enter on a button and F10 for the menu bar, in every window of the game.
#include "ui/access/keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace tessaro {

namespace {

constexpr const char* keysmark = "tessaro-game-keys";

bool inmarkedwindow(const QWidget* widget) { return widget->window()->property(keysmark).toBool(); }

bool plainkey(const QKeyEvent& press, Qt::Key key)
{
    return press.key() == key && (press.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isenter(const QKeyEvent& press) { return plainkey(press, Qt::Key_Return) || plainkey(press, Qt::Key_Enter); }

// A button that does nothing with Enter itself: outside a box, a push
// button presses on Enter only as a window's default button.
bool leavesenter(const QAbstractButton& button)
{
    const auto* push = qobject_cast<const QPushButton*>(&button);
    return !push || (!push->autoDefault() && !push->isDefault());
}

// Qt's menu bar opens when Alt is pressed and let go by itself; F10 does
// the same through the bar's own handling of those two.
void openmenubar(QWidget* window)
{
    const auto* main = qobject_cast<QMainWindow*>(window);
    const auto* bar = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible()) return;
    // As the keyboard reports them: Alt goes down with no modifier held yet,
    // and comes up with Alt held; a shortcut check starts unanswered.
    QKeyEvent altdown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    altdown.ignore();
    QCoreApplication::sendEvent(window, &altdown);
    QKeyEvent altup(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &altup);
}

class GameKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto& press = *static_cast<QKeyEvent*>(event);
        if (!inmarkedwindow(widget)) return false;
        if (plainkey(press, Qt::Key_F10)) {
            openmenubar(widget->window());
            return true;
        }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !isenter(press) || !leavesenter(*button)) return false;
        // Space presses once however long it is held; so does Enter.
        if (!press.isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

} // namespace

void usegamekeys(QWidget* window)
{
    // One filter for the whole game sees each key where it lands first, at
    // the focused widget, before the widget passes it on.
    static GameKeys* const keys = [] {
        auto* filter = new GameKeys(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)keys;
    window->setProperty(keysmark, true);
}

} // namespace tessaro
