/*
 * Runs a page of entry lines that is either browsing or typing one line, as typing_ says.
 * newLine() and changeLine() begin a line, and leaving the box named by lineWrittenBy calls
 * write(), which hands the values to the form's writeLine hook and goes back to browsing. The
 * store lines_ holds the truth: after a change linesChanged() rebuilds the grid from it and then
 * the totals. The hooks are optional, so each is tested before it is called.
 */
#include "common/ui/entrylinepage.h"

#include "common/ui/boxpanel.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "common/ui/upitaj.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

// lines_ is a reference, so the store must outlive the page; the field table is copied, and boxes_
// points to that copy.
LinePage::LinePage(EntryLinePage description, const data::Table &lineFields, data::EntryLines &lines, QWidget *parent)
    : QWidget(parent), d_(std::move(description)), lineFields_(lineFields), lines_(lines)
{
    setObjectName(d_.name);
    auto *page = new QVBoxLayout(this);

    auto *buttons = buttons_ = new QHBoxLayout;
    auto button = [&](const QString &caption, void (LinePage::*slot)()) -> QPushButton * {
        // An empty caption leaves the button out, so newLine_, changeLine_ and deleteLine_ may be
        // null.
        if (caption.isEmpty())
            return nullptr;
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    newLine_ = button(d_.buttons.newLine, &LinePage::newLine);
    changeLine_ = button(d_.buttons.changeLine, &LinePage::changeLine);
    deleteLine_ = button(d_.buttons.deleteLine, &LinePage::deleteLine);
    buttons->addStretch(1);
    page->addLayout(buttons);

    boxes_ = new BoxPanel(&lineFields_, this);
    boxes_->add(d_.lines);
    boxes_->setAfterLeft([this](const QString &name) { return name != d_.lineWrittenBy || write(); });
    connect(boxes_, &BoxPanel::refused, this, [this](const QString &title, const QString &text) {
        if (message)
            message(title, text);
    });
    page->addWidget(boxes_);

    model_ = new RowsModel(lineFields_, d_.columns, this);
    grid_ = makeGrid(model_, this, d_.name + QStringLiteral("_grid"));
    fitColumns(grid_, lineFields_, d_.columns);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &at) {
        // While a line is typed, a change of row must not overwrite the boxes. The row is also
        // checked against the store, as the grid still holds the old rows between a removal and
        // linesChanged().
        if (!at.isValid() || typing_ || at.row() >= lines_.size())
            return;
        boxes_->setValues(lineValues ? lineValues(at.row()) : lines_.row(at.row()));
        if (lineShown)
            lineShown(at.row());
    });
    page->addWidget(grid_, 1);

    if (!d_.totals.isEmpty()) {
        QHash<QString, QLineEdit *> boxes;
        page->addLayout(totalsRow(d_.totals, this, boxes));
        // A NumberBox total is typed by the user and its box holds the value; for the others the
        // value is kept in totalValues_, apart from the displayed text.
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
            if (auto *typed = qobject_cast<NumberBox *>(it.value()))
                typedTotals_.insert(it.key(), typed);
            else
                shownTotals_.insert(it.key(), it.value());
        }
    }
    setTyping(false);
}

QPushButton *LinePage::addButton(const QString &caption, std::function<void()> action)
{
    auto *b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, std::move(action));
    buttons_->insertWidget(buttons_->count() - 1, b);  // before the stretch
    ownButtons_ << b;
    b->setEnabled(!typing_);
    return b;
}

// The grid can have more rows than the store for a moment; such a row counts as none and gives -1.
int LinePage::currentLine() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() && at.row() < lines_.size() ? at.row() : -1;
}

