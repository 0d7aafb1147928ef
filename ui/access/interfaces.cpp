// The game's factory of accessible interfaces.
#include "ui/access/interfaces.h"

#include <QAccessible>

namespace tessaro::access {

namespace {

// Consulted before Qt's own factories for every object a screen reader asks
// about. A table's holder may be a marked window too: the table answers first.
QAccessibleInterface* gameinterface(const QString& /*classname*/, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (QAccessibleInterface* made = tableinterface(object)) return made;
    if (QAccessibleInterface* made = announcerinterface(object)) return made;
    if (QAccessibleInterface* made = captionedinterface(object)) return made;
    if (QAccessibleInterface* made = textfieldinterface(object)) return made;
    return windowinterface(object);
}

} // namespace

void useinterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameinterface);
        return true;
    }();
    (void)installed;
}

void renewinterface(QObject* object)
{
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

} // namespace tessaro::access
