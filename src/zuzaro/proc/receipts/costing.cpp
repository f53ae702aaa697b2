/*
 * Works out the figures of a goods-receipt costing from the values passed in, keeping no state.
 * Prices stay unrounded while a line is typed; costingLine then rounds them, and the totals and
 * VAT figures start from such rounded lines.
 */
#include "zuzaro/proc/receipts/costing.h"

#include "common/trade/costing.h"
#include "common/trade/vat.h"

namespace zuzaro {

void afterTariff(LinePrices &p, Decimal uvecanje, Decimal stopa)
{
    p.ncena = trade::euroPurchasePrice(p.ceneur, uvecanje, stopa);
}

void afterMargin(LinePrices &p)
{
    p.pcena = trade::stockPriceOf(p.ncena, p.rabat, p.marza);
}

void afterStockPrice(LinePrices &p)
{
    p.marza = trade::marginOfStockPrice(p.ncena, p.rabat, p.pcena);
}

CostingLine costingLine(const QString &sifrob, const QString &naziv, const QString &jm, const QString &tarifa,
                        Decimal stopa, const LinePrices &p)
{
    CostingLine l;
    l.sifrob = sifrob.trimmed();
    l.naziv = naziv.trimmed().left(30);
    l.jm = jm.trimmed();
    l.kolicina = p.kolicina.rounded(3);
    l.ceneur = p.ceneur.rounded(2);
    l.ncena = p.ncena.rounded(2);
    l.rabat = p.rabat.rounded(2);
    l.marza = p.marza.rounded(2);
    l.pcena = p.pcena.rounded(2);
    l.tarifa = tarifa.trimmed();
    l.stopa = stopa.rounded(2);
    // Taken from the rounded price and rate, so it agrees with the line's other figures.
    l.porez = trade::vatContained(l.ncena, l.stopa).rounded(2);
    return l;
}

Decimal postedPrice(const CostingLine &l)
{
    return trade::netPrice(l.ncena, l.rabat).rounded(5);
}

Decimal priceBeforeRabat(Decimal ncena, Decimal rabat)
{
    // A net 80 at a rabat of 20 gives 80 / 0.8 = 100.00; at 100 the share is zero and cannot
    // divide.
    const Decimal share = Decimal(1) - rabat / Decimal(100);
    return share.isZero() ? Decimal() : (ncena / share).rounded(2);
}

Decimal storedVat(const CostingLine &l)
{
    return trade::vatContained(postedPrice(l), l.stopa).rounded(2);
}

CostingTotals costingTotals(const QList<CostingLine> &lines)
{
    CostingTotals t;
    Decimal gross;
    for (const CostingLine &l : lines) {
        gross += l.kolicina * l.ncena;
        t.snvre += l.kolicina * trade::netPrice(l.ncena, l.rabat);
        t.spvre += l.kolicina * l.pcena;
        t.ukupor += l.porez;
        t.porez += l.kolicina * storedVat(l);
    }
    t.snvre = t.snvre.rounded(2);
    // A difference of rounded sums, so the totals add up exactly: 3 units at 100 with a rabat of
    // 10 give 300.00 - 270.00 = 30.00.
    t.srab = gross.rounded(2) - t.snvre;
    t.spvre = t.spvre.rounded(2);
    t.smar = t.spvre - t.snvre;
    t.porez = t.porez.rounded(2);
    return t;
}

Decimal purchaseValueVat(const QList<CostingLine> &lines)
{
    // The rate is applied on top of the net price, not taken out of it as in storedVat: 3 units at
    // 90 and 20% give 54.00.
    Decimal vat;
    for (const CostingLine &l : lines)
        vat += l.kolicina * postedPrice(l) * l.stopa / Decimal(100);
    return vat.rounded(2);
}

CostingPayments paymentFigures(QList<Payment> banka, QList<Payment> direkt, Decimal bankaIznos,
                               Decimal komitentIznos)
{
    CostingPayments p;
    Decimal b, d;
    for (const Payment &x : banka)
        b += x.iznos;
    for (const Payment &x : direkt)
        d += x.iznos;
    p.banka = std::move(banka);
    p.direkt = std::move(direkt);
    p.placenoBanci = b;
    p.razlikaBanci = bankaIznos - b;
    p.placenoKomitentu = d + b;
    p.razlikaKomitentu = komitentIznos - (d + b);
    // Bank payments cancel out here: with amounts of 1000 and 400, 250 paid direct and 100 through
    // the bank, 650 - 300 = 350, the same as 1000 - 250 - 400.
    p.razlika = p.razlikaKomitentu - p.razlikaBanci;
    return p;
}

}  // namespace zuzaro
