/*
 * Keeps the exchange rates in one window with a list and entry boxes. mode_ switches between
 * browsing, a new row and a change of the latest row, and setMode() turns boxes, actions and list
 * on or off to match. An entry goes from nova() or izmena() through the boxes to upisi() or
 * odustani(), while a cell typed in the list goes straight to writeCell(). Both ways of writing
 * run in one unit of work, and a change is sent with the row as it was loaded, so that another
 * save in between is noticed.
 */
#include "lagerko/forms/masterdata/kurs.h"

#include "common/ui/datebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/formactions.h"
#include "common/ui/formgeometry.h"
#include "common/ui/numberbox.h"
#include "common/ui/registerform.h"
#include "common/ui/registermodel.h"
#include "common/ui/valuedelegate.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/proc/masterdata/exchangerates.h"
#include "common/data/database.h"
#include "lagerko/proc/unitofwork.h"

#include <QAction>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

// The date has to stay first, since the constructor sizes section 0 for ten digits and the others
// for sixteen.
const QList<ui::RegisterColumn> &columns()
{
    static const QList<ui::RegisterColumn> all{{.field = u"datum"_s, .header = u"Datum"_s, .editable = true},
                                               {.field = u"dolar"_s, .header = u"Dolar"_s, .editable = true},
                                               {.field = u"euro"_s, .header = u"Euro"_s, .editable = true}};
    return all;
}

// the list in date order
QString dateOrder() { return u"datum"_s; }

}  // namespace

Kurs::Kurs(Session &s, QWidget *parent) : QWidget(parent, Qt::Window), s_(s), table_(s.db(), u"kurs"_s, QString())
{
    setObjectName(u"kurs"_s);
    setWindowTitle(u"Kursna lista"_s);
    // no close box and no minimise or maximise buttons: Esc closes it
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const data::Table &def = table_.definition();
    // Width and scale come from the table definition, so the box follows the column; the name must
    // be a field of kurs.
    const auto rate = [&](const char *name) {
        const data::Field *f = def.field(QString::fromLatin1(name));
        auto *box = new ui::NumberBox(f->width, f->scale, this);
        box->setObjectName(QString::fromLatin1(name));
        box->clear();  // the boxes start empty
        return box;
    };

    auto *layout = new QVBoxLayout(this);
    model_ = new ui::RegisterModel(table_, columns(), this);
    // Cells edited in the list bypass the boxes; the returned bool tells the model whether the
    // value was stored.
    model_->setCellWriter([this](const data::RegisterRecord &row, const QString &field, const QVariant &value) {
        return writeCell(row, field, value);
    });
    grid_ = new QTableView(this);
    grid_->setObjectName(u"grid"_s);
    grid_->setModel(model_);
    grid_->setItemDelegate(new ui::ValueDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < model_->columnCount(); ++i)
        grid_->horizontalHeader()->resizeSection(i, grid_->fontMetrics().horizontalAdvance(QString(i == 0 ? 10 : 16, u'0')) + 14);
    layout->addWidget(grid_, 1);

    auto *panel = new QFormLayout;
    datum_ = new ui::DateBox(this);
    datum_->setObjectName(u"datum"_s);
    dolar_ = rate("dolar");
    euro_ = rate("euro");
    panel->addRow(u"Datum:"_s, datum_);
    panel->addRow(u"Dolar:"_s, dolar_);
    panel->addRow(u"EURO:"_s, euro_);
    for (ui::CheckedBox *box : std::initializer_list<ui::CheckedBox *>{datum_, dolar_, euro_})
        connect(box, &ui::CheckedBox::refused, this, [this](const QString &why) { s_.ui().message(u"Obavestenje"_s, why); });
    layout->addLayout(panel);

    auto *buttons = new QHBoxLayout;
    nova_ = action(u"Nova"_s, &Kurs::nova);
    izmena_ = action(u"Izmena"_s, &Kurs::izmena);
    brisanje_ = action(u"Brisanje"_s, &Kurs::brisanje, Qt::Key_F8);
    upisi_ = action(u"Upiši"_s, &Kurs::upisi);
    odustani_ = action(u"Odustani"_s, &Kurs::odustani);
    for (QAction *a : {nova_, izmena_, brisanje_, upisi_, odustani_})
        buttons->addWidget(ui::actionButton(a, this));
    buttons->addStretch();
    nadjiDatum_ = new ui::DateBox(this);
    nadjiDatum_->setObjectName(u"nadji"_s);
    auto *label = new QLabel(u"Datum:"_s, this);
    label->setBuddy(nadjiDatum_);
    auto *find = new QPushButton(u"Nađi"_s, this);
    connect(find, &QPushButton::clicked, this, &Kurs::nadji);
    buttons->addWidget(label);
    buttons->addWidget(nadjiDatum_);
    buttons->addWidget(find);
    layout->addLayout(buttons);
    // Gets no button here, so Esc is its way in.
    action(u"Zatvori"_s, &Kurs::zatvori, Qt::Key_Escape);

    ui::installEnterKeys(this);
    // Comes after the boxes, the list and the actions are made, because setMode() touches them
    // all.
    setMode(Mode::Browse);
    if (!s_.settings.glavni.isEmpty())
        ui::rememberGeometry(this, QDir(s_.settings.glavni).filePath(u"prozori.ini"_s));
}

