/*
 * Builds a window with a warehouse box, a grid and rows of buttons from a description, while
 * virtual hooks supply the rows and do the buttons' work. Filling starts in prikazi() or refill():
 * fill() goes back to the description's order and passes the warehouse to fillRows(). Header
 * clicks and redraws go through reload(), which takes the order it is given and remembers it in
 * tag_. Both ask pagedRows() first, and afterwards stand() or standOnId() picks the current row
 * through select(). warehouse_ is kept apart from the box's text, which may not be accepted yet.
 */
#include "common/ui/documentlist.h"

#include "common/ui/boxevents.h"
#include "common/ui/codebox.h"
#include "common/ui/documententry.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formgeometry.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace ui {

// The order here is the order on the screen, as the constructor appends the buttons to
// buttonOrder_ one by one.
QList<ListButton> standardListButtons()
{
    using A = ListButton::Action;
    return {
        {A::New, QStringLiteral("Nova")},
        {A::Change, QStringLiteral("Izmena")},
        {A::Delete, QStringLiteral("Brisanje")},
        {A::Print, QStringLiteral("Stampanje")},
        {A::Find, QStringLiteral("Nadji dokument")},
        {A::Lock, QStringLiteral("Otključaj Zaključaj")},
        {A::Post, QStringLiteral("Proknjiži u GK"), true},
    };
}

// d_ is declared before tag_, so tag_ reads the stored description and not the moved-from
// parameter. No rows are read here: readRows() is pure virtual, and the derived list does not
// exist yet while this constructor runs.
DocumentList::DocumentList(DocumentListDescription description, const data::Table &rowFields, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), tag_(d_.order)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    box_ = new CodeBox(d_.warehousePickList, this);
    box_->setObjectName(QStringLiteral("magacin"));
    box_->setMaxLength(d_.warehouseWidth);
    auto *label = new QLabel(d_.warehouseCaption, this);
    label->setBuddy(box_);
    auto *show = new QPushButton(QStringLiteral("Prikaži"), this);
    show->setDefault(true);  // Enter in the warehouse box shows the list
    connect(show, &QPushButton::clicked, this, &DocumentList::prikazi);
    top->addWidget(label);
    top->addWidget(box_);
    top->addWidget(show);
    top->addStretch(1);
    layout->addLayout(top);
    // The box is made even when the list has none, so the code below can use box_ without a null
    // check. Such a list is filled through showDocuments().
    if (!d_.warehouseBox) {
        label->hide();
        box_->hide();
        show->hide();
    }
    whenEntered(box_, [this] { box_->setText(warehouse_); });
    whenLeft(box_, [this] { return warehouseLeft(); });
    // A code from the pick-list passes the same check as a typed one; when it is refused,
    // warehouse_ keeps its old value.
    connect(box_, &CodeBox::picked, this, [this] {
        const QString code = box_->text().trimmed();
        if (acceptWarehouse(code))
            warehouse_ = code;
    });

    model_ = new RowsModel(rowFields, d_.columns, this);
    if (d_.rowColour)
        model_->setColour(d_.rowColour);
    grid_ = makeGrid(model_, this);
    fitColumns(grid_, rowFields, d_.columns);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // These connections belong to the selection model the grid has now; giving the grid another
    // model later would replace it and silence them. Clearing the current row gives an invalid
    // index, so rowChosen() is not called then.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &at) {
        if (at.isValid())
            rowChosen(model_->row(at.row()));
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString &tag = d_.columns[column].tag;
        if (tag.isEmpty())
            return;
        reload(tag);
        stand(d_.afterOrder);
    });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex cell = grid_->indexAt(at);
        if (!cell.isValid())
            return;
        const QString &field = model_->column(cell.column()).field;
        if (!d_.menuOnEveryCell && field != d_.lockField && field != d_.postedField)
            return;
        // The clicked row becomes current before the menu opens, so a hook that asks currentRow()
        // gets the row under the mouse. The redraw afterwards shows what the menu changed.
        select(cell.row());
        rowMenu(field, model_->row(cell.row()), grid_->viewport()->mapToGlobal(at));
        redraw();
    });
    layout->addWidget(grid_, 1);

    buttons_ = new QWidget(this);
    auto *rows = new QVBoxLayout(buttons_);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const ListButton &b : d_.buttons) {
        auto *button = new QPushButton(b.caption, buttons_);
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { run(action); });
        buttonOrder_ << button;
        if (!b.always) {
            button->hide();
            later_ << button;
        }
    }
    arrangeButtons();
    layout->addWidget(buttons_);

    formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });
    installEnterKeys(this);
    fitFormToGrid(this, grid_);
    if (d_.warehouseBox)
        box_->setFocus();
    else
        grid_->setFocus();
}

