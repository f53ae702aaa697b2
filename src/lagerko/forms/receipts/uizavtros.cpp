/*
 * Dialog for the dependent costs of one costing, given by warehouse and document number. It
 * switches between browsing, with the boxes read-only, and entry, with the boxes open for a new
 * cost or the selected one. The list costs_ mirrors the grid row by row, and changing_ holds the
 * id of the cost being changed, or zero. Changes go to the database at once, through upisi(),
 * cellTyped() or brisanje(); the first and last then reload the list. The chosen kind of cost is
 * also kept in the session, which the kind box reads back when entered.
 */
#include "lagerko/forms/receipts/uizavtros.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/codebox.h"
#include "common/ui/enterkeys.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/core/commondialogs.h"
#include "lagerko/forms/shared/windowgeometry.h"
#include "lagerko/proc/lookups.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

// The keys must match the grid's column names, and cellTyped() tests the same names when a cell is
// edited.
QVariantMap rowOf(const DependentCost &c)
{
    return {{u"kupdob"_s, c.kupdob}, {u"nazdob"_s, c.nazdob}, {u"opissta"_s, c.opissta},
            {u"osnovica"_s, QVariant::fromValue(c.osnovica)}, {u"pdv"_s, QVariant::fromValue(c.pdv)}};
}

// Two options of which the first is chosen; nothing reads them.
QWidget *options(const QString &first, const QString &second, QWidget *parent)
{
    auto *box = new ui::ChoiceBox({first, second}, parent);
    box->setValue(1);
    return box;
}

}  // namespace

