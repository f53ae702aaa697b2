/*
 * Shows made rows in a grid with parameter boxes and buttons above it and totals below, all laid
 * out from a description. fill() asks makeRows() for the rows and hands them to model_, which then
 * holds them for sorting, marking, typing, totals and printing. Changes to figures go back into
 * that model and are followed by showTotals(), which refreshes totalValues_ and the boxes that
 * show it. Printing takes its rows and values from the same state, so it reflects the list as it
 * stands at that moment.
 */
#include "common/ui/reportwindow.h"

#include "common/print/printing.h"
#include "common/ui/boxpanel.h"
#include "common/ui/busywindow.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"
#include "common/ui/valuedelegate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// Hands every keystroke of a cell's box to the model at once, so the row's
// other cells follow as the user types.
class TypedDelegate : public ValueDelegate {
public:
    using ValueDelegate::ValueDelegate;
    // Listens to textEdited, which Qt emits for the user's typing but not for setText(), so text
    // put into the box by code does not commit again. The cast is needed because createEditor() is
    // const while the commitData signal is not. Editors other than a line edit keep their usual
    // commit.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = ValueDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            connect(line, &QLineEdit::textEdited, this, [this, line] { emit const_cast<TypedDelegate *>(this)->commitData(line); });
        return editor;
    }
};

QPushButton *button(const QString &caption, QWidget *parent, QHBoxLayout *row)
{
    auto *b = new QPushButton(caption, parent);
    row->addWidget(b, 0, Qt::AlignBottom);
    return b;
}

}  // namespace

ReportWindow::ReportWindow(ReportDescription description, const data::Table &rowFields, QWidget *parent)
    : QWidget(parent, Qt::Window), d_(std::move(description)), rowFields_(rowFields)
{
    setObjectName(d_.name);
    setWindowTitle(d_.title);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    parameters_ = new BoxPanel(&rowFields_, this);
    top->addWidget(parameters_);
    connect(button(d_.fillCaption, this, top), &QPushButton::clicked, this, &ReportWindow::fill);
    if (!d_.printCaption.isEmpty())
        connect(button(d_.printCaption, this, top), &QPushButton::clicked, this, [this] { print(d_.layout, d_.printCaption); });
    for (const ReportPrint &p : d_.morePrints)
        connect(button(p.caption, this, top), &QPushButton::clicked, this, [this, p] { print(p.layout, p.caption); });
    // The handler reads model_ when clicked, so it may be connected here although the model is
    // made further down.
    if (!d_.exported.caption.isEmpty())
        connect(button(d_.exported.caption, this, top), &QPushButton::clicked, this,
                [this] { exportRows(d_.exported, rowFields_, model_->rows()); });
    // The stretch has to stay the last item of the row: addButton() counts back from it.
    top->addStretch(1);
    buttons_ = top;
    layout->addLayout(top);

    model_ = new RowsModel(rowFields_, d_.columns, this);
    if (d_.rowColour || !d_.mark.field.isEmpty())
        model_->setColour([this](const QVariantMap &row) {
            // The mark's colour wins over rowColour, and applies only where the field holds
            // exactly the mark's value and the mark has both a value and a valid colour. Other
            // rows fall through to rowColour, or to an invalid colour when there is none.
            if (d_.mark.colour.isValid() && !d_.mark.field.isEmpty() && !d_.mark.value.isEmpty() &&
                row.value(d_.mark.field).toString() == d_.mark.value)
                return d_.mark.colour;
            return d_.rowColour ? d_.rowColour(row) : QColor();
        });
    if (d_.cellColour)
        model_->setCellColour(d_.cellColour);
    grid_ = makeGrid(model_, this);
    fitColumns(grid_, rowFields_, d_.columns);
    if (!d_.keyColumns.isEmpty())
        grid_->setSelectionBehavior(QAbstractItemView::SelectItems);  // the keys' column is seen
    // With Toggle the view sorts by itself on each header click; otherwise clicks go through
    // headerClicked(), which picks the field and the direction.
    if (d_.clicks == HeaderClicks::Toggle) {
        grid_->setSortingEnabled(true);
        grid_->horizontalHeader()->setSortIndicatorShown(true);
        grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // as made until a header is clicked
    } else {
        grid_->horizontalHeader()->setSectionsClickable(true);
        connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportWindow::headerClicked);
    }
    if (!d_.typed.isEmpty() || !d_.typedAsIs.isEmpty()) {
        grid_->setItemDelegate(new TypedDelegate(grid_));
        grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
        grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Decides what happens to a typed value: false refuses it, true takes it. For a field in
        // `typed`, the value is put into a copy of the row and typed() may work out the other
        // cells there; the copy replaces the row only when typed() agrees, so a refused value
        // leaves both the row and the totals untouched.
        model_->setEdit([this](int row, const QString &field, const QVariant &value) {
            if (d_.typedAsIs.contains(field))
                return true;  // the cell alone takes it
            if (!d_.typed.contains(field))
                return false;
            QVariantMap r = model_->row(row);
            r.insert(field, value);
            if (!typed(r, field))
                return false;
            model_->setRow(row, r, model_->columnOf(field));
            showTotals();
            return true;
        });
    }
    // Both need the filter, as Qt sends key presses to the grid itself but mouse presses to its
    // viewport.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    layout->addWidget(grid_, 1);

    if (!d_.totals.isEmpty())
        layout->addLayout(totalsRow(d_.totals, this, totals_));
    below_ = new QVBoxLayout;
    layout->addLayout(below_);

    formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { close(); });
    if (!d_.mark.field.isEmpty())
        formKey(this, Qt::Key_F4, QStringLiteral("Oznaci"), [this] {
            if (inKeyColumn())
                toggleMark(currentRow());
        });
    if (d_.f8Removes)
        formKey(this, Qt::Key_F8, QStringLiteral("Izbaci"), [this] {
            if (inKeyColumn())
                removeRow(currentRow());
        });
    installEnterKeys(this);
    fitFormToGrid(this, grid_);
}

