/*
 * Shows the trade book of one warehouse between two dates as a report with running input boxes, a
 * grid and totals. The constructor fills the boxes from the session and today's date. Making the
 * rows copies the boxes into the session first and then queries with those values, so the session
 * and the rows agree on warehouse and period. The totals are summed from the rows passed in,
 * including payments held there.
 */
#include "lagerko/forms/stock/kepu.h"

#include "common/ui/boxpanel.h"
#include "lagerko/forms/shared/documentfields.h"
#include "lagerko/proc/stock/tradebook.h"

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

ui::ReportDescription bookDescription()
{
    return {
        .name = u"kepu"_s,
        .title = u"Kepu knjiga"_s,
        .columns = {{u"rb"_s, u"Rb"_s}, {u"datum"_s, u"Datum"_s}, {u"opis"_s, u"Opis"_s}, {u"zaduzenje"_s, u"Zaduzenje"_s},
                    {u"razduzenje"_s, u"Razduzenje"_s}, {u"datupl"_s, u"Datupl"_s}, {u"uplata"_s, u"Uplata"_s}},
        .totals = {{u"zaduzenje"_s, u"Zaduzenje:"_s, 14, 2}, {u"razduzenje"_s, u"Razduzenje:"_s, 14, 2},
                   {u"uplata"_s, u"Uplata:"_s, 14, 2}, {u"saldo"_s, u"Saldo:"_s, 14, 2}},
        .layout = u"kepu"_s,
        // typed in the grid, they reach the print
        .typed = {u"datupl"_s, u"uplata"_s},
    };
}

}  // namespace

Kepu::Kepu(Session &s, QWidget *parent) : ProgramReport(s, bookDescription(), u"kepu"_s, parent)
{
    ui::BoxPanel &p = parameters();
    ui::Field magacin = warehouseField(s, u"magacin"_s, u"Magacin:"_s);
    magacin.width = 5;
    p.add(magacin);
    p.setValue(u"magacin"_s, s.m.magacin.trimmed());
    p.whenLeft(u"magacin"_s, [this] {
        const QString code = parameters().value(u"magacin"_s).toString().trimmed();
        // The session holds the warehouse code padded to five characters, so "01" becomes "01" and
        // three spaces. An empty box leaves the warehouse chosen before.
        if (!code.isEmpty())
            s_.m.magacin = code.leftJustified(5, u' ');
        return true;
    });
    p.add({{.name = u"oddat"_s, .caption = u"Od:"_s, .kind = ui::Field::Kind::Date},
           {.name = u"dodat"_s, .caption = u"Do:"_s, .kind = ui::Field::Kind::Date}});
    p.setValues({{u"oddat"_s, QDate::currentDate()}, {u"dodat"_s, QDate::currentDate()}});
    p.widget(u"magacin"_s)->setFocus();
}

QList<QVariantMap> Kepu::makeRows()
{
    const ui::BoxPanel &p = parameters();
    s_.m.magacin = p.value(u"magacin"_s).toString().trimmed().leftJustified(5, u' ');
    s_.m.oddat = p.value(u"oddat"_s).toDate();
    s_.m.dodat = p.value(u"dodat"_s).toDate();
    return kepuRows(bookRows(s_.db(), s_.m.magacin, s_.m.oddat, s_.m.dodat));
}

QHash<QString, core::Decimal> Kepu::totals(const QList<QVariantMap> &rows) const
{
    Decimal zad, raz, upl;
    for (const QVariantMap &r : rows) {
        zad += Decimal::fromVariant(r.value(u"zaduzenje"_s));
        raz += Decimal::fromVariant(r.value(u"razduzenje"_s));
        upl += Decimal::fromVariant(r.value(u"uplata"_s));
    }
    // The balance is charges less discharges, and payments do not enter it: charges of 1000,
    // discharges of 400 and payments of 300 give a balance of 600. No rows give four zeros.
    return {{u"zaduzenje"_s, zad}, {u"razduzenje"_s, raz}, {u"uplata"_s, upl}, {u"saldo"_s, zad - raz}};
}

}  // namespace lagerko
