/*
 * Calculates service lines and their document amounts from values passed in, without a database or
 * shared state.
 */
#include "lagerko/proc/sales/servicelines.h"

#include "common/trade/invoicelines.h"

namespace lagerko {

using trade::AmountRounding;
using trade::DocumentAmounts;
using trade::DocumentAmountsBuilder;
namespace linescale = trade::linescale;

Decimal priceWithVat(Decimal pcena, Decimal stopa)
{
    return pcena + pcena * stopa / Decimal(100);
}

ServiceLine serviceLine(const ServiceLineInput &in)
{
    ServiceLine l;
    l.stavka = in.stavka;
    l.jm = in.jm.toUpper();
    l.tarifa = in.tarifa;
    l.kolicina = in.kolicina.rounded(linescale::kolicina);
    l.pcena = in.pcena.rounded(linescale::price);
    l.stopa = in.stopa.rounded(linescale::percent);
    // Uses the already rounded price and rate. Without a typed final price, 100 at a rate of 20
    // gives 120.
    l.cenasapor = (in.cenasapor ? *in.cenasapor : priceWithVat(l.pcena, l.stopa)).rounded(linescale::price);
    l.porez = (l.kolicina * l.pcena * l.stopa / Decimal(100)).rounded(linescale::amount);
    l.pvrednost = (l.kolicina * l.cenasapor).rounded(linescale::price);
    return l;
}

// The sum is rounded once at the end, so rounding differences do not build up line by line.
Decimal serviceNetValue(const QList<ServiceLine> &lines)
{
    Decimal net;
    for (const ServiceLine &l : lines)
        net += l.kolicina * l.pcena;
    return net.rounded(linescale::amount);
}

Decimal serviceValue(const QList<ServiceLine> &lines)
{
    Decimal value;
    for (const ServiceLine &l : lines)
        value += l.kolicina * l.cenasapor;
    return value.rounded(linescale::amount);
}

DocumentAmounts serviceAmounts(const QList<ServiceLine> &lines, bool vat, bool typedHolds)
{
    DocumentAmountsBuilder b;
    for (const ServiceLine &l : lines) {
        // Compared with the rounded price, because serviceLine stores cenasapor rounded. A zero
        // final price counts as not typed.
        const bool typed = typedHolds && !l.cenasapor.isZero() && l.cenasapor != priceWithVat(l.pcena, l.stopa).rounded(linescale::price);
        // With VAT, a typed final price is turned back into a net base: 2 pieces at 120 and a rate
        // of 20 give 240 * 100 / 120 = 200.
        b.add(vat && typed ? l.kolicina * l.cenasapor * Decimal(100) / (Decimal(100) + l.stopa) : l.kolicina * l.pcena, l.stopa);
    }
    return b.result(vat, AmountRounding::Sums);
}

void renumber(QList<ServiceLine> &lines)
{
    int rb = 0;
    for (ServiceLine &l : lines)
        l.rb = ++rb;
}

}  // namespace lagerko