// The model is a child object, deleted by the base class after d_ is already destroyed, and the
// edit hook reads d_.
ReportWindow::~ReportWindow()
{
    // a cell still open commits as the window goes: the window's hooks are gone by then
    model_->setEdit({});
}

QPushButton *ReportWindow::addButton(const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    // With four items in the row the stretch is at index 3; the button takes index 3 and pushes
    // the stretch to 4.
    buttons_->insertWidget(buttons_->count() - 1, b, 0, Qt::AlignBottom);  // before the stretch
    return b;
}

void ReportWindow::changeRow(int row, const QVariantMap &values)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    model_->setRow(row, values);
    showTotals();
}

// Takes rows that the caller already has. Unlike fill(), it neither widens columns nor moves the
// focus, and it does not call made().
void ReportWindow::showRows(QList<QVariantMap> rows)
{
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);  // as made until a header is clicked
    model_->setRows(std::move(rows));
    showTotals();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

// The order matters: the totals need the new rows, and made() runs last, when the rows, the totals
// and the current cell are all in place.
void ReportWindow::fill()
{
    busyWhile([this] {
        grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        model_->setRows(makeRows());
        showTotals();
        // a figure wider than its column is shown whole
        for (int c = 0; c < model_->columnCount(); ++c)
            if (model_->format(c).kind == ValueFormat::Kind::Number) {
                // Columns only grow here. One that is 90 wide and needs 70 shrinks to 70 and is
                // set back to 90; one that needs 120 stays at 120.
                const int before = grid_->columnWidth(c);
                grid_->resizeColumnToContents(c);
                if (grid_->columnWidth(c) < before)
                    grid_->setColumnWidth(c, before);
            }
    });
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
    made();
}

// Recomputes all totals from the rows now in the model, so it must follow each change that can
// affect a figure. A box whose name totals() did not return shows a default Decimal. The style is
// cleared again once a value is no longer negative.
void ReportWindow::showTotals()
{
    totalValues_ = totals(model_->rows());
    for (auto it = totals_.cbegin(); it != totals_.cend(); ++it) {
        const core::Decimal value = totalValues_.value(it.key());
        showTotal(it.value(), value);
        if (d_.redWhileNegative.contains(it.key()))
            it.value()->setStyleSheet(value < core::Decimal() ? QStringLiteral("background-color: rgb(255,128,128);") : QString());
    }
}

