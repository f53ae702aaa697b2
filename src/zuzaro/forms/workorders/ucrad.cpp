/*
 * Describes a four-column report with one total to WorkshopReport, then fills it: makeRows asks
 * the service for the rows of the chosen period and keeps the total that comes with them, which
 * totals later hands back.
 */
#include "zuzaro/forms/workorders/ucrad.h"

#include "common/ui/datebox.h"
#include "zuzaro/proc/workorders/reports.h"

#include <QTableView>

namespace zuzaro {

using core::Decimal;
using namespace Qt::StringLiterals;

Ucrad::Ucrad(Session &s, QWidget *parent)
    : WorkshopReport(s,
                     {.name = u"ucrad"_s,
                      .title = u"Ucinak radnika za period"_s,
                      .columns = {{u"sifrad"_s, u"Šifra"_s},
                                  {u"ime"_s, u"Ime"_s},
                                  {u"prezime"_s, u"Prezime"_s},
                                  {u"vrednost"_s, u"Vrednost po radniku"_s}},
                      .totals = {{u"ukupno"_s, u"Ukupno:"_s}},
                      .layout = u"pucrad"_s,
                      .fillCaption = u"Uradi"_s,
                      .printCaption = u"Štampa"_s},
                     u"pucrad"_s, parent)
{
    addPeriod();
    od_->setFocus();
}

QList<QVariantMap> Ucrad::makeRows()
{
    const WorkersOutput out = ucrad(s_.service(), od_->date(), do_->date());
    ukupno_ = out.ukupno;
    return out.rows;
}

// Ignores the rows it is given and returns the sum kept by makeRows, so the figure belongs to the
// period of the last makeRows call.
QHash<QString, Decimal> Ucrad::totals(const QList<QVariantMap> &) const
{
    return {{u"ukupno"_s, ukupno_}};
}

void Ucrad::made()
{
    grid()->setFocus();
}

void Ucrad::printing()
{
    publishPeriod();
}

}  // namespace zuzaro
