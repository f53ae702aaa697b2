#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The resale price of a purchase price: with the retail margin, then with
// the retail tax, and the value of `kolicina` at it. `rounded`: each step to
// a whole unit, halves away from zero.
struct Resale {
    Decimal withMargin, withTax, value;
};
Resale resale(Decimal purchase, Decimal kolicina, Decimal malomar, Decimal malopor, bool rounded);

// Which goods-invoice lines a goods-on-output list counts, by the ending of
// their number: invoices ("/" and four digits), the others, or all.
enum class OutputKind { Invoices, CashSales, All };

struct GoodsOnOutputQuery {
    QString magacin;  // the stock row the purchase price comes from
    QDate od, doDatuma;
    OutputKind kind = OutputKind::CashSales;
    bool withoutZero = false;   // "  Necu 0": rows of quantity 0 left out
    Decimal kurs = 1;           // the purchase price times this
    Decimal malomar, malopor;
    bool rounded = true;
    QStringList partnerPrefixes{};  // lines of partners whose code begins so are left out
};

// The goods on output of a period, one row per article in code order
// (oznaka, sifrob, nazrob the first 30 characters of the name, ikolicina,
// pcena the purchase price of the warehouse's stock row times kurs, ncena,
// marza and stvacen the three resale steps): the lines of every warehouse
// taken off stock (razduz "D") whose number is of the kind asked for.
QList<QVariantMap> goodsOnOutput(const data::Database &db, const GoodsOnOutputQuery &q);

// `robizl`: the lines that are not invoices, priced in dinars, each step rounded.
GoodsOnOutputQuery robizlQuery(const QString &magacin, const QDate &od, const QDate &doDatuma, bool withoutZero,
                               Decimal kurs, Decimal malomar, Decimal malopor);
// `robizl2`: the kind chosen, the purchase price as it stands, nothing
// rounded, the partners 0570A, 0553A, 0568A and T... left out.
GoodsOnOutputQuery robizl2Query(const QString &magacin, const QDate &od, const QDate &doDatuma, OutputKind kind,
                                bool withoutZero, Decimal malomar, Decimal malopor);

// A row's value again after its quantity or price with margin and tax was
// typed over (unrounded, as robizl2 works it out).
void valueAgain(QVariantMap &row);

}  // namespace lagerko