// Builds the boxes, grid and buttons, then wires the handlers. Filling the grid and entering the
// browsing state come last because both use widgets created above.
Uizavtros::Uizavtros(Session &s, const QString &magacin, const QString &brdok, QWidget *parent)
    : QDialog(parent), s_(s), magacin_(magacin.trimmed()), brdok_(brdok.trimmed())
{
    setObjectName(u"uizavtros"_s);
    setWindowTitle(u"Zavisni troskovi"_s);
    setModal(true);
    const data::Table &fields = s_.korvan->schema().at(u"zavtros"_s);

    auto *top = new ui::BoxPanel(&fields, this);
    topVrednost_ = top->number(u"nvred"_s, u"Nabavna vrednost po dobavljacu:"_s, 11, 2);
    top->number(u"npdv"_s, u"PDV:"_s, 11, 2);
    top->newColumn();
    top->add({}, options(u"Domaca kalkulacija"_s, u"Uvozna kalkulacija"_s, top));
    top->add({}, options(u"Sami placamo carinu"_s, u"Spediter placa carinu"_s, top));

    auto *boxes = new ui::BoxPanel(&fields, this);
    kupdob_ = boxes->code(u"kupdob"_s, u"Sifra komitenta:"_s, u"komitenti"_s);
    naziv_ = ui::shown(boxes->text(u"nazdob"_s, u"Naziv:"_s, 50));
    adresa_ = ui::shown(boxes->text(u"adresa"_s, u"Adresa:"_s, 30));
    mesto_ = ui::shown(boxes->text(u"mesto"_s, u"Mesto:"_s, 25));
    boxes->newColumn();
    staje_ = boxes->code(u"staje"_s, u"Vrsta zav. troska:"_s, u"vrstezav"_s, 2);
    opis_ = ui::shown(boxes->text(u"opissta"_s, u"Opis:"_s, 25));
    osnovica_ = boxes->number(u"osnovica"_s, u"Osnovica:"_s, 11, 2);
    pdv_ = boxes->number(u"pdv"_s, u"PDV:"_s, 11, 2);

    const QList<ui::RegisterColumn> columns = {{u"kupdob"_s, u"Sifra komitenta"_s}, {u"nazdob"_s, u"Naziv komitenta"_s},
                                               {u"opissta"_s, u"Opis"_s}, {u"osnovica"_s, u"Osnovica"_s},
                                               {u"pdv"_s, u"PDV"_s}};
    model_ = new ui::RowsModel(fields, columns, this);
    grid_ = ui::makeGrid(model_, this);
    ui::fitColumns(grid_, fields, columns);
    // a cell typed over changes the row shown
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    model_->setEdit([this](int row, const QString &field, const QVariant &value) { return cellTyped(row, field, value); });

    auto *buttons = new QHBoxLayout;
    auto add = [&](const QString &caption, std::function<void()> action) {
        auto *b = new QPushButton(caption, this);
        // Qt makes push buttons in a dialog auto-default, so Enter could press one; here Enter is
        // left to the key handling installed below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(b);
        return b;
    };
    unos_ = add(u"Unos"_s, [this] { enter(false); });
    ispravka_ = add(u"Ispravka"_s, [this] { enter(true); });
    brisanje_ = add(u"Brisanje"_s, [this] { brisanje(); });
    upisiButton_ = add(u"Upisi"_s, [this] { upisi(); });
    // Cancelling writes nothing: browse() discards what was typed and closes the boxes again.
    odustani_ = add(u"Odustani"_s, [this] {
        browse();
        topVrednost_->setFocus();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(boxes);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // Both leaving the box and picking from the list lead to the same check, so a picked code
    // fills the name and address without waiting for the focus to move.
    ui::whenLeft(kupdob_, [this] { return partnerLeft(); });
    connect(kupdob_, &ui::CodeBox::picked, this, [this] { partnerLeft(); });
    // Entering the box rewrites it from the session, so whatever sets the kind elsewhere must set
    // vrstezav and zavopis too, or its text is lost here.
    ui::whenEntered(staje_, [this] {
        staje_->setText(s_.m.vrstezav.isZero() ? u"0"_s : s_.m.vrstezav.toString(0));
        opis_->setText(s_.m.vrstezav.isZero() ? QString() : s_.m.zavopis.trimmed());
    });
    ui::whenLeft(staje_, [this] { return kindLeft(); });
    connect(staje_, &ui::CodeBox::picked, this, [this] { kindLeft(); });
    // Leaving the base recalculates the VAT to two decimals and replaces what the VAT box held, so
    // a VAT that differs has to be typed after the base.
    ui::whenLeft(osnovica_, [this] {
        pdv_->setValue(dependentCostVat(osnovica_->value()).rounded(2));
        return true;
    });

    ui::installEnterKeys(this);
    rememberWindow(s_, this);
    reload();
    browse();
    topVrednost_->setFocus();
}

// Replaces the list and the grid rows together, since the rest of the dialog uses a grid row as an
// index into costs_.
void Uizavtros::reload(qint64 standOn)
{
    costs_ = dependentCosts(s_.db(), magacin_, brdok_);
    QList<QVariantMap> rows;
    // The first row is the fallback when the wanted id is not found; an empty list selects
    // nothing.
    int at = costs_.isEmpty() ? -1 : 0;
    for (int i = 0; i < costs_.size(); ++i) {
        rows << rowOf(costs_[i]);
        if (costs_[i].id == standOn)
            at = i;
    }
    model_->setRows(rows);
    if (at >= 0)
        grid_->setCurrentIndex(model_->index(at, 0));
}

// Gives -1 when nothing is selected or the index lies outside the list, so callers can test for a
// negative value before using it.
int Uizavtros::currentRow() const
{
    const int r = grid_->currentIndex().row();
    return r >= 0 && r < costs_.size() ? r : -1;
}

// Returns to the browsing state, whatever the state before. It also clears the kind in the
// session, because entering the kind box would otherwise bring back the previous one.
void Uizavtros::browse()
{
    for (QPushButton *b : {unos_, ispravka_, brisanje_})
        b->show();
    for (QPushButton *b : {upisiButton_, odustani_})
        b->hide();
    kupdob_->clear();
    showPartner({});
    staje_->setText(u"0"_s);
    opis_->clear();
    s_.m.vrstezav = Decimal(0);
    osnovica_->setValue(Decimal(0));
    pdv_->setValue(Decimal(0));
    for (QLineEdit *b : {static_cast<QLineEdit *>(kupdob_), static_cast<QLineEdit *>(staje_),
                         static_cast<QLineEdit *>(osnovica_), static_cast<QLineEdit *>(pdv_)})
        b->setReadOnly(true);
    changing_ = 0;
}

// Opens the boxes for a new cost or, with change set, for the selected one. Asking to change with
// no row selected does nothing.
void Uizavtros::enter(bool change)
{
    const int r = currentRow();
    if (change && r < 0)
        return;
    // Starts from empty boxes. It must precede the filling below, as it also resets changing_ and
    // makes the boxes read-only.
    browse();
    for (QPushButton *b : {unos_, ispravka_, brisanje_})
        b->hide();
    for (QPushButton *b : {upisiButton_, odustani_})
        b->show();
    for (QLineEdit *b : {static_cast<QLineEdit *>(kupdob_), static_cast<QLineEdit *>(staje_),
                         static_cast<QLineEdit *>(osnovica_), static_cast<QLineEdit *>(pdv_)})
        b->setReadOnly(false);
    if (change) {
        const DependentCost &c = costs_[r];
        changing_ = c.id;
        kupdob_->setText(c.kupdob);
        showPartner(c.kupdob);
        // A cost without a partner code has nothing to look up, and showPartner() has just cleared
        // the name, so the stored name is put back.
        if (c.kupdob.isEmpty())
            naziv_->setText(c.nazdob);
        // The session gets the kind as well as the box; without it, entering the kind box would
        // turn a stored kind 3 into 0.
        s_.m.vrstezav = Decimal(c.staje);
        s_.m.zavopis = c.opissta;
        staje_->setText(QString::number(c.staje));
        opis_->setText(c.staje == 0 ? QString() : c.opissta);
        osnovica_->setValue(c.osnovica);
        pdv_->setValue(c.pdv);
    }
    kupdob_->setFocus();
}

// A successful nadjikom() leaves the partner's details in the session, and they are copied from
// there. For an empty or unknown code the three boxes are cleared, so no earlier partner's address
// stays on screen.
void Uizavtros::showPartner(const QString &code)
{
    if (code.isEmpty() || !nadjikom(s_, code)) {
        naziv_->clear();
        adresa_->clear();
        mesto_->clear();
        return;
    }
    naziv_->setText(s_.m.nazkupdob.trimmed());
    adresa_->setText(s_.m.adrkupdob.trimmed());
    mesto_->setText(s_.m.meskupdob.trimmed());
}

bool Uizavtros::partnerLeft()
{
    // While browsing, the boxes are read-only and leaving one needs no check.
    if (kupdob_->isReadOnly())
        return true;
    const QString code = kupdob_->text().trimmed();
    if (code.isEmpty()) {
        showPartner({});
        return true;
    }
    if (!nadjikom(s_, code)) {
        poruka(s_, u"Zao mi je ali ne postoji takav komitent!"_s);
        return false;
    }
    showPartner(code);
    return true;
}

// Empty and 0 both mean no kind and are accepted. Anything else must be a whole number with a
// known kind: "12a" fails the conversion, is not looked up, and gets the same message as an
// unknown number.
bool Uizavtros::kindLeft()
{
    if (staje_->isReadOnly())
        return true;
    const QString typed = staje_->text().trimmed();
    bool number = false;
    const int code = typed.isEmpty() ? 0 : typed.toInt(&number);
    if (typed.isEmpty() || (number && code == 0)) {
        s_.m.vrstezav = Decimal(0);
        opis_->clear();
        staje_->setText(u"0"_s);
        return true;
    }
    const std::optional<QString> opis = number ? dependentCostKind(s_.db(), code) : std::nullopt;
    if (!opis) {
        poruka(s_, u"Zao mi je ali takav zav. trosak ne postoji"_s);
        return false;
    }
    s_.m.vrstezav = Decimal(code);
    s_.m.zavopis = *opis;
    opis_->setText(*opis);
    return true;
}

// Gathers the boxes into one cost and adds or changes it by its id, zero meaning new. An added
// cost brings its new id, so the reloaded grid can stand on it.
void Uizavtros::upisi()
{
    DependentCost c;
    c.id = changing_;
    c.kupdob = kupdob_->text().trimmed();
    c.nazdob = naziv_->text().trimmed();
    c.staje = staje_->text().trimmed().toInt();
    c.opissta = opis_->text().trimmed();
    c.osnovica = osnovica_->value();
    c.pdv = pdv_->value();
    qint64 stand = c.id;
    if (c.id != 0)
        changeDependentCost(s_, magacin_, brdok_, c);
    else if (const std::optional<qint64> id = addDependentCost(s_, magacin_, brdok_, c))
        stand = *id;
    reload(stand);
    browse();
    unos_->setFocus();
}

// Works on a copy and puts it into the list only after the database change succeeds, so a refused
// edit leaves costs_ as it was. Amounts are rounded to two decimals first: 12.346 is stored as
// 12.35. Typing a base here leaves the VAT of the row alone.
bool Uizavtros::cellTyped(int row, const QString &field, const QVariant &value)
{
    if (row < 0 || row >= costs_.size())
        return false;
    DependentCost c = costs_[row];
    if (field == u"kupdob")
        c.kupdob = value.toString().trimmed().toUpper();
    else if (field == u"nazdob")
        c.nazdob = value.toString().trimmed();
    else if (field == u"opissta")
        c.opissta = value.toString().trimmed();
    else if (field == u"osnovica")
        c.osnovica = Decimal::fromVariant(value).rounded(2);
    else if (field == u"pdv")
        c.pdv = Decimal::fromVariant(value).rounded(2);
    if (!changeDependentCost(s_, magacin_, brdok_, c))
        return false;
    costs_[row] = c;
    return true;
}

void Uizavtros::brisanje()
{
    const int r = currentRow();
    // The question is asked only when a row is selected, because the first test ends the
    // condition.
    if (r < 0 || !upitaj(s_, this))
        return;
    // The id is read from the list before reload() replaces it.
    deleteDependentCost(s_, magacin_, brdok_, costs_[r].id);
    reload();
    grid_->setFocus();
}

}  // namespace lagerko
