// Accessibility events held back from screen readers.
#include "ui/access/unheard.h"

#include <QAccessible>

#include <algorithm>

namespace tessaro {

namespace {

std::vector<const Unheard*>& alive()
{
    static std::vector<const Unheard*> holders;
    return holders;
}

QAccessible::UpdateHandler& handlerbefore()
{
    static QAccessible::UpdateHandler before = nullptr;
    return before;
}

void passon(QAccessibleEvent* event);

void filter(QAccessibleEvent* event)
{
    const QObject* object = event->object();
    const auto held = [object](const Unheard* holder) { return holder->holds(object); };
    if (object && std::any_of(alive().begin(), alive().end(), held)) return;
    passon(event);
}

// An event goes on as Qt sends it: to a handler installed before this one,
// or else to the platform's bridge, which Qt reaches when none is installed.
void passon(QAccessibleEvent* event)
{
    if (QAccessible::UpdateHandler before = handlerbefore()) {
        before(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

} // namespace

Unheard::Unheard(const std::vector<QObject*>& objects) : objects_(objects.begin(), objects.end())
{
    if (alive().empty()) handlerbefore() = QAccessible::installUpdateHandler(filter);
    alive().push_back(this);
}

Unheard::~Unheard()
{
    alive().erase(std::find(alive().begin(), alive().end(), this));
    if (alive().empty()) QAccessible::installUpdateHandler(handlerbefore());
}

bool Unheard::holds(const QObject* object) const
{
    return std::any_of(objects_.begin(), objects_.end(), [object](const QPointer<QObject>& held) { return held == object; });
}

} // namespace tessaro
