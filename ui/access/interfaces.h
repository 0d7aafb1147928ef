// The one factory through which the game hands screen readers its own
// accessible interfaces for the widgets it marks; for ui/access only.
#pragma once

class QAccessibleInterface;
class QObject;

namespace tessaro::access {

// Has Qt ask the game's factory first, from now on.
void useinterfaces();

// Drops an interface Qt may already have made for `object`, so that the
// next question about it reaches the factory and its new mark. Marking is
// done before a window is first shown, when no screen reader holds it yet.
void renewinterface(QObject* object);

// The interfaces each part makes for its own marks; null for any other object.
QAccessibleInterface* tableinterface(QObject* object);
QAccessibleInterface* announcerinterface(QObject* object);
QAccessibleInterface* captionedinterface(QObject* object);
QAccessibleInterface* windowinterface(QObject* object);
QAccessibleInterface* textfieldinterface(QObject* object);

} // namespace tessaro::access
