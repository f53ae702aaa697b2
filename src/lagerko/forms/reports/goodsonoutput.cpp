/*
 * Shows the goods issued in a period as an editable list, in two variants over one shared window.
 * The base holds the warehouse, the period and the zero filter; Robizl and Robizl2 hand it their
 * own description and price scale, and run their own query in makeRows(). The period goes from the
 * date boxes into s_.m, the session state that other windows read too. Robizl can also send marked
 * rows to the paragon program, while Robizl2 works a row's value out again after typing.
 */
#include "lagerko/forms/reports/goodsonoutput.h"

#include "common/ui/boxpanel.h"
#include "common/ui/choicebox.h"
#include "common/ui/datebox.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/reports/paragon.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lagerko {

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// Adds without rounding, so the caller decides: the base window rounds the finished sum, Robizl2
// leaves it alone.
Decimal sum(const QList<QVariantMap> &rows, const QString &field)
{
    Decimal s;
    for (const QVariantMap &r : rows)
        s += Decimal::fromVariant(r.value(field));
    return s;
}

ui::ReportDescription robizlDescription()
{
    // The loop below takes the names from d.columns, so a column added here accepts typing as
    // well.
    ui::ReportDescription d{
        .name = u"robizl"_s,
        .title = u"Roba na izlazu"_s,
        .columns = {{u"oznaka"_s, u"Oznaka"_s}, {u"sifrob"_s, u"Sifra robe"_s, u"sifrob"_s},
                    {u"nazrob"_s, u"Naziv robe"_s, u"nazrob"_s}, {u"ikolicina"_s, u"Izlazna kolicina"_s},
                    {u"pcena"_s, u"Nabavna  cena"_s}, {u"ncena"_s, u"Nab.cena sa marzom"_s},
                    {u"marza"_s, u"Nab.cena sa marzom i PDV-om"_s}, {u"stvacen"_s, u"Vrednost"_s}},
        .totals = {{u"saldo"_s, u"Saldo:"_s}},
        .layout = u"robizl"_s,
        .printCaption = u"Stampanje prometa"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .mark = {u"oznaka"_s, u"*"_s, QColor(255, 255, 160)},
        .f8Removes = true,
        .keyColumns = {u"oznaka"_s}};
    // every cell takes typing as it stands; F4 still marks in "Oznaka"
    for (const ui::RegisterColumn &c : d.columns)
        d.typedAsIs << c.field;
    return d;
}

ui::ReportDescription robizl2Description()
{
    // Starting from a copy keeps the layout, print caption, F4 mark and F8 of robizl; a change
    // there reaches this window too unless it is replaced below.
    ui::ReportDescription d = robizlDescription();
    d.name = u"robizl2"_s;
    // "Oznaka" orders by code, "Sifra robe" by name
    d.columns = {{u"oznaka"_s, u"Oznaka"_s, u"sifrob"_s}, {u"sifrob"_s, u"Sifra robe"_s, u"nazrob"_s},
                 {u"nazrob"_s, u"Naziv artikla"_s}, {u"ikolicina"_s, u"Izlazna kolicina"_s},
                 {u"pcena"_s, u"Nabavna cena"_s}, {u"ncena"_s, u"Cena sa marzom"_s},
                 {u"marza"_s, u"Cena sa marzom i porezom"_s}, {u"stvacen"_s, u"Vrednost"_s}};
    // the sums unrounded, at the decimals of the values
    d.totals = {{u"saldo"_s, u"Saldo:"_s, 15, 5}, {u"nabavna"_s, u"Nabavna vrednost:"_s, 15, 5}};
    d.typed = {u"ikolicina"_s, u"marza"_s};  // the others locked
    // The copied list names all columns of robizl, and must be emptied for the two typed fields
    // above to be the ones that count.
    d.typedAsIs.clear();
    d.keyColumns.clear();
    // Runs after d.columns is replaced, as it reads the new list: eight columns less "stvacen"
    // give seven keys. The value is left out because typed() changes it.
    for (const ui::RegisterColumn &c : d.columns)
        if (c.field != u"stvacen")
            d.keyColumns << c.field;  // every column but the value
    return d;
}

// The prices of the list at two decimals, its value and margins as they are.
data::Table robizlFields(const Session &s, int scale)
{
    // A copy, so the session's own schema keeps its scales. The four fields named below get the
    // same scale, 2 for Robizl and 5 for Robizl2; the quantity keeps the one it has.
    data::Table t = s.scratch->schema().at(u"robizl"_s);
    for (data::Field &f : t.fields)
        if (f.name == u"pcena" || f.name == u"ncena" || f.name == u"marza" || f.name == u"stvacen")
            f.scale = scale;
    return t;
}

}  // namespace

// The field table is built from the parameter `s`, since s_ belongs to the base class, which does
// not exist yet while its arguments are worked out.
GoodsOnOutputWindow::GoodsOnOutputWindow(Session &s, ui::ReportDescription d, int priceScale, QWidget *parent)
    : ProgramReport(s, std::move(d), robizlFields(s, priceScale), parent)
{
    ui::BoxPanel &p = parameters();
    magacin_ = warehouseBox(s_, p);
    od_ = p.date(u"oddat"_s, u"Od:"_s);
    do_ = p.date(u"dodat"_s, u"Do:"_s);
    // Both ends start on today, so an untouched window covers a single day.
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    necu0_ = new QCheckBox(u"  Necu 0"_s, &p);
    necu0_->setObjectName(u"necu0"_s);
    p.add({}, necu0_);
    below()->addWidget(new QLabel(u"F8 - brisanje stavke        F4 - select/deselect za stampu"_s, this));
    // the next paragon's number: one above the highest of the run
    s_.m.paragon = s_.settings.glavni.isEmpty() ? 1 : nextParagonNumber(s_.settings.glavni);
    magacin_->setFocus();
}

