/*
 * Computes a work order's money figures from its lines, rate and VAT flag. goodsValue sums through
 * GoodsValue, so callers with a whole list and callers adding line by line round alike.
 * setStoredTotals takes its figures from orderTotals and overwrites the header's, so it has to run
 * after the last change to the lines.
 */
#include "zuzaro/proc/workorders/ordertotals.h"

namespace zuzaro {
namespace {

constexpr int kAmountScale = 2;

}  // namespace

Decimal priceAtRate(Decimal pcena, Decimal kurs)
{
    return (pcena * kurs).rounded(kAmountScale);
}

Decimal goodsValue(const QList<MaterialLine> &lines, Decimal kurs)
{
    // Rounds twice, the price first: 3 × 0.33 at rate 1.05 gives 3 × 0.35 = 1.05, where rounding
    // only the sum would give 1.04.
    GoodsValue v(kurs);
    for (const MaterialLine &l : lines)
        v.add(l.kolicina, l.pcena);
    return v.value();
}

Decimal GoodsValue::value() const
{
    return sum_.rounded(kAmountScale);
}

QString goodsValueSql(const QString &kolicina, const QString &pcena, const QString &kurs)
{
    return QStringLiteral("SUM(%1 * ROUND(%2 * %3, %4))").arg(kolicina, pcena, kurs).arg(kAmountScale);
}

OrderTotals orderTotals(const QList<MaterialLine> &materijal, const QList<ServiceLine> &usluge,
                        const QList<WorkerLine> &radnici, Decimal kurs, bool vat)
{
    OrderTotals t;
    for (const MaterialLine &l : materijal) {
        t.materijal += l.kolicina * l.pcena;
        t.nabavna += l.kolicina * l.ncena;
    }
    t.robe = goodsValue(materijal, kurs);
    for (const ServiceLine &l : usluge)
        t.usluge += l.cena;
    t.osnovica = t.usluge + t.robe;
    // Still unrounded: a base of 10.03 gives 2.006, which setStoredTotals stores as 2.01.
    t.pdv = vat ? t.osnovica * orderVatRate() / Decimal(100) : Decimal();
    t.ukupno = t.osnovica + t.pdv;
    for (const WorkerLine &l : radnici)
        t.radnici += l.iznos;
    t.razlika = t.radnici - t.usluge;
    return t;
}

OrderTotals orderTotals(const WorkOrder &order)
{
    return orderTotals(order.materijal, order.usluge, order.radnici, order.header.kurs, order.header.chargesVat());
}

void setStoredTotals(WorkOrder &order)
{
    const OrderTotals t = orderTotals(order);
    OrderHeader &h = order.header;
    h.usluge = t.usluge.rounded(kAmountScale);
    h.materijal = t.robe;
    h.porez = t.pdv.rounded(kAmountScale);
    // Adds the rounded parts instead of taking t.ukupno, so the stored figures add up exactly.
    h.ukupno = h.usluge + h.materijal + h.porez;
}

}  // namespace zuzaro
