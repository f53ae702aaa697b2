/*
 * Shows the stock card of one article in one warehouse over a period, as a report with parameters,
 * a grid and totals. makeRows() reads the parameters, has build() make the card and keeps it in
 * card_; totals(), values() and printing() then draw on that same card, so their sums belong to
 * the last one built. The article comes either from a choice list or from a typed code, and
 * choice_ tells the two apart. The window also passes warehouse, period and sums on through the
 * session's publics.
 */
#include "lagerko/forms/shared/goodscardwindow.h"

#include "common/ui/boxpanel.h"
#include "common/ui/codebox.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/forms/shared/reportchoices.h"
#include "lagerko/proc/documents/codelookups.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

ui::ReportDescription cardDescription(const QString &name, const QString &layout, bool typedOver)
{
    ui::ReportDescription d{
        .name = name,
        .title = u"Kartica robe"_s,
        .columns = {{u"datum"_s, u"Datum"_s},        {u"nazdob"_s, u"Nazdob"_s},      {u"dokument"_s, u"Dokument"_s},
                    {u"brdok"_s, u"Brdok"_s},        {u"ukolicina"_s, u"Ulaz"_s},     {u"ikolicina"_s, u"Izlaz"_s},
                    {u"pcena"_s, u"Pcena"_s},        {u"stanje"_s, u"Stanje"_s},      {u"duguje"_s, u"Duguje"_s},
                    {u"potrazuje"_s, u"Potrazuje"_s}, {u"saldo"_s, u"Saldo"_s}},
        .totals = {{u"salul"_s, u"Ulaz:"_s, 11, 3},     {u"saliz"_s, u"Izlaz:"_s, 11, 3},
                   {u"stanje"_s, u"Stanje:"_s, 11, 3},  {u"duguje"_s, u"Duguje:"_s, 11, 2},
                   {u"potrazuje"_s, u"Potrazuje:"_s, 11, 2}, {u"saldo"_s, u"Saldo:"_s, 11, 2}},
        .layout = layout,
        .printCaption = u"Stampanje kartice"_s,
    };
    // Every column is marked as typed over, taken from the list above, so a column added there is
    // included by itself.
    if (typedOver)
        for (const ui::RegisterColumn &c : d.columns)
            d.typed << c.field;
    return d;
}

}  // namespace

