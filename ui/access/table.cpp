// Widgets read as one table by assistive technology.
#include "ui/access/table.h"

#include "ui/access/interfaces.h"
#include "ui/access/unheard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tessaro {

namespace {

// The mark on each cell and header; holdermark is the one on the holder. Both are dynamic
// properties that point to the same TableParts, and tableinterface() tells the roles apart by
// which of them is set.
constexpr const char* partmark = "tessaro-table";
constexpr const char* holdermark = "tessaro-table-holder";

// The table's parts, kept on its holder; the table's own interface lives
// as long as this.
class TableParts : public QObject {
public:
    // Being a QObject child of the holder, the parts are destroyed with it. Cells and headers stay
    // owned by their windows; a deleted one leaves a null in its place, so the indexes of the
    // others do not shift.
    TableParts(QWidget* holder, QString name, const std::vector<QWidget*>& cells, int columns,
               const std::vector<QWidget*>& headers, QString emptyname)
        : QObject(holder), holder_(holder), name_(std::move(name)), emptyname_(std::move(emptyname)), columns_(columns)
    {
        for (QWidget* cell : cells) cells_.emplace_back(cell);
        for (QWidget* header : headers) headers_.emplace_back(header);
    }
    ~TableParts() override
    {
        // The table's interface has no QObject whose end would make Qt drop it, so it is dropped
        // here by its id. An id of 0 means that nobody ever asked for the table.
        if (tableid_ != 0) QAccessible::deleteAccessibleInterface(tableid_);
    }

    QWidget* holder() const { return holder_; }
    const QString& name() const { return name_; }
    const QString& emptyname() const { return emptyname_; }
    int columns() const { return columns_; }
    // Sixteen cells in four columns make four rows. The division counts full rows only, and zero
    // columns give zero rows instead of a division by zero.
    int rows() const { return columns_ > 0 ? static_cast<int>(cells_.size()) / columns_ : 0; }
    int cellcount() const { return static_cast<int>(cells_.size()); }
    int headercount() const { return static_cast<int>(headers_.size()); }
    QWidget* cell(int index) const { return cells_.at(static_cast<std::size_t>(index)); }
    QWidget* header(int column) const
    {
        // A table may have fewer headers than columns, or none; a column past the last header gets
        // null, which callers must expect.
        return column < headercount() ? headers_.at(static_cast<std::size_t>(column)).data() : nullptr;
    }
    // The place of a cell in the table, row by row; -1 when it is not one.
    int indexof(const QObject* widget) const
    {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] == widget) return static_cast<int>(i);
        return -1;
    }
    int columnof(const QObject* header) const
    {
        for (std::size_t i = 0; i < headers_.size(); ++i)
            if (headers_[i] == header) return static_cast<int>(i);
        return -1;
    }
    bool ispart(const QObject* widget) const { return indexof(widget) >= 0 || columnof(widget) >= 0; }

    QAccessibleInterface* table() const;

private:
    QPointer<QWidget> holder_;
    QString name_;
    QString emptyname_;
    int columns_;
    std::vector<QPointer<QWidget>> cells_;
    std::vector<QPointer<QWidget>> headers_;
    // Mutable because table() is const and yet makes the interface on the first request.
    mutable QAccessible::Id tableid_ = 0;
};

const TableParts* partsof(const QObject* object, const char* mark)
{
    // A widget without the mark yields an empty variant, then a null pointer, so null means "not
    // part of a table". The cast is dynamic because TableParts has no Q_OBJECT for qobject_cast to
    // use.
    return dynamic_cast<const TableParts*>(object->property(mark).value<QObject*>());
}

