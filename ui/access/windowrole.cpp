// Plain widgets exposed to screen readers as windows.
#include "ui/access/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tessaro {

namespace {

constexpr const char* windowmark = "tessaro-accessible-window";

// Consulted before Qt's own factories for every object that a screen reader
// asks about; only the marked windows get an answer of their own.
QAccessibleInterface* markedwindow(const QString& /*classname*/, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(windowmark).toBool()) return nullptr;
    // The name of a window's interface is its caption.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

void exposeaswindow(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(markedwindow);
        return true;
    }();
    (void)installed;
    window->setProperty(windowmark, true);
}

} // namespace tessaro
