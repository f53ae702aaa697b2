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
    Decimal ncena;     // purchase value, as stored
    Decimal porez;     // input VAT of both classes
    Decimal pvrednost; // sale value, as stored
    Decimal npcena;    // input VAT of the lower class (8 and 10 %)
    Decimal cenasapor; // input VAT of the higher class (18 and 20 %)
    Decimal zavtros;   // margin, as stored
};

// The rows in date order and the totals of their ncena, porez and pvrednost.
struct CostingSpecification {
    QList<SpecificationRow> rows;
    Decimal nabavna, pdv, prodajna;
};

// The specification of any receipt-side document kind over its header and
// line tables (headers holding nvred, pvred and marza as their save stored
// them), as speckalk below.
CostingSpecification receiptSpecification(const data::Database &db, const QString &headers, const QString &lines,
                                          const QString &magacin, const QDate &od, const QDate &doDatuma);

// "Specifikacija kalkulacija" (speckalk): one row per costing header of the
// warehouse, domestic and import alike, dated from `od` to `do` (both
// included; an empty `od` also takes the headers without a date, an empty
// `do` sets no end). The purchase and sale value and the margin are those
// the document's save stored in its header (nvred, pvred, marza); the input
// VAT, only for a partner who pays VAT, is that of the print (classVat: the
// line's kolicina x ncena at its own rate, rounded to the cent).
CostingSpecification speckalk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

// "Specifikacija medjuskladisnica" (specmedju): the same over the transfers
// out of the warehouse.
CostingSpecification specmedju(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);

// The rows as the layouts and the result table (pfakstav) name their fields.
QList<QVariantMap> specificationRows(const CostingSpecification &spec);

}  // namespace lagerko
