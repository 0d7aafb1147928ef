// A one-line text field read whole by screen readers.
#include "ui/access/textfield.h"

#include "ui/access/interfaces.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace tessaro {

namespace {

// Answers assistive technology's questions about marked line edits straight from the field.
// readwhole() sets a dynamic property under this key, and textfieldinterface() looks for it: a
// QLineEdit that carries it gets a FieldInterface, anything else gets null. That interface keeps
// no copy of text, cursor or selection but reads them from the live field at each call, and edits
// go back through the field's own methods. Offsets count from 0 in the displayed text, and a range
// leaves out its end.
constexpr const char* fieldmark = "tessaro-whole-field";

class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit FieldInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) return field()->displayText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The pointer leaves as void*, and each base class sits at its own address within the
        // object, so the cast to that very base has to come first; a bare `this` could point at
        // the wrong part.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text as the field shows it, one run with no attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // For the 8 characters of "Torvelin", offset 3 gives the run 0 to 8; offset 8, just past
        // the last character, gives the empty run 8 to 8.
        const int length = characterCount();
        *startOffset = offset < length ? 0 : offset;
        *endOffset = offset < length ? length : offset;
        return {};
    }
    QString text(int startOffset, int endOffset) const override
    {
        // mid() takes a length, so 5 to 8 of "Torvelin" becomes mid(5, 3), "lin". An end beyond
        // the text is cut back to it.
        if (startOffset < 0 || endOffset < startOffset) return {};
        return field()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->displayText().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText()) return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    // A line edit holds one selection at most, so adding one replaces whatever was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QString shown = field()->displayText();
        if (offset < 0 || offset >= shown.size()) return {};
        // Measured from where the text starts inside the field; a name box's
        // short name never scrolls.
        const QFontMetrics metrics(field()->font());
        const QRect inside = field()->contentsRect().marginsRemoved(field()->textMargins());
        const int left = inside.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect box(left, inside.top(), metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return {field()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override { return field()->cursorPositionAt(field()->mapFromGlobal(point)); }
    void scrollToSubstring(int startIndex, int /*endIndex*/) override { field()->setCursorPosition(startIndex); }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // insert() called from code changes even a read-only field, so this check guards
        // deleteText() and insertText() too, which both come through here.
        if (field()->isReadOnly()) return;
        // insert() overwrites the selection: 0 to 3 of "Torvelin" replaced by "M" leaves "Mvelin".
        // Equal offsets select nothing and just place the cursor, which makes an insertion; an
        // empty `text` makes a deletion.
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->insert(text);
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace

namespace access {

QAccessibleInterface* textfieldinterface(QObject* object)
{
    auto* field = qobject_cast<QLineEdit*>(object);
    return field && field->property(fieldmark).toBool() ? new FieldInterface(field) : nullptr;
}

} // namespace access

void readwhole(QLineEdit* field)
{
    access::useinterfaces();
    // The mark goes on before the interface is renewed, because textfieldinterface() turns down a
    // field without it.
    field->setProperty(fieldmark, true);
    access::renewinterface(field);
}

} // namespace tessaro
