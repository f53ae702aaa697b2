#include "lagerko/proc/receipts/pricechain.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

Decimal percentOf(Decimal d)
{
    return Decimal(1) + d / kHundred;
}

Decimal marginOver(Decimal pcena, Decimal ncena)
{
    return ncena > Decimal() ? (pcena / ncena - Decimal(1)) * kHundred : kHundred;
}

}  // namespace

Decimal dependentCostCoefficient(Decimal iznosFakture, Decimal zavisni)
{
    if (iznosFakture.isZero() || zavisni.isZero())
        return {};
    return (zavisni + iznosFakture) / iznosFakture - Decimal(1);
}

void afterPackages(LinePrices &p, Decimal paketa, Decimal ambkol)
{
    if (!paketa.isZero() && !ambkol.isZero())
        p.kolicina = paketa * ambkol;
}

void afterForeignPrice(LinePrices &p, const ChainContext &c)
{
    if (p.ceneur > Decimal())
        p.dobcen = p.ceneur * c.carinski;
}

void afterSupplierPrice(LinePrices &p, const ChainContext &c)
{
    if (c.kind == CostingKind::Domestic && p.dobcen > Decimal() && !p.kolicina.isZero())
        p.ncena = p.dobcen / p.kolicina;
}

void afterSupplierAmount(LinePrices &p, Decimal iznos)
{
    p.dobcen = p.kolicina.isZero() ? iznos : iznos / p.kolicina;
    if (iznos > Decimal() && !p.kolicina.isZero())
        p.ncena = p.dobcen;
}

Decimal supplierAmount(const LinePrices &p)
{
    return p.kolicina.isZero() ? p.dobcen : p.dobcen * p.kolicina;
}

void afterRabat(LinePrices &p)
{
    p.fakcena = p.dobcen * (Decimal(1) - p.rabat / kHundred);
}

void afterInvoicePrice(LinePrices &p, const ChainContext &c)
{
    p.zavtros = p.fakcena * c.uvecanje;
}

void afterDependentCost(LinePrices &p)
{
    p.ncena = p.fakcena + p.zavtros;
}

void afterPurchasePrice(LinePrices &p, const ChainContext &c)
{
    p.marza = marginOver(p.pcena, p.ncena);
    if (c.kind != CostingKind::Older && p.marza < Decimal(10))
        p.marza = Decimal(10);
}

void afterMargin(LinePrices &p, const ChainContext &c)
{
    if (c.kind == CostingKind::Domestic) {
        p.pcena = p.ncena * percentOf(p.marza);
        p.mpcena = p.pcena * percentOf(c.stopa);
    } else if (!p.marza.isZero()) {
        p.pcena = p.ncena * percentOf(p.marza);
    }
}

void afterRetailPrice(LinePrices &p, const ChainContext &c)
{
    const Decimal withVat = percentOf(c.stopa);
    if (!withVat.isZero())
        p.pcena = p.mpcena / withVat;
}

Decimal committedMargin(const LinePrices &p)
{
    return marginOver(p.pcena, p.ncena);
}

}  // namespace lagerko
