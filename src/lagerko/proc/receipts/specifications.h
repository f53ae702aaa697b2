#pragma once

#include "common/data/database.h"
#include "common/core/decimal.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// One document of a period specification.
struct SpecificationRow {
    QDate datum;
    QString brdok, kupdob;
    QString naziv;     // the partner's name; empty when the partner is not found
    Decimal ncena;     // purchase value, rounded to the cent
    Decimal porez;     // input VAT of both classes, rounded to the cent
    Decimal pvrednost; // sale value, rounded to the cent
    Decimal npcena;    // input VAT of the lower class (8 and 10 %)
    Decimal cenasapor; // input VAT of the higher class (18 and 20 %)
    Decimal zavtros;   // margin
};

// The rows in date order and the totals of their ncena, porez and pvrednost.
struct CostingSpecification {
    QList<SpecificationRow> rows;
    Decimal nabavna, pdv, prodajna;
};

// "Specifikacija kalkulacija" (speckalk): one row per costing header of the
// warehouse, domestic and import alike, dated from `od` to `do` (both
// included; an empty `od` also takes the headers without a date, an empty
// `do` sets no end). Per line the purchase value is kolicina x ncena x
// (1 - rabat/100), the sale value kolicina x pcena; the input VAT counts
// only for a partner who pays VAT, at the line's own rate.
CostingSpecification speckalk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

// "Specifikacija medjuskladisnica" (specmedju): the same over the transfers
// out of the warehouse.
CostingSpecification specmedju(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

// The rows as the layouts and the result table (pfakstav) name their fields.
QList<QVariantMap> specificationRows(const CostingSpecification &spec);

}  // namespace lagerko
