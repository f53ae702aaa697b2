#include "lagerko/proc/receipts/costingline.h"

namespace lagerko {

std::optional<CostingLine> costingLine(const CostingHeader &h, const CostingLineEntry &e)
{
    if (e.sifrob.trimmed().isEmpty())
        return std::nullopt;
    const LinePrices &p = e.prices;
    CostingLine l;
    l.sifrob = e.sifrob.trimmed();
    l.naziv = e.naziv.trimmed();
    l.jm = e.jm.trimmed();
    l.kolicina = p.kolicina.rounded(3);
    l.dobcen = p.dobcen.rounded(2);
    l.rabat = p.rabat.rounded(2);
    l.zavtros = p.zavtros.rounded(2);
    l.ncena = p.ncena.rounded(5);
    l.marza = committedMargin(p).rounded(2);
    l.pcena = p.pcena.rounded(5);
    l.mpcena = h.kind == CostingKind::Domestic ? p.mpcena.rounded(2) : Decimal();
    l.tarifa = e.tarifa.trimmed();
    l.stopa = e.stopa.rounded(2);
    l.porez = vatContained(p.ncena, e.stopa).rounded(2);
    l.euro = h.euro.rounded(4);
    l.dolar = h.dolar.rounded(4);
    l.ceneur = h.kind == CostingKind::Domestic ? Decimal() : p.ceneur.rounded(5);
    return l;
}

QHash<QString, Decimal> receiptTotalValues(const CostingTotals &t)
{
    return {{QStringLiteral("snvre"), t.snvre}, {QStringLiteral("srab"), t.srab}, {QStringLiteral("smar"), t.smar},
            {QStringLiteral("spvre"), t.spvre}};
}

}  // namespace lagerko
