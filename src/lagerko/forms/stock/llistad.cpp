/*
 * Builds the stock of one warehouse over a period of dates as a report. Making the list copies the
 * boxes into the session's m, has stockOnDate read rows and book balance together, and keeps the
 * balance in m.vrelag, from where the totals take it. The totals therefore belong to the last list
 * made.
 */
#include "lagerko/forms/stock/llistad.h"

#include "common/ui/boxpanel.h"
#include "lagerko/proc/stock/tradebook.h"

using namespace Qt::StringLiterals;

namespace lagerko {

QList<ui::RegisterColumn> stockListColumns()
{
    return {{u"rb"_s, u"Rb"_s},
            {u"sifrob"_s, u"Sifra robe"_s},
            {u"naziv"_s, u"Naziv artikla"_s},
            {u"kolicina"_s, u"Kolicina"_s},
            {u"jm"_s, u"Jm"_s},
            {u"pcen"_s, u"Prodajna cena"_s},
            {u"dpcen"_s, u"Prodajna vrednost"_s}};
}

namespace {

ui::ReportDescription stockListDescription()
{
    return {
        .name = u"llistad"_s,
        .title = u"Stampa popisnih lista"_s,
        .columns = stockListColumns(),
        .totals = {{u"vrelag"_s, u"Vrednost po knjizi:"_s, 12, 2}},
        .layout = u"llistad"_s,
        .printCaption = u"Stampanje lista"_s,
    };
}

}  // namespace

Llistad::Llistad(Session &s, QWidget *parent)
    : ProgramReport(s, stockListDescription(), inCents(s.scratch->schema().at(u"llista"_s), {u"pcen"_s, u"dpcen"_s}), parent)
{
    ui::BoxPanel &p = parameters();
    p.add(ui::Field{.name = u"magacin"_s, .caption = u"Magacin:"_s, .width = 5});
    p.setValue(u"magacin"_s, s.m.magacin.trimmed());
    // the code as typed, without a look-up
    p.whenLeft(u"magacin"_s, [this] {
        // Padded to five characters, so "01" becomes "01" and three blanks and an empty box gives
        // five blanks; longer text is not cut.
        s_.m.magacin = parameters().value(u"magacin"_s).toString().trimmed().leftJustified(5, u' ');
        return true;
    });
    p.add({{.name = u"oddat"_s, .caption = u"Od:"_s, .kind = ui::Field::Kind::Date},
           {.name = u"dodat"_s, .caption = u"Do:"_s, .kind = ui::Field::Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
    p.widget(u"magacin"_s)->setFocus();
}

QList<QVariantMap> Llistad::makeRows()
{
    const ui::BoxPanel &p = parameters();
    // Cleared before the reading, so that a reading which throws leaves zero here and not the
    // balance of the previous list.
    s_.m.vrelag = Decimal();
    s_.m.magacin = p.value(u"magacin"_s).toString().trimmed().leftJustified(5, u' ');
    s_.m.oddat = p.value(u"oddat"_s).toDate();
    s_.m.dodat = p.value(u"dodat"_s).toDate();
    const StockOnDate list = stockOnDate(s_.db(), s_.m.magacin, s_.m.oddat, s_.m.dodat);
    s_.m.vrelag = list.vrelag;
    return llistaRows(list.rows);
}

// The rows are ignored because the balance comes from stockOnDate and is not their sum.
QHash<QString, core::Decimal> Llistad::totals(const QList<QVariantMap> &) const
{
    return {{u"vrelag"_s, s_.m.vrelag}};
}

}  // namespace lagerko
