/*
 * Reports the invoices of one warehouse between two dates. makeRows runs the query and keeps its
 * whole result in made_; totals and values then read from that result, so the sums and the
 * printout match the rows last made, even if the date boxes have changed since.
 */
#include "lagerko/forms/sales/specfak.h"

#include "common/ui/boxpanel.h"
#include "common/ui/datebox.h"

namespace lagerko {

using core::Decimal;
using namespace Qt::StringLiterals;

Specfak::Specfak(Session &s, QWidget *parent)
    : ProgramReport(s,
                    {.name = u"specfak"_s,
                     .title = u"Specifikacija faktura"_s,
                     .columns = {{u"datum"_s, u"Datum"_s},
                                 {u"brdok"_s, u"Broj fakture"_s},
                                 {u"kupdob"_s, u"Sifra kom."_s},
                                 {u"naziv"_s, u"Naziv komitenta"_s},
                                 {u"ncena"_s, u"Osnovica"_s},
                                 {u"porez"_s, u"PDV"_s},
                                 {u"pvrednost"_s, u"Vrednost"_s}},
                     .totals = {{u"sosn"_s, u"Osnovica:"_s}, {u"spdv"_s, u"PDV:"_s}, {u"svre"_s, u"Vrednost:"_s}},
                     .layout = u"specfak"_s},
                    specificationFields(s), parent),
      magacin_(s.m.magacin.trimmed())
{
    od_ = parameters().date(u"oddat"_s, u"Od:"_s);
    do_ = parameters().date(u"dodat"_s, u"Do:"_s);
    od_->setDate(QDate::currentDate());
    do_->setDate(QDate::currentDate());
    od_->setFocus();
}

// The period also goes into the session's oddat and dodat, where it stays after the window closes.
QList<QVariantMap> Specfak::makeRows()
{
    s_.m.oddat = od_->date();
    s_.m.dodat = do_->date();
    made_ = specfak(s_.db(), magacin_, od_->date(), do_->date());
    return made_.rows;
}

// The keys must match the names under .totals in the constructor; the rows passed in aren't summed
// again.
QHash<QString, Decimal> Specfak::totals(const QList<QVariantMap> &) const
{
    return {{u"sosn"_s, made_.osnovica}, {u"spdv"_s, made_.porez}, {u"svre"_s, made_.vrednost}};
}

QVariantMap Specfak::values() const
{
    QVariantMap v = ProgramReport::values();
    const QVariantMap own = made_.printValues();
    // Inserting replaces an existing key, so the specification's value wins over the base
    // report's.
    for (auto it = own.begin(); it != own.end(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

}  // namespace lagerko