DocumentList::~DocumentList() = default;

std::optional<QVariantMap> DocumentList::currentRow() const
{
    // A current cell is not enough, as a Qt view can set one on taking the focus without selecting
    // it. Requiring the selected row keeps the buttons from acting on a row the user does not see
    // marked.
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid() || !grid_->selectionModel()->isRowSelected(at.row(), {}))
        return std::nullopt;
    return model_->row(at.row());
}

const QList<QVariantMap> &DocumentList::rows() const
{
    return model_->rows();
}

bool DocumentList::acceptWarehouse(const QString &)
{
    return true;
}

QList<QVariantMap> DocumentList::fillRows(const QString &, const QString &tag)
{
    return readRows(tag);
}

// Returns false when the code is refused, and warehouse_ then stays as it was. An empty box is
// never refused and does not reach acceptWarehouse().
bool DocumentList::warehouseLeft()
{
    const QString code = box_->text().trimmed();
    if (code.isEmpty()) {
        if (d_.emptyBoxClearsWarehouse)
            warehouse_.clear();
        return true;
    }
    if (!acceptWarehouse(code))
        return false;
    warehouse_ = code;
    return true;
}

QPushButton *DocumentList::addButton(const QString &caption, bool always, std::function<void()> action)
{
    auto *button = new QPushButton(caption, buttons_);
    connect(button, &QPushButton::clicked, this, std::move(action));
    buttonOrder_ << button;
    // Before the first "Prikaži" such a button waits in later_ together with the description's
    // own.
    if (!always && !filled_) {
        button->hide();
        later_ << button;
    }
    arrangeButtons();
    return button;
}

void DocumentList::arrangeButtons()
{
    // as many buttons to a row as the screen has room for, so the list stays
    // on it when "Prikaži" shows the rest
    auto *rows = static_cast<QVBoxLayout *>(buttons_->layout());
    while (QLayoutItem *item = rows->takeAt(0))
        delete item;  // a row's layout; its buttons stay
    const QScreen *s = screen();
    const QMargins m = layout()->contentsMargins();
    const int room = (s ? s->availableGeometry().width() : 1366) - m.left() - m.right() - 24;  // 24: the window's frame
    QHBoxLayout *row = nullptr;
    int used = 0;
    for (QPushButton *b : std::as_const(buttonOrder_)) {
        if (b->isHidden())
            continue;  // kept for later, or a button nothing shows
        // The gap counts from the second button on, and a style without one common gap reports a
        // negative spacing, taken as 0. With room 1324, buttons 150 wide and gaps of 6, eight
        // buttons use 150 + 7 * 156 = 1242; a ninth would make 1398 and starts a new row. A button
        // wider than the room still gets a row.
        const int width = b->sizeHint().width() + (row ? std::max(row->spacing(), 0) : 0);
        if (!row || used + width > room) {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            rows->addLayout(row);
            used = 0;
        }
        row->addWidget(b);
        used += width;
    }
    // The stretch takes the spare width, so the buttons of the last row keep their size and stand
    // at the left like those above.
    if (row)
        row->addStretch(1);
    // the buttons stand where they are drawn at once, not after the next event
    rows->activate();
}

// The waiting buttons must be shown before arrangeButtons(), which skips hidden ones. The window
// is moved back onto the screen only if it is already visible, since showDocuments() may run
// before that.
void DocumentList::prikazi()
{
    filled_ = true;
    for (QPushButton *b : std::as_const(later_))
        b->show();
    arrangeButtons();
    fill();
    stand(d_.afterFill);
    if (isVisible()) {
        layout()->activate();  // the size the shown buttons need
        keepOnScreen(this);
    }
    grid_->setFocus();
}