void LinePage::selectLine(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex at = model_->index(row, 0);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

void LinePage::linesChanged()
{
    QList<QVariantMap> rows;
    rows.reserve(lines_.size());
    for (int i = 0; i < lines_.size(); ++i)
        rows << lines_.row(i);
    model_->setRows(std::move(rows));
    showTotals();
}

void LinePage::showTotals()
{
    if (!totals)
        return;
    const QHash<QString, core::Decimal> sums = totals();
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        setTotal(it.key(), it.value());
}

// A name without a box gives a default Decimal, and setTotal() ignores such a name.
core::Decimal LinePage::total(const QString &name) const
{
    if (const NumberBox *box = typedTotals_.value(name))
        return box->value();
    return totalValues_.value(name);
}

void LinePage::setTotal(const QString &name, const core::Decimal &value)
{
    if (NumberBox *box = typedTotals_.value(name))
        box->setValue(value);
    if (QLineEdit *box = shownTotals_.value(name)) {
        totalValues_.insert(name, value);
        showTotal(box, value);
    }
}

// Line edits turn read-only instead of disabled, and a field marked readOnly stays so in both
// modes. Other widgets are enabled or disabled, except readOnly ones, which are left as they are.
void LinePage::setTyping(bool typing)
{
    typing_ = typing;
    for (QPushButton *b : {newLine_, changeLine_, deleteLine_})
        if (b)
            b->setEnabled(!typing);
    for (QPushButton *b : std::as_const(ownButtons_))
        b->setEnabled(!typing);
    grid_->setEnabled(!typing);
    // the boxes are typed into only while a line is
    for (const FieldBox &b : boxes_->boxes())
        if (auto *edit = qobject_cast<QLineEdit *>(b.widget()))
            edit->setReadOnly(!typing || b.field().readOnly);
        else if (!b.field().readOnly)
            b.widget()->setEnabled(typing);
    emit typingChanged(typing);
}

void LinePage::newLine()
{
    lines_.startNew();
    setTyping(true);
    boxes_->clear([](const Field &f) { return f.keptByNewLine; });
    // The hook runs after setTyping(), which would otherwise undo the boxes it locks, and before
    // focusFirstBox(), which respects the focus it sets.
    if (lineStarted)
        lineStarted();
    focusFirstBox();
}

void LinePage::focusFirstBox()
{
    // unless the form's hook chose the box to begin with
    if (boxes_->isAncestorOf(QApplication::focusWidget()))
        return;
    for (const FieldBox &b : boxes_->boxes()) {
        auto *edit = qobject_cast<QLineEdit *>(b.widget());
        if (!b.field().readOnly && b.widget()->isEnabled() && !(edit && edit->isReadOnly())) {
            b.widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void LinePage::changeLine()
{
    // With no current line the store is asked about -1; if startChange() refuses, the page goes on
    // browsing.
    const int row = currentLine();
    if (!lines_.startChange(row))
        return;
    setTyping(true);
    boxes_->setValues(lineValues ? lineValues(row) : lines_.row(row));
    if (lineStarted)
        lineStarted();
    focusFirstBox();
}

bool LinePage::write()
{
    if (!typing_ || lines_.target() < 0)
        return true;  // browsing: leaving the box writes nothing
    // A refused line keeps the page typing with the boxes as they are, so the user can mend it. If
    // the hook leaves at as -1, or there is no hook, the typed line is dropped and the page
    // browses again.
    int at = -1;
    const data::Outcome o = writeLine ? writeLine(boxes_->values(), at) : data::Outcome::done();
    if (o.isRefused()) {
        if (message)
            message(o.title, o.text);
        return false;
    }
    afterWrite(at);
    return true;
}

// The order matters: typing must end before selectLine(), or the row handler would ignore the new
// row and the boxes would not show it, and the grid must be rebuilt before the row can be
// selected. The new-line button takes the focus only after setTyping(false) has enabled it.
void LinePage::afterWrite(int at)
{
    if (at >= 0)
        lines_.written(at);
    lines_.reset();
    setTyping(false);
    linesChanged();
    selectLine(at);
    emit changed();
    if (newLine_)
        newLine_->setFocus(Qt::OtherFocusReason);
}

// Does not emit changed(), since no line was written.
void LinePage::giveUp()
{
    lines_.reset();
    setTyping(false);
    linesChanged();
}

void LinePage::deleteLine()
{
    const int row = currentLine();
    if (row < 0)
        return;
    const bool yes = confirmDelete ? confirmDelete() : Upitaj::ask(this) == u"D";
    if (yes && lines_.remove(row)) {
        linesChanged();
        // The line that moved up into the gap becomes current, or the last one: of five lines,
        // deleting row 1 selects row 1 and deleting row 4 selects row 3. After the only line is
        // deleted this is -1, which selectLine() ignores.
        selectLine(std::min(row, lines_.size() - 1));
        emit changed();
    }
    // The focus moves even when the user said no or the store did not remove the line.
    if (d_.deleteFocusesGrid || !newLine_)
        grid_->setFocus(Qt::OtherFocusReason);
    else
        newLine_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
