// A value label named together with its caption.
#include "ui/access/captioned.h"

#include "ui/access/interfaces.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace tessaro {

namespace {

// Puts a label's caption in front of its text in the accessible name. namewithcaption() leaves the
// caption's pointer on the value label as a property under this mark; when Qt next asks for an
// interface, captionedinterface() reads it back and builds one that joins the two texts.
constexpr const char* captionmark = "tessaro-caption";

class CaptionedInterface : public QAccessibleWidget {
public:
    CaptionedInterface(QLabel* value, QLabel* caption)
        : QAccessibleWidget(value, QAccessible::StaticText), caption_(caption)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString value = static_cast<const QLabel*>(widget())->text();
        // Read afresh at each question, so a changed counter needs no renewal; with its caption
        // destroyed, the value stands alone.
        return caption_ ? caption_->text() + value : value;
    }

private:
    QPointer<QLabel> caption_;
};

} // namespace

namespace access {

QAccessibleInterface* captionedinterface(QObject* object)
{
    auto* caption = qobject_cast<QLabel*>(object->property(captionmark).value<QObject*>());
    auto* value = qobject_cast<QLabel*>(object);
    return caption && value ? new CaptionedInterface(value, caption) : nullptr;
}

} // namespace access

void namewithcaption(QLabel* value, QLabel* caption)
{
    access::useinterfaces();
    value->setProperty(captionmark, QVariant::fromValue<QObject*>(caption));
    access::renewinterface(value);
}

} // namespace tessaro