Kurs::~Kurs() = default;

QAction *Kurs::action(const QString &text, void (Kurs::*slot)(), const QKeySequence &key)
{
    QAction *a = ui::formAction(this, text, key);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void Kurs::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // What follows runs on the first show only; later shows keep the row and the focus.
    if (started_)
        return;
    started_ = true;
    showRow(std::nullopt);  // the latest rates; the boxes stay empty
    grid_->setFocus();
}

void Kurs::setMode(Mode m)
{
    mode_ = m;
    const bool browsing = m == Mode::Browse;
    for (QAction *a : {nova_, izmena_, brisanje_})
        a->setVisible(browsing);
    upisi_->setVisible(!browsing);
    odustani_->setVisible(!browsing);
    // The date can be typed for a new row only, as a change in upisi() sends just the two rates.
    datum_->setReadOnly(m != Mode::New);
    dolar_->setReadOnly(browsing);
    euro_->setReadOnly(browsing);
    // an open entry belongs to the row it loaded: the list waits until it ends
    grid_->setEnabled(browsing);
}

// Reloads and goes to the row with this id, or to the last row when there is no id or it is not in
// the list. With five rows and an unknown id, rowOf gives a negative number and row becomes 4, the
// latest date; an empty list gives -1 and nothing is selected.
void Kurs::showRow(std::optional<qint64> id)
{
    model_->reload(dateOrder());
    int row = id ? model_->rowOf(*id) : -1;
    if (row < 0)
        row = model_->rowCount() - 1;
    if (row < 0)
        return;
    const QModelIndex at = model_->index(row, 0);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
}

std::optional<data::RegisterRecord> Kurs::currentRow() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? model_->record(at.row()) : std::nullopt;
}

void Kurs::fillBoxes(const data::RegisterRecord &r)
{
    datum_->setDate(r.values.value(u"datum"_s).toDate());
    dolar_->setValue(Decimal::fromString(r.text(u"dolar"_s)));
    euro_->setValue(Decimal::fromString(r.text(u"euro"_s)));
}

void Kurs::nova()
{
    // Puts the list on the latest row, so Odustani brings back the latest rates.
    showRow(std::nullopt);
    datum_->setDate(QDate::currentDate());
    dolar_->setValue(0);
    euro_->setValue(0);
    setMode(Mode::New);
    datum_->setFocus();
    datum_->selectAll();
}

void Kurs::izmena()
{
    // Opens the latest rates, whatever row is current in the list. The row is read from the table
    // again, since loaded_ must be the stored state that upisi() compares with.
    const std::optional<ExchangeRate> latest = poslednjiKurs(s_.db());
    const std::optional<data::RegisterRecord> row = latest ? table_.row(latest->id) : std::nullopt;
    if (!row)
        return;
    showRow(row->id);
    loaded_ = *row;
    fillBoxes(*row);
    setMode(Mode::Edit);
    dolar_->setFocus();
    dolar_->selectAll();
}

