/*
 * Works out the prices of a costing line box by box as the user leaves each one. The step
 * functions each derive the next prices from those already in LinePrices, and chainOf lists them
 * in a table per costing kind. PriceChain looks a box up in that table, takes in the typed values
 * and runs that single step, so later boxes change only when they are left in turn.
 */
#include "lagerko/proc/receipts/pricechain.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

Decimal percentOf(Decimal d)
{
    // Turns a percentage into a factor: 20 gives 1.2.
    return Decimal(1) + d / kHundred;
}

using trade::marginOver;

}  // namespace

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
    // An amount of 500 for a quantity of 10 gives a unit price of 50, also proposed as purchase
    // price. Without a quantity the price is 500 and ncena stays as it was.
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
    // At 100 with a rabat of 10 this gives 90; a coefficient of 0.05 then makes zavtros 4.5 and
    // ncena 94.5.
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
    // Only the margin is raised here; pcena follows when the margin box is left.
    if (c.kind != CostingKind::Older && p.marza < Decimal(10))
        p.marza = Decimal(10);
}

void afterMargin(LinePrices &p, const ChainContext &c)
{
    if (c.kind == CostingKind::Domestic) {
        // With ncena 100, marza 10 and stopa 20, pcena becomes 110 and mpcena 132. A margin of 0
        // sets pcena to ncena in this branch.
        p.pcena = p.ncena * percentOf(p.marza);
        p.mpcena = p.pcena * percentOf(c.stopa);
    } else if (!p.marza.isZero()) {
        p.pcena = p.ncena * percentOf(p.marza);
    }
}

void afterRetailPrice(LinePrices &p, const ChainContext &c)
{
    const Decimal withVat = percentOf(c.stopa);
    // A rate of -100 would make the divisor zero, so pcena is then left alone.
    if (!withVat.isZero())
        p.pcena = p.mpcena / withVat;
}

Decimal committedMargin(const LinePrices &p)
{
    return marginOver(p.pcena, p.ncena);
}

namespace {

void packages(LinePrices &p, const ChainContext &)
{
    afterPackages(p, p.paketa, p.ambkol);
}

void supplierAmount(LinePrices &p, const ChainContext &)
{
    afterSupplierAmount(p, p.iznos);
}

// The older entry shows the foreign price at the customs rate in its amount box.
void foreignPriceAsAmount(LinePrices &p, const ChainContext &c)
{
    afterForeignPrice(p, c);
    // Without a foreign price the amount already typed must stay.
    if (p.ceneur > Decimal())
        p.iznos = p.dobcen;
}

void rabat(LinePrices &p, const ChainContext &)
{
    afterRabat(p);
}

void dependentCost(LinePrices &p, const ChainContext &)
{
    afterDependentCost(p);
}

QList<ChainStep> chainOf(CostingKind kind)
{
    using P = LinePrices;
    QList<ChainStep> t{{QStringLiteral("paketa"), &P::paketa, packages}, {QStringLiteral("kolicina"), &P::kolicina, nullptr}};
    switch (kind) {
    case CostingKind::Domestic:
        t << ChainStep{QStringLiteral("dobcen"), &P::dobcen, afterSupplierPrice};
        break;
    case CostingKind::Import:
        t << ChainStep{QStringLiteral("ceneur"), &P::ceneur, afterForeignPrice}
          << ChainStep{QStringLiteral("dobcen"), &P::dobcen, afterSupplierPrice};
        break;
    case CostingKind::Older:
        // Here the box named dobcen holds iznos, so typing fills the line amount and the step
        // derives the unit price from it.
        t << ChainStep{QStringLiteral("ceneur"), &P::ceneur, foreignPriceAsAmount}
          << ChainStep{QStringLiteral("dobcen"), &P::iznos, supplierAmount};
        break;
    }
    t << ChainStep{QStringLiteral("rabat"), &P::rabat, rabat} << ChainStep{QStringLiteral("fakcena"), &P::fakcena, afterInvoicePrice}
      << ChainStep{QStringLiteral("zavtros"), &P::zavtros, dependentCost}
      << ChainStep{QStringLiteral("ncena"), &P::ncena, afterPurchasePrice}
      << ChainStep{QStringLiteral("marza"), &P::marza, afterMargin};
    if (kind == CostingKind::Domestic)
        t << ChainStep{QStringLiteral("mpcena"), &P::mpcena, afterRetailPrice};
    t << ChainStep{QStringLiteral("pcena"), &P::pcena, nullptr};
    return t;
}

}  // namespace

const QList<ChainStep> &priceChain(CostingKind kind)
{
    // Built once and kept for the whole run, so the pointers chainStep returns stay valid.
    static const QList<ChainStep> domestic = chainOf(CostingKind::Domestic), import = chainOf(CostingKind::Import),
                                  older = chainOf(CostingKind::Older);
    switch (kind) {
    case CostingKind::Import:
        return import;
    case CostingKind::Older:
        return older;
    default:
        return domestic;
    }
}

const ChainStep *chainStep(CostingKind kind, const QString &field)
{
    for (const ChainStep &s : priceChain(kind))
        if (s.field == field)
            return &s;
    return nullptr;
}

void PriceChain::take(const QVariantMap &typed)
{
    // Boxes absent from typed keep their price, and names outside this kind's chain are ignored.
    // ambkol is in no chain, so it has to be set through prices().
    for (const ChainStep &s : priceChain(kind_))
        if (auto it = typed.constFind(s.field); it != typed.cend())
            p_.*s.price = Decimal::fromVariant(*it);
}

bool PriceChain::leave(const QString &field, const QVariantMap &typed, const ChainContext &c)
{
    const ChainStep *step = chainStep(kind_, field);
    if (!step)
        return false;
    // Everything typed goes in before the step, because a step may read a later box, as
    // afterPurchasePrice reads pcena.
    take(typed);
    if (step->run)
        step->run(p_, c);
    return true;
}

QVariantMap PriceChain::values() const
{
    QVariantMap v;
    for (const ChainStep &s : priceChain(kind_))
        v.insert(s.field, QVariant::fromValue(p_.*s.price));
    return v;
}

}  // namespace lagerko