// Swaps the rows while the user stays at the same row and column number, whatever row is there
// now. Only the numbers of the old index are used after the swap; when the new list is too short
// for them, no cell is chosen here.
void ReportWindow::replaceRows(QList<QVariantMap> rows)
{
    const QModelIndex at = grid_->currentIndex();
    model_->setRows(std::move(rows));
    showTotals();
    if (at.isValid() && at.row() < model_->rowCount())
        grid_->setCurrentIndex(model_->index(at.row(), at.column()));
}

const QList<QVariantMap> &ReportWindow::rows() const
{
    return model_->rows();
}

QList<QVariantMap> ReportWindow::markedRows() const
{
    QList<QVariantMap> marked;
    for (const QVariantMap &r : model_->rows())
        if (isMarked(r))
            marked << r;
    return marked;
}

// When the mark's `off` value is empty, any text that is not blank counts as marked; otherwise
// only the mark's own value does. With value "D" and off "N", a row holding "x" is unmarked; with
// off empty, it is marked.
bool ReportWindow::isMarked(const QVariantMap &row) const
{
    if (d_.mark.field.isEmpty())
        return false;
    const QString v = row.value(d_.mark.field).toString().trimmed();
    return d_.mark.off.isEmpty() ? !v.isEmpty() : v == d_.mark.value;
}

int ReportWindow::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The figure as of the last showTotals(), also for a total that has no box.
core::Decimal ReportWindow::total(const QString &name) const
{
    return totalValues_.value(name);
}

void ReportWindow::setCaption(const QString &field, const QString &caption)
{
    model_->setCaption(field, caption);
}

void ReportWindow::sortBy(const QString &field)
{
    const int c = model_->columnOf(field);
    if (c < 0)
        return;
    // Under Tagged clicks a number column starts with its largest figure; other columns, and
    // numbers under other click modes, go ascending.
    const bool largestFirst = d_.clicks == HeaderClicks::Tagged && model_->format(c).kind == ValueFormat::Kind::Number;
    const Qt::SortOrder order = largestFirst ? Qt::DescendingOrder : Qt::AscendingOrder;
    model_->sort(c, order);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(c, order);
    // A column with keepsRow scrolls to the current row after sorting. The others go to the first
    // row but keep the current column, or take column 0 when no cell was current.
    const auto column = std::find_if(d_.columns.cbegin(), d_.columns.cend(), [&](const RegisterColumn &rc) { return rc.field == field; });
    if (column != d_.columns.cend() && column->keepsRow && grid_->currentIndex().isValid())
        grid_->scrollTo(grid_->currentIndex());  // the row the user was on, in its new place
    else if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0));
}

void ReportWindow::headerClicked(int column)
{
    if (column < 0 || column >= d_.columns.size() || d_.columns[column].tag.isEmpty())
        return;  // inert
    const RegisterColumn &c = d_.columns[column];
    // The tag may name another column to sort by; when the model has no such column, the clicked
    // column's own field is used.
    sortBy(model_->columnOf(c.tag) >= 0 ? c.tag : c.field);
}

// Guards the F4 and F8 keys. Without key columns they work everywhere; with them, the current cell
// must be in one, so having no current cell means no.
bool ReportWindow::inKeyColumn() const
{
    if (d_.keyColumns.isEmpty())
        return true;
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() && d_.keyColumns.contains(model_->column(at.column()).field);
}

// Rows outside the list are ignored, which covers the -1 that currentRow() gives when nothing is
// current.
void ReportWindow::toggleMark(int row)
{
    if (d_.mark.field.isEmpty() || row < 0 || row >= model_->rowCount())
        return;
    QVariantMap r = model_->row(row);
    r.insert(d_.mark.field, isMarked(r) ? d_.mark.off : d_.mark.value);
    model_->setRow(row, r);
}