QAccessibleInterface* interfaceof(QObject* object)
{
    // Qt caches what it makes, so the same widget gives the same interface until that one is
    // dropped; the factory is asked only when none is cached.
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// The table itself: no widget of its own, it stands between the holder and
// the cells.
class TableInterface : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit TableInterface(const TableParts* parts) : parts_(parts) {}

    bool isValid() const override { return parts_ && parts_->holder(); }
    // With no object behind it, this interface can be found only through its id, which TableParts
    // keeps.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return parts_ && parts_->holder() ? parts_->holder()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return parts_ ? interfaceof(parts_->holder()) : nullptr; }
    int childCount() const override { return parts_ ? parts_->headercount() + parts_->cellcount() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // Children run headers first, then cells row by row. With four headers, children 0 to 3
        // are headers, child 4 is the first cell and child 9 is cell 5.
        if (!parts_ || index < 0) return nullptr;
        if (index < parts_->headercount()) return interfaceof(parts_->header(index));
        index -= parts_->headercount();
        return index < parts_->cellcount() ? interfaceof(parts_->cell(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The inverse of child(): cell 5 under four headers is child 9 again. It compares the
        // widgets behind the interfaces, so a renewed interface still finds its place.
        if (!parts_ || !child) return -1;
        const int column = parts_->columnof(child->object());
        if (column >= 0) return column;
        const int index = parts_->indexof(child->object());
        return index >= 0 ? parts_->headercount() + index : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* found = child(i);
            if (found && found->rect().contains(x, y)) return found;
        }
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && parts_ ? parts_->name() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Uniting with a null rectangle gives the other one, so the box starts from the first part
        // found and stays null when there is none.
        QRect box;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* part = child(i)) box = box.united(part->rect());
        return box;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // Having no widget, the table takes its visibility from the holder.
        state.invisible = !parts_ || !parts_->holder() || !parts_->holder()->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the table side is a second base class at another address, and a plain
        // `this` turned into void* would point to the wrong one.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Both bounds are needed, since a column too far would slide into the next row: with four
        // columns, row 0 column 4 would be cell 4, the first of row 1. Row 2 column 1 is cell 9.
        if (!parts_ || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return interfaceof(parts_->cell(row * parts_->columns() + column));
    }
    // The table has no selection: here and below, questions about it answer with nothing and
    // requests to change it are refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        QAccessibleInterface* header = parts_ ? interfaceof(parts_->header(column)) : nullptr;
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return parts_ ? parts_->columns() : 0; }
    int rowCount() const override { return parts_ ? parts_->rows() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to refresh, as each answer is read from the parts when it is asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Turns null when the parts go, and the answers above then fall back to null, zero or empty.
    QPointer<const TableParts> parts_;
};

QAccessibleInterface* TableParts::table() const
{
    // Registering hands the interface to Qt and gives back its id. Holder, headers and cells all
    // come through here, so they share one table object.
    if (tableid_ == 0) tableid_ = QAccessible::registerAccessibleInterface(new TableInterface(this));
    return QAccessible::accessibleInterface(tableid_);
}

// What a cell or a header shows: a button's caption or a label's text,
// unless the widget was given a name of its own.
QString shownname(const QWidget* widget)
{
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return {};
}

// A column header: one of the labels above the table.
class HeaderInterface : public QAccessibleWidget {
public:
    HeaderInterface(QWidget* header, const TableParts* parts)
        : QAccessibleWidget(header, QAccessible::ColumnHeader), parts_(parts)
    {
    }
    // The table takes the place of the widget's real parent, so that the way up the tree matches
    // the way down through TableInterface::child().
    QAccessibleInterface* parent() const override { return parts_ ? parts_->table() : nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? shownname(widget()) : QAccessibleWidget::text(kind);
    }

private:
    QPointer<const TableParts> parts_;
};

// A cell: a tile button keeps its role and its press, a label is a cell.
class CellInterface : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    CellInterface(QWidget* cell, const TableParts* parts)
        : QAccessibleWidget(cell, qobject_cast<QAbstractButton*>(cell) ? QAccessible::Button : QAccessible::Cell),
          parts_(parts)
    {
    }

    QAccessibleInterface* parent() const override { return parts_ ? parts_->table() : nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString shown = shownname(widget());
        // A blank cell is spoken by the table's name for empty ones, but only when it has neither
        // text nor an accessible name of its own.
        return shown.isEmpty() && parts_ ? parts_->emptyname() : shown;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Other types go to the base class, which supplies the action interface that leads to
        // actionNames() and doAction() below.
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A button is pressed as Qt presses its own: enabled, with a short push.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press comes first in the list, and a disabled button does not offer it.
        if (button() && button()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && button()) {
            // animateClick() returns at once and the click follows when the button comes up again,
            // so the caller must not expect its effect yet. A press on a disabled button ends here
            // without effect.
            if (button()->isEnabled()) button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* header = parts_ ? interfaceof(parts_->header(columnIndex())) : nullptr;
        if (!header) return {};
        return {header};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Undoes the row by row numbering: in four columns, cell 6 is column 2 here and row 1 in
    // rowIndex().
    int columnIndex() const override { return parts_ ? parts_->indexof(widget()) % parts_->columns() : -1; }
    int rowIndex() const override { return parts_ ? parts_->indexof(widget()) / parts_->columns() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parts_ ? parts_->table() : nullptr; }

private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
    QPointer<const TableParts> parts_;
};

// The widget the parts lie in: its children as before, with the table in
// the place of the first of them.
class HolderInterface : public QAccessibleWidget {
public:
    HolderInterface(QWidget* holder, const TableParts* parts)
        : QAccessibleWidget(holder, holder->isWindow() ? QAccessible::Window : QAccessible::Client), parts_(parts)
    {
    }

    // Count, child and index all come from children(), built afresh on each call, so they agree
    // with one another and follow changes among the holder's widgets.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> list = children();
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessibleInterface*> list = children();
        // Comparing pointers is enough, because Qt's cache hands out one interface per widget and
        // the table has a single one.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == child) return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QAccessibleInterface*> children() const
    {
        std::vector<QAccessibleInterface*> list;
        bool placed = false;
        // The base class is named outright because the overrides above call children() themselves
        // and would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* own = QAccessibleWidget::child(i);
            if (own && parts_ && parts_->ispart(own->object())) {
                // The first part met puts the table in the list and later parts are left out. A
                // label, four headers, sixteen cells and a button, 22 children, become three:
                // label, table, button.
                if (!placed) list.push_back(parts_->table());
                placed = true;
                continue;
            }
            list.push_back(own);
        }
        return list;
    }

    QPointer<const TableParts> parts_;
};

} // namespace

