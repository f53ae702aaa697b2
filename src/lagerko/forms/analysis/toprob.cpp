/*
 * Shows two article lists from one query side by side, a customer's purchases and the overall top
 * list, and prints an offer from the marked rows of the latter. makeRows stores the result in
 * top_, hands one list to the customer's model and returns the other to the base class; totals()
 * reads the same result. Double-clicking a code in either list looks it up in the other. For an
 * offer, printOffer sets the currency and discount before the document is built, as printRows and
 * printValues read them from there.
 */
#include "lagerko/forms/analysis/toprob.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "common/ui/datebox.h"
#include "common/ui/grid.h"
#include "common/ui/numberbox.h"
#include "common/ui/rowsmodel.h"
#include "lagerko/forms/shared/reportchoices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

const QColor kMarked(172, 223, 202), kNotBought(255, 185, 185);

ui::ReportDescription toprobDescription()
{
    return {.name = u"toprob"_s,
            .title = u"Top lista robe po kupcu"_s,
            .columns = {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
                        {u"ikolicina"_s, u"Kolicina"_s, u"ikolicina"_s}},
            .totals = {{u"ukupno"_s, u"Ukupno:"_s, 17, 2}, {u"ukupnovr"_s, u"Ukupno vrednost:"_s, 17, 2},
                       {u"udeo"_s, u"%"_s, 6, 3}, {u"kolicina"_s, u"kolicina:"_s, 11, 2}},
            .layout = u"toprob"_s,
            .printCaption = {},  // the offer's two prints below
            .clicks = ui::HeaderClicks::Tagged,
            .mark = {.field = u"oznaka"_s, .value = u"D"_s, .colour = kMarked},
            .rowColour = [](const QVariantMap &row) {
                // The text NIJE in brdok selects the colour; other rows get an invalid QColor.
                return row.value(u"brdok"_s).toString() == u"NIJE" ? kNotBought : QColor();
            }};
}

QList<ui::RegisterColumn> customerColumns()
{
    // The share column has no third value, the tag, so the header's click handler leaves it alone.
    return {{u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s}, {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s},
            {u"ikolicina"_s, u"Kolicina"_s, u"ikolicina"_s}, {u"ukolicina"_s, u"%"_s}};
}

// A list under its caption.
QVBoxLayout *captioned(const QString &caption, QTableView *grid, QWidget *parent)
{
    auto *box = new QVBoxLayout;
    auto *label = new QLabel(caption, parent);
    label->setBuddy(grid);
    box->addWidget(label);
    box->addWidget(grid, 1);
    return box;
}

}  // namespace

Toprob::Toprob(Session &s, QWidget *parent)
    : ProgramReport(s, toprobDescription(), u"toprob1"_s, parent), kupacFields_(inCents(s.scratch->schema().at(u"toprob"_s), {u"ukolicina"_s}))  // the share in percent
{
    // Cleared in the session as well as in the box below, so a discount from earlier use does not
    // carry over.
    s_.m.rabat = Decimal();
    ui::BoxPanel &p = parameters();
    magacin_ = p.text(u"magacin"_s, u"Magacin:"_s, 5);
    magacin_->setText(u"01"_s);
    ui::whenLeft(magacin_, [this] {
        s_.m.magacin = magacin_->text().trimmed();
        return true;
    });
    kupdob_ = choiceBox(s_, p, Choice::Partner, u"Sifra komitenta:"_s);
    grupa_ = choiceBox(s_, p, Choice::Group, u"Robna grupa:"_s);
    proizvod_ = choiceBox(s_, p, Choice::Manufacturer, u"Sifra proizvodjaca:"_s);
    p.newColumn();
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    neprodavana_ = new QCheckBox(u"HOCU I NEPRODAVANU ROBU"_s, &p);
    neprodavana_->setObjectName(u"neprodavana"_s);
    p.add({}, neprodavana_);

    // the customer's list beside the overall one
    kupac_ = new ui::RowsModel(kupacFields_, customerColumns(), this);
    kupacGrid_ = ui::makeGrid(kupac_, this, u"kupac"_s);
    ui::fitColumns(kupacGrid_, kupacFields_, customerColumns());
    kupacGrid_->horizontalHeader()->setSectionsClickable(true);
    connect(kupacGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        const ui::RegisterColumn &column = kupac_->column(c);
        if (column.tag.isEmpty())
            return;
        // Numbers start with the largest and texts with the first, and each click sorts the same
        // way again instead of reversing.
        const bool number = kupac_->format(c).kind == ui::ValueFormat::Kind::Number;
        kupac_->sort(c, number ? Qt::DescendingOrder : Qt::AscendingOrder);
        if (kupac_->rowCount() > 0)
            kupacGrid_->setCurrentIndex(kupac_->index(0, c));
    });
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    // The position has to be read before the removal, after which indexOf would return -1.
    // removeWidget takes the grid out of the layout without deleting it, so it can go into the
    // pair that fills its old place.
    const int at = box->indexOf(grid());
    box->removeWidget(grid());
    auto *lists = new QHBoxLayout;
    lists->addLayout(captioned(u"Roba koju je kupac kupio"_s, kupacGrid_, this), 1);
    lists->addLayout(captioned(u"Top lista robe"_s, grid(), this), 1);
    box->insertLayout(at, lists, 1);
    connect(kupacGrid_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { findInOther(true, i); });
    connect(grid(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) { findInOther(false, i); });

    // the offer of the marked rows
    auto *offer = new QHBoxLayout;
    ui::BoxPanel *rabat = new ui::BoxPanel(nullptr, this);
    rabat_ = rabat->number(u"rabat"_s, u"Rabat:"_s, 5, 2);
    rabat_->setValue(Decimal());
    ui::whenLeft(rabat_, [this] {
        s_.m.rabat = rabat_->value();
        return true;
    });
    offer->addWidget(rabat);
    for (const auto &[caption, currency] : {std::pair(u"Stampa DIN"_s, OfferCurrency::Din), std::pair(u"Stampa EUR"_s, OfferCurrency::Eur)}) {
        auto *b = new QPushButton(caption, this);
        // currency is captured by value, since the loop's variable is gone when the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, currency] { printOffer(currency); });
        offer->addWidget(b);
    }
    offer->addStretch(1);
    below()->addLayout(offer);
    ui::fitFormToGrid(this, grid());
    // The form was fitted to the main grid alone; this widens it for both and never narrows it: a
    // width of 900 with grids of 700 and 500 becomes 1200.
    resize(std::max(width(), ui::gridWidth(grid()) + ui::gridWidth(kupacGrid_)), height());
    magacin_->setFocus();
}