void ReportWindow::removeRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    // Read before the removal, which can move the current cell; max() turns the -1 of no current
    // cell into column 0.
    const int column = std::max(0, grid_->currentIndex().column());
    model_->removeRow(row);
    showTotals();
    // The next row moves up into the gap and becomes current. Removing row 4 of five leaves rows 0
    // to 3, so min(4, 3) picks row 3.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), column));
}

// Adds a second list whose rows depend on the current cell of the main one. The window keeps its
// own copy of `fields` in followFields_, so the caller's table need not outlive the call. Each new
// list goes directly under the main grid, hence above those added earlier.
QTableView *ReportWindow::addFollowingGrid(const data::Table &fields, QList<RegisterColumn> columns, Follow rowsOf,
                                           const QString &name)
{
    auto kept = std::make_shared<data::Table>(fields);
    followFields_ << kept;
    auto *model = new RowsModel(*kept, columns, this);
    QTableView *second = makeGrid(model, this, name);
    fitColumns(second, *kept, columns);
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    box->insertWidget(box->indexOf(grid_) + 1, second, 1);
    // Runs on a move to another column too, since rowsOf gets the field of the current cell as
    // well as its row.
    const auto follow = [this, model, rowsOf](const QModelIndex &current) {
        if (!current.isValid() || current.row() >= model_->rowCount()) {
            model->setRows({});
            return;
        }
        model->setRows(rowsOf(model_->row(current.row()), model_->column(current.column()).field));
    };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [follow](const QModelIndex &current) { follow(current); });
    // A model reset clears the selection model without emitting currentChanged, so the second list
    // is emptied here; it fills again when a cell becomes current.
    connect(model_, &QAbstractItemModel::modelReset, this, [this, model] { model->setRows({}); });
    return second;
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!d_.mark.field.isEmpty()) {
        if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            const QModelIndex at = grid_->indexAt(e->position().toPoint());
            if (at.isValid()) {
                const bool markColumn = d_.mark.columns.contains(model_->column(at.column()).field);
                // The right button toggles the mark in any column, the left one only in the mark's
                // columns. The press is swallowed, so the grid does not move to the cell itself
                // and it is made current by hand first.
                if (e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && markColumn)) {
                    grid_->setCurrentIndex(at);
                    toggleMark(at.row());
                    return true;
                }
            }
        }
        if (watched == grid_ && event->type() == QEvent::KeyPress && d_.mark.byEnter) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const QModelIndex at = grid_->currentIndex();
            // For the keys, an empty column list means every column, whereas for the left button
            // it means none.
            const bool inColumn = d_.mark.columns.isEmpty() ||
                                  (at.isValid() && d_.mark.columns.contains(model_->column(at.column()).field));
            if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && inColumn) {
                toggleMark(currentRow());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Holds only the totals that have a box, under their names.
QVariantMap ReportWindow::values() const
{
    QVariantMap v;
    for (auto it = totals_.cbegin(); it != totals_.cend(); ++it)
        v.insert(it.key(), QVariant::fromValue(totalValues_.value(it.key())));
    return v;
}

QList<QVariantMap> ReportWindow::printRows(const QString &) const
{
    return model_->rows();
}

QVariantMap ReportWindow::printValues(const QString &) const
{
    return values();
}

// An empty layout stands for the description's own. The resolved name goes to printRows() and
// printValues(), so an override can give each layout its own rows and values; by default both
// ignore it.
std::unique_ptr<QTextDocument> ReportWindow::document(const QString &layout) const
{
    const QString name = layout.isEmpty() ? d_.layout : layout;
    return print::document(name, printRows(name), printValues(name));
}

void ReportWindow::showPrint(QTextDocument &doc)
{
    print::preview(doc, d_.title, this);
}

// printing() runs before the rows and values are gathered, so what it changes is still printed.
// The document is owned here and lives only until showPrint() returns.
void ReportWindow::print(const QString &layout, const QString &)
{
    printing();
    const std::unique_ptr<QTextDocument> doc = document(printedLayout(layout));
    showPrint(*doc);
}

}  // namespace ui