CellsChange::CellsChange(QWidget* holder) : holder_(holder)
{
    // A holder that was never made a table leaves unheard_ unset, and the destructor then finds no
    // parts to renew.
    if (const TableParts* parts = partsof(holder, holdermark)) {
        std::vector<QObject*> cells;
        for (int i = 0; i < parts->cellcount(); ++i) cells.push_back(parts->cell(i));
        unheard_.emplace(cells);
    }
}

CellsChange::~CellsChange()
{
    // Ends before the cells are renewed. Each cell still alive then loses its cached interface, so
    // the next question about it builds a new CellInterface; headers and table keep theirs.
    unheard_.reset();
    const TableParts* parts = holder_ ? partsof(holder_, holdermark) : nullptr;
    if (!parts) return;
    for (int i = 0; i < parts->cellcount(); ++i)
        if (QWidget* cell = parts->cell(i)) access::renewinterface(cell);
}

namespace access {

QAccessibleInterface* tableinterface(QObject* object)
{
    // The factory has already turned away null and anything that is no widget, so this cast needs
    // no check.
    auto* widget = static_cast<QWidget*>(object);
    // The holder's mark is looked at first, so a widget that holds one table and is a cell in
    // another is treated as a holder.
    if (const TableParts* parts = partsof(object, holdermark)) return new HolderInterface(widget, parts);
    const TableParts* parts = partsof(object, partmark);
    if (!parts) return nullptr;
    if (parts->columnof(object) >= 0) return new HeaderInterface(widget, parts);
    return new CellInterface(widget, parts);
}

} // namespace access

// Cells are given row by row and headers from left to right, since position alone decides row and
// column. No pointer may be null: each widget is marked through it.
void exposeastable(QWidget* holder, const QString& name, const std::vector<QWidget*>& cells, int columns,
                   const std::vector<QWidget*>& headers, const QString& emptyname)
{
    access::useinterfaces();
    auto* parts = new TableParts(holder, name, cells, columns, headers, emptyname);
    // Stored as a plain QObject pointer, the type that partsof() reads back.
    holder->setProperty(holdermark, QVariant::fromValue<QObject*>(parts));
    // Renewing comes after the mark; the other way round, a question in between could cache an
    // interface that knows nothing of the table.
    access::renewinterface(holder);
    for (QWidget* widget : cells) {
        widget->setProperty(partmark, QVariant::fromValue<QObject*>(parts));
        access::renewinterface(widget);
    }
    for (QWidget* widget : headers) {
        widget->setProperty(partmark, QVariant::fromValue<QObject*>(parts));
        access::renewinterface(widget);
    }
}

} // namespace tessaro
