#pragma once

#include "zuzaro/proc/workorders/workorder.h"

namespace zuzaro {

// The totals of a work order as its entry shows them and its save stores
// them. Nothing here is rounded but the goods value, which is the one
// figure of the order's material that the documents, the receipt, the
// vehicle card, the turnover and the posting read.

// Σ kolicina × round2(pcena × kurs): each unit price at the rate, rounded to
// the cent as the invoice shows it, times the quantity. Rounded to 2
// decimals. ("Vrednost za robu:", nalozi.materijal.)
Decimal goodsValue(const QList<MaterialLine> &lines, Decimal kurs);
// A material line's unit price at the rate, to the cent.
Decimal priceAtRate(Decimal pcena, Decimal kurs);
// The same sum in SQL over the columns named, for an engine whose decimal
// arithmetic is exact (PostgreSQL); unrounded.
QString goodsValueSql(const QString &kolicina, const QString &pcena, const QString &kurs);

// goodsValue taken line by line (or from sums goodsValueSql made), for the
// reports that read the lines of many orders at once.
class GoodsValue {
public:
    explicit GoodsValue(Decimal kurs = {}) : kurs_(kurs) {}
    void add(Decimal kolicina, Decimal pcena) { sum_ += kolicina * priceAtRate(pcena, kurs_); }
    void addSum(Decimal unrounded) { sum_ += unrounded; }
    Decimal value() const;  // at 2 decimals
    Decimal sum() const { return sum_; }  // unrounded

private:
    Decimal kurs_;
    Decimal sum_;
};

// The VAT rate every order charges when it charges VAT.
inline Decimal orderVatRate()
{
    return Decimal(20);
}

struct OrderTotals {
    Decimal materijal;  // "Ukupno materijal:": Σ kolicina × pcena
    Decimal nabavna;    // the purchase value beside it: Σ kolicina × ncena
    Decimal robe;       // "Vrednost za robu:": goodsValue
    Decimal usluge;     // "Ukupno usluge:", "Vrednost za usluge:", "Ukupno RN:": Σ cena
    Decimal osnovica;   // usluge + robe
    Decimal pdv;        // "PDV 20%:": osnovica × 20 % with VAT, else 0
    Decimal ukupno;     // "Ukupno:": osnovica + pdv
    Decimal radnici;    // "Ukupno radnici:": Σ iznos
    Decimal razlika;    // "Razlika:": radnici − usluge
};

// `vat`: the order charges VAT (dalipdv "D").
OrderTotals orderTotals(const QList<MaterialLine> &materijal, const QList<ServiceLine> &usluge,
                        const QList<WorkerLine> &radnici, Decimal kurs, bool vat);
OrderTotals orderTotals(const WorkOrder &order);

// The header's stored totals (usluge, materijal, porez, ukupno) set from
// the order's lines, rate and VAT flag, at two decimals.
void setStoredTotals(WorkOrder &order);

}  // namespace zuzaro