QList<QVariantMap> Toprob::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // the boxes as they show, whatever the choices
    top_ = toprob(s_.db(),
                  {.kupdob = choiceCode(kupdob_), .grupa = choiceCode(grupa_), .proizvod = choiceCode(proizvod_),
                   .neprodavana = neprodavana_->isChecked()},
                  od_->date(), do_->date());
    // Set here because the base class only receives the other list.
    kupac_->setRows(top_.kupac);
    return top_.svi;
}

QHash<QString, Decimal> Toprob::totals(const QList<QVariantMap> &) const
{
    return {{u"ukupno"_s, top_.ukupno}, {u"ukupnovr"_s, top_.ukupnoVrednost}, {u"udeo"_s, top_.udeo},
            {u"kolicina"_s, top_.kolicina}};
}

void Toprob::made()
{
    // An empty list has no row to select, but it still gets the focus.
    if (kupac_->rowCount() > 0)
        kupacGrid_->setCurrentIndex(kupac_->index(0, 0));
    kupacGrid_->setFocus();
}

// Works in both directions, but only from a valid cell in the article code column; a double click
// elsewhere does nothing.
void Toprob::findInOther(bool fromCustomer, const QModelIndex &at)
{
    const ui::RowsModel *from = fromCustomer ? kupac_ : static_cast<ui::RowsModel *>(grid()->model());
    if (!at.isValid() || from->column(at.column()).field != u"sifrob")
        return;
    const QString sifrob = from->row(at.row()).value(u"sifrob"_s).toString();
    if (fromCustomer) {
        // Sorting comes before the search, as it changes row numbers.
        sortBy(u"sifrob"_s);
        auto *all = static_cast<ui::RowsModel *>(grid()->model());
        // A negative result means the code is absent, and the last row is taken: in a list of 5,
        // row 4. The row count is checked because an empty list would give -1.
        const int row = all->find(u"sifrob"_s, sifrob);
        if (all->rowCount() > 0)
            grid()->setCurrentIndex(all->index(row < 0 ? all->rowCount() - 1 : row, 0));
        return;
    }
    const int code = kupac_->columnOf(u"sifrob"_s);
    kupac_->sort(code, Qt::AscendingOrder);
    const int row = kupac_->find(u"sifrob"_s, sifrob);
    if (kupac_->rowCount() > 0)
        kupacGrid_->setCurrentIndex(kupac_->index(row < 0 ? kupac_->rowCount() - 1 : row, code));
}

void Toprob::printOffer(OfferCurrency currency)
{
    currency_ = currency;
    // Taken from the box again, so the print uses the discount on screen even if the box was not
    // left.
    s_.m.rabat = rabat_->value();
    // Owned here and freed on return, so it exists until showPrint has returned.
    const std::unique_ptr<QTextDocument> doc = document(u"toprob"_s);
    showPrint(*doc);
}

QList<QVariantMap> Toprob::printRows(const QString &) const
{
    return toprobOffer(s_.db(), markedRows(), s_.m.kurs, s_.m.rabat, currency_);
}

QVariantMap Toprob::printValues(const QString &layout) const
{
    QVariantMap v = ProgramReport::printValues(layout);
    v.insert(u"novac"_s, currency_ == OfferCurrency::Din ? u"DIN"_s : u"EUR"_s);
    // Wrapped with fromValue because Decimal is not one of QVariant's built-in types.
    v.insert(u"rabat"_s, QVariant::fromValue(s_.m.rabat));
    v.insert(u"datum"_s, QDate::currentDate());
    return v;
}

}  // namespace lagerko
