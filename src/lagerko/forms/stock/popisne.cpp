/*
 * Builds the count list of a warehouse in an editable grid and prints it on one of three layouts.
 * The warehouse box and the session's current warehouse follow each other: entering the box reads
 * the session, leaving it writes back. makeRows fetches the rows from the boxes, and at printing
 * printedLayout picks the layout while values adds the total and the purchase price switch. The
 * user's level decides on purchase prices both when fetching and when printing, and the two tests
 * must stay alike.
 */
#include "lagerko/forms/stock/popisne.h"

#include "common/ui/boxevents.h"
#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/forms/stock/llistad.h"
#include "lagerko/proc/masterdata/warehouses.h"
#include "lagerko/proc/stock/countlist.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using Kind = ui::Field::Kind;

// Below this level no purchase price is shown, printed or exported.
constexpr int kPurchasePrices = 10;

ui::ReportDescription countListDescription()
{
    QList<ui::RegisterColumn> columns = stockListColumns();
    QStringList typed;
    // The columns are changed in place before they go into the description. Only rb, sifrob and
    // naziv get a tag and keep the row, while the field of each column is added to `typed`.
    for (ui::RegisterColumn &c : columns) {
        if (c.field == u"rb" || c.field == u"sifrob" || c.field == u"naziv") {
            c.tag = c.field;
            c.keepsRow = true;
        }
        typed << c.field;
    }
    return {
        .name = u"popisne"_s,
        .title = u"Stampa popisnih lista"_s,
        .columns = columns,
        .layout = u"popis1"_s,
        .printCaption = u"Stampanje lista"_s,
        .clicks = ui::HeaderClicks::Ascending,
        .typed = typed,
    };
}

}  // namespace

Popisne::Popisne(Session &s, QWidget *parent)
    : ProgramReport(s, countListDescription(), inCents(s.scratch->schema().at(u"llista"_s), {u"pcen"_s, u"dpcen"_s, u"ncen"_s}),
                    parent)
{
    ui::BoxPanel &p = parameters();
    p.add(warehouseField(s, u"magacin"_s, u"Magacin:"_s));
    // The box is filled again each time it is entered, as another form may have changed the
    // session's warehouse meanwhile.
    const auto showWarehouse = [this] { parameters().setValue(u"magacin"_s, s_.m.magacin.trimmed()); };
    showWarehouse();
    ui::whenEntered(p.widget(u"magacin"_s), showWarehouse);
    p.whenLeft(u"magacin"_s, [this] {
        const QString code = parameters().value(u"magacin"_s).toString().trimmed();
        // An emptied box leaves the session alone, so the old code is back on the next entry. A
        // code that is not found is still stored, with an empty name, and the box is left all the
        // same.
        if (!code.isEmpty()) {
            s_.m.magacin = code.leftJustified(5, u' ');
            const data::Found<Magacin> w = findWarehouse(s_.db(), code);
            s_.m.nazmag = w ? w->naziv : QString();
        }
        return true;
    });
    p.add(ui::Field{.name = u"promet"_s, .caption = u"Samo roba sa prometom"_s, .kind = Kind::Logical});
    p.newColumn();
    p.add(ui::Field{.name = u"lista"_s, .caption = {}, .kind = Kind::Choice,
                    .choices = {u"Prazna bez kolicina"_s, u"Popisana i knjigovodstvena kolicina"_s, u"Kompletirana lista"_s},
                    .initial = u"1"_s});
    p.setValue(u"lista"_s, 1);
    p.widget(u"magacin"_s)->setFocus();
}

QList<QVariantMap> Popisne::makeRows()
{
    const ui::BoxPanel &p = parameters();
    return llistaRows(popisne(s_.db(), p.value(u"magacin"_s).toString(), p.value(u"promet"_s).toBool(),
                              s_.m.prio >= kPurchasePrices));
}

QString Popisne::printedLayout(const QString &) const
{
    // The choice counts from 1 and is the number of the layout, so 2 gives popis2. A value outside
    // 1 to 3 falls back to popis1.
    const int lista = parameters().value(u"lista"_s).toInt();
    return u"popis%1"_s.arg(lista >= 1 && lista <= 3 ? lista : 1);
}

QVariantMap Popisne::values() const
{
    QVariantMap v = ProgramReport::values();
    v.insert(u"mlnce"_s, s_.m.prio >= kPurchasePrices);
    // the complete list's total, over the rows as typed
    Decimal ukupno;
    for (const QVariantMap &r : rows())
        ukupno += Decimal::fromVariant(r.value(u"dpcen"_s));
    v.insert(u"ukupno"_s, QVariant::fromValue(ukupno));
    return v;
}

}  // namespace lagerko
