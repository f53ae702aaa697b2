/*
 * Edits the notes of one vehicle in a working copy and stores them on request. The window is in
 * View, New or Edit state: unos and ispravka open the one-line box, and noteLeft puts its text
 * into the copy, returns to View and redraws the list. Deleting also changes just the copy. upisi
 * writes it out, and closeEvent asks before unsaved notes are dropped.
 */
#include "zuzaro/forms/core/napomena.h"

#include "common/ui/enterkeys.h"
#include "common/ui/formactions.h"
#include "common/ui/grid.h"
#include "common/ui/rowsmodel.h"
#include "zuzaro/forms/core/programregister.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

constexpr int kNoteWidth = 80;  // napomena.napomena

}  // namespace

Napomena::Napomena(Session &s, VehicleNotes notes, QWidget *parent)
    : QWidget(parent, Qt::Window), s_(s), notes_(std::move(notes))
{
    setObjectName(u"napomena"_s);
    setWindowTitle(u"Form1"_s);
    auto *layout = new QVBoxLayout(this);

    // the vehicle
    auto *header = new QFormLayout;
    // The heading is read from the publics once, here, so they must already describe the vehicle
    // whose notes are passed in.
    const Publics &m = s_.m;
    const std::pair<const char *, QString> shown[] = {
        {"Vlasnik:", m.nazkupdob}, {"Registarska oznaka:", m.registra}, {"Broj sasije:", m.sasija},
        {"Marka:", m.marka},       {"Tip:", m.tip},
    };
    const QString names[] = {u"vlasnik"_s, u"registra"_s, u"sasija"_s, u"marka"_s, u"tip"_s};
    // shown and names run in step: a new heading field needs an entry at the same place in both,
    // and a higher count here.
    for (int i = 0; i < 5; ++i) {
        auto *box = new QLineEdit(shown[i].second.trimmed(), this);
        box->setObjectName(names[i]);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        header->addRow(QString::fromUtf8(shown[i].first), box);
    }
    layout->addLayout(header);

    const QList<ui::RegisterColumn> columns{
        {.field = u"datum"_s, .header = u"Datum"_s},
        {.field = u"vreme"_s, .header = u"Vreme"_s},
        {.field = u"napomena"_s, .header = u"Napomena"_s},
    };
    const data::Table &table = s_.service().schema().at(u"napomena");
    model_ = new ui::RowsModel(table, columns, this);
    grid_ = ui::makeGrid(model_, this, u"lista"_s);
    ui::fitColumns(grid_, table, columns);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    // The connection belongs to the selection model the grid has now; giving the grid another
    // model later would replace that one and silence this handler.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Napomena::currentChanged);

    note_ = new QLineEdit(this);
    note_->setObjectName(u"tekst"_s);
    note_->setMaxLength(kNoteWidth);
    auto *noteRow = new QFormLayout;
    noteRow->addRow(u"Napomena:"_s, note_);
    layout->addLayout(noteRow);
    // editingFinished comes both on Enter and when the box loses focus, so noteLeft has to cope
    // with being called twice for one entry.
    connect(note_, &QLineEdit::editingFinished, this, &Napomena::noteLeft);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, void (Napomena::*slot)(), const QKeySequence &key = {}) {
        QAction *a = ui::formAction(this, text, key);
        connect(a, &QAction::triggered, this, slot);
        QPushButton *b = ui::actionButton(a, this);
        buttons->addWidget(b);
        // setState disables the buttons in this list outside View, so a second entry, a deletion
        // or a save cannot be started from them while a note is being typed.
        viewButtons_ << b;
    };
    button(u"Unos"_s, &Napomena::unos);
    button(u"Ispravka"_s, &Napomena::ispravka);
    button(u"Brisanje"_s, &Napomena::brisanje, Qt::Key_F8);
    button(u"Upisi u bazu"_s, &Napomena::upisi);
    layout->addLayout(buttons);
    QAction *esc = ui::formAction(this, u"Zatvori"_s, Qt::Key_Escape);
    connect(esc, &QAction::triggered, this, &QWidget::close);

    ui::installEnterKeys(this);
    // Works before setState because state_ is View from the start; in another state currentChanged
    // would leave the note box empty.
    showNotes(0);
    setState(State::View);
    resize(720, 480);
}

void Napomena::showNotes(int current)
{
    QList<QVariantMap> rows;
    for (const VehicleNote &n : notes_.rows())
        rows << noteFields().values(n);
    model_->setRows(rows);
    // The row asked for may be gone: after the last of 3 notes is deleted, 2 is clamped to 1. An
    // empty list is skipped, since clamp needs a valid range.
    if (!rows.isEmpty())
        grid_->setCurrentIndex(model_->index(std::clamp(current, 0, int(rows.size()) - 1), 0));
    // Called directly because an empty list sets no current row, yet the box must still be
    // cleared.
    currentChanged();
}

void Napomena::currentChanged()
{
    // While a note is typed, a change of row must not overwrite the text in the box.
    if (state_ != State::View)
        return;
    const QModelIndex at = grid_->currentIndex();
    // The grid row is used as the index into the notes, so the model must keep their order.
    note_->setText(at.isValid() ? notes_.rows().at(at.row()).napomena : QString());
}

void Napomena::setState(State state)
{
    state_ = state;
    note_->setReadOnly(state == State::View);
    note_->setFocusPolicy(state == State::View ? Qt::NoFocus : Qt::StrongFocus);
    for (QWidget *b : viewButtons_)
        b->setEnabled(state == State::View);
}

void Napomena::unos()
{
    // The state changes before the box is cleared: it becomes writable, and currentChanged stops
    // filling it.
    setState(State::New);
    note_->clear();
    note_->setFocus();
}

void Napomena::ispravka()
{
    // Without a current row there is no note to correct, and the window stays in View.
    if (!grid_->currentIndex().isValid())
        return;
    setState(State::Edit);
    note_->setText(notes_.rows().at(grid_->currentIndex().row()).napomena);
    note_->setFocus();
    note_->selectAll();
}

void Napomena::noteLeft()
{
    if (state_ == State::View)
        return;
    // Taken once, so that the date and the time of a note come from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    int row = grid_->currentIndex().row();
    if (state_ == State::New) {
        notes_.add(note_->text(), now);
        // A new note is the last one, whatever row was current before; the list then moves to it.
        row = int(notes_.rows().size()) - 1;
    } else {
        notes_.change(row, note_->text(), now);
    }
    // Must come before the two calls below. showNotes refreshes the box through currentChanged,
    // which does nothing outside View, and moving the focus to the grid can fire editingFinished
    // again. In New state that second call would add the same note twice; in View it returns at
    // once.
    setState(State::View);
    showNotes(row);
    grid_->setFocus();
}

void Napomena::brisanje()
{
    const QModelIndex at = grid_->currentIndex();
    // The row is tested first, so an empty list brings no question.
    if (!at.isValid() || !upitaj(s_, this))
        return;
    notes_.remove(at.row());
    // The row number of the deleted note now belongs to the one after it, which becomes current;
    // showNotes handles the case where it was the last.
    showNotes(at.row());
    grid_->setFocus();
}

void Napomena::upisi()
{
    notes_.write(s_);
}

void Napomena::closeEvent(QCloseEvent *e)
{
    // The question is asked just when something is unsaved. Esc goes through close and so arrives
    // here too; a refusal ignores the event and keeps the window with its notes.
    if (notes_.unsaved()
        && !s_.ui().question(u"Pitanje"_s, u"Napomene nisu upisane u bazu. Da li zelite da odustanete od izmena?"_s)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace zuzaro
