// Plain widgets exposed to screen readers as windows.
#include "ui/access/windowrole.h"

#include "ui/access/interfaces.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tessaro {

namespace {
constexpr const char* windowmark = "tessaro-accessible-window";
} // namespace

namespace access {

QAccessibleInterface* windowinterface(QObject* object)
{
    if (!object->property(windowmark).toBool()) return nullptr;
    // The name of a window's interface is its caption.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace access

void exposeaswindow(QWidget* window)
{
    access::useinterfaces();
    window->setProperty(windowmark, true);
    access::renewinterface(window);
}

} // namespace tessaro