// An order chosen by a header click is dropped here, because fill() sets tag_ back to the
// description's order.
void DocumentList::refill(ListStand s, const QString &number)
{
    fill();
    stand(s, number);
    grid_->setFocus();
}

void DocumentList::redraw()
{
    // The row is taken before the reload replaces the rows, and found again by id because its
    // position may have changed.
    const std::optional<QVariantMap> r = currentRow();
    reload(tag_);
    standOnId(r ? std::optional(r->value(QStringLiteral("id")).toLongLong()) : std::nullopt);
}

void DocumentList::reload(const QString &tag)
{
    tag_ = tag;
    if (std::optional<RowsModel::Source> paged = pagedRows(tag))
        model_->setSource(std::move(*paged));
    else
        model_->setRows(readRows(tag));
}

void DocumentList::fill()
{
    tag_ = d_.order;
    if (std::optional<RowsModel::Source> paged = pagedRows(d_.order))
        model_->setSource(std::move(*paged));
    else
        model_->setRows(fillRows(warehouse_, d_.order));
}

// The one place that moves the current row. A row out of range, such as -1 or 0 in an empty list,
// clears both the current index and the selection, so currentRow() gives none.
void DocumentList::select(int row)
{
    if (row < 0 || row >= model_->rowCount()) {
        grid_->selectionModel()->clearCurrentIndex();
        grid_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex at = model_->index(row, 0);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

void DocumentList::stand(ListStand s, const QString &number)
{
    switch (s) {
    case ListStand::First:
        select(0);
        return;
    case ListStand::Document:
        // A blank number, or one not in the list, falls through to the last row. In an empty list
        // that is row -1, which select() turns into no current row.
        if (const int row = model_->find(d_.numberField, number); !number.trimmed().isEmpty() && row >= 0) {
            select(row);
            return;
        }
        break;
    case ListStand::Last:
        break;
    }
    select(model_->rowCount() - 1);
}

void DocumentList::showOrdered(const QString &tag, std::optional<qint64> id)
{
    reload(tag);
    standOnId(id);
    grid_->setFocus();
}

void DocumentList::standAt(ListStand s)
{
    stand(s);
    grid_->setFocus();
}

void DocumentList::showFound(std::optional<qint64> id)
{
    // The number order stays in tag_, so a later redraw() keeps it.
    reload(d_.numberTag);
    standOnId(id);
    grid_->setFocus();
}

void DocumentList::standOnId(std::optional<qint64> id)
{
    select(id ? model_->find(QStringLiteral("id"), *id) : -1);
}

void DocumentList::openEntry(DocumentEntry *entry)
{
    if (!entry)
        return;
    // The entry is owned here until it has started, so a failed start deletes it; after release()
    // WA_DeleteOnClose does that. The modality is set before show(), as Qt ignores a change on a
    // visible window.
    std::unique_ptr<DocumentEntry> opening(entry);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    if (d_.modalEntries)
        entry->setWindowModality(Qt::ApplicationModal);
    connect(entry, &DocumentEntry::finished, this,
            [this](const DocumentContext &c) { refill(d_.afterEntry, c.key.number); });
    if (!entry->start()) {
        // The number is copied first, because the entry and its context are gone after reset().
        const QString number = entry->context().key.number;
        opening.reset();
        refill(d_.afterEntry, number);
        return;
    }
    opening.release()->show();
    entry->activateWindow();
}

void DocumentList::run(ListButton::Action action)
{
    using A = ListButton::Action;
    // New and Change do not read the rows again here; an entry opened through openEntry() causes
    // that when it finishes. Delete, Lock and Post redraw at once. Lock and Post run without a
    // current row too, so their hooks must handle an empty optional.
    const std::optional<QVariantMap> row = currentRow();
    switch (action) {
    case A::New:
        newDocument();
        return;
    case A::Change:
        if (row)
            changeDocument(*row);
        return;
    case A::Delete:
        if (row) {
            deleteDocument(*row);
            redraw();
        }
        grid_->setFocus();
        return;
    case A::Print:
        if (row)
            printDocument(*row);
        return;
    case A::Find:
        showFound(findDocument());
        return;
    case A::Lock:
        lockDocument(row);
        redraw();
        return;
    case A::Post:
        postDocument(row);
        redraw();
        return;
    }
}

void DocumentList::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        emit closed();
}

}  // namespace ui