void Kurs::upisi()
{
    if (!ui::checkBoxes({datum_, dolar_, euro_}))
        return;
    const QVariantMap rates{{u"dolar"_s, dolar_->value().toString(dolar_->scale())},
                            {u"euro"_s, euro_->value().toString(euro_->scale())}};
    using Update = data::RegisterTable::Update;
    // Stands for a change; a new row replaces it with the id from insert.
    qint64 id = loaded_.id;
    Update result = Update::Written;
    const bool written = writeInOneUnit(s_, [&](UnitOfWork &) {
        if (mode_ == Mode::New) {
            QVariantMap row = rates;
            row.insert(u"datum"_s, data::dateValue(datum_->date()));
            id = table_.insert(row);
        } else {
            result = table_.update(id, rates, loaded_);
        }
    });
    // The mode and the boxes stay as they are, so the entry can be sent again.
    if (!written)
        return;
    if (result == Update::Changed) {
        // the other save stands; what was typed stays for a knowing second "Upiši"
        if (const std::optional<data::RegisterRecord> now = table_.row(id)) {
            // From here the newer row counts as loaded. Say 117.10 was loaded, another save made
            // it 117.30 and 117.20 was typed: this press is refused, and the next one compares
            // with 117.30 and writes 117.20.
            loaded_ = *now;
            model_->refresh();
            s_.ui().message(u"Obavestenje"_s, ui::changedMeanwhileMessage(QString(), u"Upiši"_s));
            dolar_->setFocus();
            return;
        }
        // The row went between the update and this read, which counts as deleted.
        result = Update::Gone;
    }
    setMode(Mode::Browse);
    // For a deleted row the id is no longer found and the list goes to the last row.
    showRow(id);
    if (result == Update::Gone) {
        s_.ui().message(u"Obavestenje"_s, ui::deletedMeanwhileMessage());
    } else if (const std::optional<data::RegisterRecord> r = table_.row(id)) {
        fillBoxes(*r);
    }
    grid_->setFocus();
}

void Kurs::odustani()
{
    setMode(Mode::Browse);
    if (const std::optional<data::RegisterRecord> r = currentRow())
        fillBoxes(*r);
    grid_->setFocus();
}

void Kurs::brisanje()
{
    const std::optional<data::RegisterRecord> r = currentRow();
    if (mode_ != Mode::Browse || !r)
        return;
    s_.m.oli = u"N"_s;
    const int at = grid_->currentIndex().row();
    // The question comes first, and && keeps the delete from running unless upitaj returns true.
    if (upitaj(s_, this) && writeInOneUnit(s_, [&](UnitOfWork &) { table_.remove(r->id); })) {
        model_->reload(dateOrder());
        // Keeps the place in the list. After deleting row 2 of rows 0 to 4, row 2 is the next one;
        // after deleting row 4, min(4, 3) gives the new last row.
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(std::min(at, model_->rowCount() - 1), 0));
    }
    grid_->setFocus();
}

bool Kurs::writeCell(const data::RegisterRecord &row, const QString &field, const QVariant &value)
{
    // A cell edit during an open entry could make loaded_ outdated.
    if (mode_ != Mode::Browse)
        return false;
    using Update = data::RegisterTable::Update;
    Update result = Update::Written;
    // The date takes the same stored form as in upisi(); the rates go on as they come.
    const QVariant stored = field == u"datum" ? data::dateValue(value.toDate()) : value;
    if (!writeInOneUnit(s_, [&](UnitOfWork &) { result = table_.update(row.id, {{field, stored}}, row); }))
        return false;
    if (result == Update::Written)
        return true;
    const QString header = field == u"datum" ? u"Datum"_s : field == u"dolar" ? u"Dolar"_s : u"Euro"_s;
    s_.ui().message(u"Obavestenje"_s,
                    result == Update::Gone ? ui::deletedMeanwhileMessage() : ui::changedMeanwhileMessage(header));
    return false;
}

void Kurs::nadji()
{
    if (!nadjiDatum_->check())
        return;
    // The row is the one kursNaDan gives for that day, so its own date may differ from the date
    // typed.
    const std::optional<ExchangeRate> inForce = kursNaDan(s_.db(), nadjiDatum_->date());
    if (!inForce) {
        s_.ui().message(u"Obavestenje"_s, u"Za taj datum nema kursa!"_s);
        nadjiDatum_->setFocus();
        return;
    }
    showRow(inForce->id);
    grid_->setFocus();
}

}  // namespace lagerko