GoodsCardWindow::GoodsCardWindow(Session &s, const QString &name, const QString &layout, ArticleBox articleBox,
                                 Cells cells, QWidget *parent)
    // "Ulaz" and "Pcena" shown with two decimals
    : ProgramReport(s, cardDescription(name, layout, cells == Cells::TypedOver),
                    inCents(s.scratch->schema().at(u"robkar"_s), {u"ukolicina"_s, u"pcena"_s}), parent)
{
    ui::BoxPanel &p = parameters();
    ui::Field magacin = warehouseField(s, u"magacin"_s, u"Magacin:"_s);
    magacin.width = 5;
    magacin.initial = u"01"_s;
    p.add(magacin);
    p.setValue(u"magacin"_s, u"01"_s);
    // The public holds the warehouse padded with blanks to five characters: "01" becomes "01" and
    // three blanks. makeRows() works with the trimmed box value instead.
    p.whenLeft(u"magacin"_s, [this] {
        s_.m.magacin = parameters().value(u"magacin"_s).toString().trimmed().leftJustified(5, u' ');
        return true;
    });
    // Only this branch sets choice_; article() and values() test it to know whether to ask the
    // list or the "sifrob" box.
    if (articleBox == ArticleBox::Choice) {
        choice_ = choiceBox(s_, p, Choice::Article, u"Sifra robe:"_s);
    } else {
        ui::Field sifrob{.name = u"sifrob"_s, .caption = u"Sifra robe:"_s, .kind = Kind::Code, .pickList = u"roba"_s, .width = 13};
        sifrob.shows = {u"nazrob"_s};
        sifrob.find = [&s](const QString &c) {
            const std::optional<ArticleShown> a = lookArticle(s, c);
            if (!a)
                return ui::CodeFound::refused();
            return ui::CodeFound::of({{u"sifrob"_s, a->sifrob}, {u"nazrob"_s, a->naziv}});
        };
        p.add(sifrob);
        p.add(shownTextField(u"nazrob"_s, {}, 30));
        // The typed box starts with the article last left in the publics, so the card opens on the
        // one just worked with.
        p.setValues({{u"sifrob"_s, s.m.sifrob.trimmed()}, {u"nazrob"_s, s.m.nazrob.trimmed()}});
    }
    p.newColumn();
    p.add({{.name = u"oddat"_s, .caption = u"Od:"_s, .kind = ui::Field::Kind::Date},
           {.name = u"dodat"_s, .caption = u"Do:"_s, .kind = ui::Field::Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
    p.add(ui::Field{.name = u"vrsta"_s, .caption = {}, .kind = Kind::Choice,
                    .choices = {u"Ulazi"_s, u"Izlazi"_s, u"Svi dokumenti"_s}, .initial = u"1"_s});
    // The choices count from 1: 1 is receipts, 2 issues and 3 all documents, as makeRows() reads
    // them.
    p.setValue(u"vrsta"_s, 1);
    nabavna_ = new QLineEdit(this);
    nabavna_->setObjectName(u"ncena"_s);
    nabavna_->setReadOnly(true);
    // The price belongs to the current grid row, so the box is neither typed into nor reached with
    // Tab.
    nabavna_->setFocusPolicy(Qt::NoFocus);
    p.add(u"Nabavna cena:"_s, nabavna_);

    // Giving the grid another model would replace its selection model and lose this connection.
    // When no row is current the index is invalid and its row is -1, which rowAt() accepts.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { rowAt(now.row()); });
    p.widget(u"magacin"_s)->setFocus();
}

QString GoodsCardWindow::article() const
{
    return choice_ ? choiceCode(choice_) : parameters().value(u"sifrob"_s).toString().trimmed();
}

// Shows the purchase price of the given row with two decimals, or zero for a row outside the list,
// as after the rows are emptied.
void GoodsCardWindow::rowAt(int row)
{
    const QList<QVariantMap> &r = rows();
    const Decimal ncena = row >= 0 && row < r.size() ? Decimal::fromVariant(r[row].value(u"ncena"_s)) : Decimal();
    nabavna_->setText(ncena.toString(2));
}

QList<QVariantMap> GoodsCardWindow::makeRows()
{
    const ui::BoxPanel &p = parameters();
    const QString magacin = p.value(u"magacin"_s).toString().trimmed();
    const int vrsta = p.value(u"vrsta"_s).toInt();
    // Any value other than 2 or 3 falls to receipts, so an unset choice behaves like the first
    // one.
    const CardKinds kinds = vrsta == 2 ? CardKinds::Issues : vrsta == 3 ? CardKinds::All : CardKinds::Receipts;
    s_.m.oddat = p.value(u"oddat"_s).toDate();
    s_.m.dodat = p.value(u"dodat"_s).toDate();
    card_ = build(magacin, article(), s_.m.oddat, s_.m.dodat, kinds);
    return cardRows(card_);
}

// The sums come from the card itself, so the rows passed in are not added up again.
QHash<QString, core::Decimal> GoodsCardWindow::totals(const QList<QVariantMap> &) const
{
    return {{u"salul"_s, card_.ulaz},   {u"saliz"_s, card_.izlaz},         {u"stanje"_s, card_.stanje},
            {u"duguje"_s, card_.duguje}, {u"potrazuje"_s, card_.potrazuje}, {u"saldo"_s, card_.saldo}};
}

// The base's values come first, and the inserts then replace entries of the same name. With a
// final stock of 6 and a money balance of 1200, "saldo" is 6 here but 1200 in totals().
QVariantMap GoodsCardWindow::values() const
{
    QVariantMap v = ProgramReport::values();
    // the print's m.saldo is the final stock
    v.insert(u"saldo"_s, QVariant::fromValue(card_.stanje));
    v.insert(u"sifrob"_s, article());
    v.insert(u"nazrob"_s, choice_ ? choiceName(choice_)->text() : parameters().value(u"nazrob"_s).toString());
    v.insert(u"magacin"_s, parameters().value(u"magacin"_s));
    return v;
}

// Hands the print the period from the boxes and the sums of the card last built. As in values(),
// the public saldo takes the final stock, not the money balance.
void GoodsCardWindow::printing()
{
    s_.m.oddat = parameters().value(u"oddat"_s).toDate();
    s_.m.dodat = parameters().value(u"dodat"_s).toDate();
    s_.m.salul = card_.ulaz;
    s_.m.saliz = card_.izlaz;
    s_.m.saldo = card_.stanje;
}

}  // namespace lagerko