QHash<QString, Decimal> GoodsOnOutputWindow::totals(const QList<QVariantMap> &rows) const
{
    // Rounds once, after adding: two rows of 10.40 give 20.80 and show 21, where rounding row by
    // row would give 20.
    return {{u"saldo"_s, sum(rows, u"stvacen"_s).rounded(0)}};
}

QVariantMap GoodsOnOutputWindow::values() const
{
    // The period is read from the boxes at the time of the call, so it can differ from the one the
    // rows were made for if the dates were changed since.
    QVariantMap v = ProgramReport::values();
    v.insert(u"oddat"_s, od_->date());
    v.insert(u"dodat"_s, do_->date());
    return v;
}

void GoodsOnOutputWindow::printing()
{
    // Set again here because the boxes, or s_.m through another window, may have changed since
    // makeRows() ran.
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
}

Robizl::Robizl(Session &s, QWidget *parent) : GoodsOnOutputWindow(s, robizlDescription(), 2, parent)
{
    connect(addButton(u"Stampanje praragona"_s), &QPushButton::clicked, this, &Robizl::printParagon);
}

QList<QVariantMap> Robizl::makeRows()
{
    // The session gets the period before the query runs; the query itself takes the dates straight
    // from the boxes.
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    return goodsOnOutput(s_.db(), robizlQuery(magacin_->text(), od_->date(), do_->date(), necu0_->isChecked(),
                                              s_.m.kurs, s_.m.malomar, s_.m.malopor));
}

void Robizl::printParagon()
{
    // Takes the rows marked "*" in grid order, with "marza" as the price and "ikolicina" as the
    // quantity, including whatever was typed over them. With no row marked the call is still made
    // with an empty list, and its result decides what follows. The call needs the lagerko::
    // prefix, as the bare name would find this method.
    QList<ParagonLine> lines;
    QList<int> marked;
    for (int i = 0; i < rows().size(); ++i) {
        const QVariantMap &r = rows().at(i);
        if (r.value(u"oznaka"_s).toString().trimmed() != u"*")
            continue;
        marked << i;
        lines << ParagonLine{r.value(u"sifrob"_s).toString(), r.value(u"nazrob"_s).toString(),
                             Decimal::fromVariant(r.value(u"marza"_s)), Decimal::fromVariant(r.value(u"ikolicina"_s))};
    }
    // the file and the program are the working folder's, by default
    const ParagonResult result = lagerko::printParagon(s_.settings.glavni, s_.settings.folder(s_.settings.paragonProgram),
                                                       od_->date(), lines, s_.m.malopor);
    // When nothing was printed the rows stay in the list with their marks, so the user can try
    // again.
    if (!result.printed) {
        s_.ui().message(u"Poruka!!!!"_s, result.message);
    } else {
        // From the last index down, because a removal shifts the rows below it: with 1 and 3
        // marked, taking 1 first would move row 3 to index 2.
        for (auto it = marked.crbegin(); it != marked.crend(); ++it)
            removeRow(*it);
        // Counts on from the number the paragon really got, not from the one held in s_.m.
        s_.m.paragon = result.number + 1;
    }
    showTotals();
    grid()->setFocus();
}

Robizl2::Robizl2(Session &s, QWidget *parent) : GoodsOnOutputWindow(s, robizl2Description(), 5, parent)
{
    // The choices count from 1, so the start value 1 is "Virmanski racuni"; makeRows() relies on
    // this order.
    kind_ = new ui::ChoiceBox({u"Virmanski racuni"_s, u"GOtovinski racuni"_s, u"Svi dokumenti"_s}, &parameters());
    kind_->setObjectName(u"vrsta"_s);
    kind_->setValue(1);
    parameters().add({}, kind_);
}

QList<QVariantMap> Robizl2::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    // 2 gives CashSales, 3 gives All, and any other value falls back to Invoices.
    const OutputKind kind = kind_->value() == 2   ? OutputKind::CashSales
                            : kind_->value() == 3 ? OutputKind::All
                                                  : OutputKind::Invoices;
    return goodsOnOutput(s_.db(), robizl2Query(magacin_->text(), od_->date(), do_->date(), kind, necu0_->isChecked(),
                                               s_.m.malomar, s_.m.malopor));
}

QHash<QString, Decimal> Robizl2::totals(const QList<QVariantMap> &rows) const
{
    // Purchase value is quantity times purchase price, added unrounded: 3 at 12.34567 adds
    // 37.03701. This override also replaces the base's rounded saldo with the plain sum.
    Decimal nabavna;
    for (const QVariantMap &r : rows)
        nabavna += Decimal::fromVariant(r.value(u"ikolicina"_s)) * Decimal::fromVariant(r.value(u"pcena"_s));
    return {{u"saldo"_s, sum(rows, u"stvacen"_s)}, {u"nabavna"_s, nabavna}};
}

bool Robizl2::typed(QVariantMap &row, const QString &)
{
    // The field name is ignored, since a change to either typed field calls for the same
    // calculation; `row` is changed in place.
    valueAgain(row);
    return true;
}

}  // namespace lagerko
