#include "common/trade/invoicelines.h"

#include "common/trade/vat.h"

namespace trade {
namespace {

const Decimal kHundred(100);

}  // namespace

bool lowerVatRate(Decimal stopa)
{
    return vatClass(stopa) == VatClass::Lower;
}

bool higherVatRate(Decimal stopa)
{
    return vatClass(stopa) == VatClass::Higher;
}

Decimal discounted(Decimal pcena, Decimal rabat)
{
    return pcena * (Decimal(1) - rabat / kHundred);
}

Decimal marginPercent(Decimal price, Decimal ncena)
{
    if (ncena <= Decimal())
        return kHundred;
    return (price / ncena - Decimal(1)) * kHundred;
}

bool showsPurchasePrices(int prio)
{
    return prio >= 10;
}

Decimal finalPrice(Decimal pcena, Decimal rabat, Decimal stopa, bool vat)
{
    const Decimal net = discounted(pcena, rabat);
    return vat ? net * (kHundred + stopa) / kHundred : net;
}

std::optional<InvoiceLine> goodsLine(const LineInput &in, bool vat)
{
    InvoiceLine l;
    l.kolicina = in.kolicina.rounded(linescale::kolicina);
    l.pcena = in.pcena.rounded(linescale::price);
    l.rabat = in.rabat.rounded(linescale::percent);
    l.stopa = in.stopa.rounded(linescale::percent);
    l.ncena = in.ncena.rounded(linescale::price);
    l.npcena = in.npcena.rounded(linescale::price);
    l.cenasapor = (in.cenasapor ? *in.cenasapor : finalPrice(l.pcena, l.rabat, l.stopa, vat)).rounded(linescale::price);
    if (in.sifrob.trimmed().isEmpty() || l.kolicina.isZero() || l.cenasapor.isZero())
        return std::nullopt;
    l.sifrob = in.sifrob;
    l.naziv = in.naziv;
    l.jm = in.jm;
    l.tarifa = in.tarifa;
    const Decimal net = discounted(l.pcena, l.rabat);
    l.marza = marginPercent(net, l.ncena).rounded(linescale::percent);
    l.porez = vat ? (lineNet(l, vat) * l.stopa / kHundred).rounded(linescale::amount) : Decimal();
    l.pvrednost = (l.kolicina * l.cenasapor).rounded(linescale::price);
    return l;
}

Decimal lineNet(const InvoiceLine &l, bool vat, bool typedHolds)
{
    if (!typedHolds || l.cenasapor.isZero() || l.cenasapor == finalPrice(l.pcena, l.rabat, l.stopa, vat).rounded(linescale::price))
        return l.kolicina * discounted(l.pcena, l.rabat);
    // A final price typed over the one worked out holds, with the VAT it contains.
    const Decimal gross = l.kolicina * l.cenasapor;
    return vat ? gross * kHundred / (kHundred + l.stopa) : gross;
}

DocumentAmounts goodsAmounts(const QList<InvoiceLine> &lines, bool vat, bool typedHolds)
{
    DocumentAmountsBuilder b;
    for (const InvoiceLine &l : lines)
        b.add(lineNet(l, vat, typedHolds), l.stopa);
    return b.result(vat, AmountRounding::PerLine);
}

QVariantMap LineTotals::headerColumns(QVariantMap values) const
{
    values.insert(QVariantMap{{QStringLiteral("nvred"), nabavna.toVariant(2)},
                              {QStringLiteral("marza"), marza.toVariant(2)},
                              {QStringLiteral("rabat"), rabat.toVariant(2)},
                              {QStringLiteral("pvred"), prodajna.toVariant(2)}});
    return amounts.columns(values);
}

LineTotals lineTotals(const QList<InvoiceLine> &lines, bool vat)
{
    Decimal nabavna, rabat;
    for (const InvoiceLine &l : lines) {
        nabavna += l.kolicina * l.ncena;
        rabat += l.kolicina * l.pcena * l.rabat / kHundred;
    }
    LineTotals t;
    t.amounts = goodsAmounts(lines, vat);
    t.nabavna = nabavna.rounded(linescale::amount);
    t.rabat = rabat.rounded(linescale::amount);
    t.prodajna = t.amounts.iznos;
    t.porez = t.amounts.porez;
    t.marza = t.prodajna - t.porez - t.nabavna;
    return t;
}

void renumber(QList<InvoiceLine> &lines)
{
    int rb = 0;
    for (InvoiceLine &l : lines)
        l.rb = ++rb;
}

Decimal availableForLine(Decimal onHand, Decimal earlier)
{
    return onHand + earlier;
}

bool enoughStock(Decimal kolicina, Decimal available)
{
    return kolicina <= available;
}

QString shortageText()
{
    return QStringLiteral("Nema dovoljno robe na lageru!");
}

}  // namespace trade
