#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The partner lists over a period (both days in), each in the partner-list
// fields of karkom (kupdob, nazkom the first 30 characters of the partner's
// name, tel1, ...) and a total where the list has one.
struct PartnerList {
    QList<QVariantMap> rows;
    Decimal ukupno;
};

// `izfak`, the invoice book: one row per goods-invoice header in date order
// (datum, kupdob, nazkom, tel1, brdok, valuta, iznos = pvred, vrsta "DA");
// a partner the register does not hold leaves its name and phone blank.
PartnerList izfak(const data::Database &db, const QDate &od, const QDate &doDatuma);
// `topkup`: every partner with the sum of its invoices (iznos), largest
// first, partners of equal sums in code order; ukupno their sum.
PartnerList topkup(const data::Database &db, const QDate &od, const QDate &doDatuma);
// `nekupci`: the partners without a goods invoice dated in the period, in code order.
PartnerList nekupci(const data::Database &db, const QDate &od, const QDate &doDatuma);
// `dakupci`: the partners with a VRK document dated in the period, in code
// order, vrsta "DA".
PartnerList dakupci(const data::Database &db, const QDate &od, const QDate &doDatuma);

// The 14 fields of the invoice book's export, in the layout's order.
QStringList izfakFields();

}  // namespace lagerko
