// Spoken word of what just happened in a window.
#include "ui/access/announcer.h"

#include "runtime/screenreaders.h"
#include "ui/access/interfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tessaro {

namespace {

// A notification named by what its announcer said last. It counts as
// showing although its widget never is: a screen reader reads only what
// it believes is on screen.
class NotificationInterface : public QAccessibleWidget {
public:
    explicit NotificationInterface(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) return static_cast<const Announcer*>(object())->said();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        state.focusable = false;
        return state;
    }
};

} // namespace

namespace access {

QAccessibleInterface* announcerinterface(QObject* object)
{
    if (auto* announcer = qobject_cast<Announcer*>(object)) return new NotificationInterface(announcer);
    return nullptr;
}

} // namespace access

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    access::useinterfaces();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never drawn and never in the way of the window's own controls.
    setGeometry(0, 0, 0, 0);
    hide();
    access::renewinterface(this);
}

void Announcer::say(const QString& words)
{
    said_ = words;
    if (words.isEmpty()) return;
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
    // Where Qt's bridge leaves notifications out (Windows), the system is
    // handed the words for the window, once it is on the screen.
    if (const WId shown = window()->internalWinId())
        notifyscreenreaders(static_cast<std::uintptr_t>(shown), words.toStdU16String());
    emit announced(words);
}

} // namespace tessaro
