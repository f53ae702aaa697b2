/*
 * Copies an article's stock row into the session's public variables, and offers the stock postings
 * to callers that have no unit of work of their own. robica only reads; the two postings go
 * through runUnit.
 */
#include "lagerko/proc/stock.h"

#include "common/trade/valuation.h"

namespace lagerko {
namespace {

constexpr int kQuantityScale = stockscale::kolicina;

}  // namespace

Decimal robica(Session &s, const QString &sifra)
{
    Publics &m = s.m;
    // An article without a stock row is read as an empty one, which clears the values left by the
    // previous article.
    const StockRow r = stockRow(s.db(), m.magacin, sifra).value_or(StockRow{});
    m.ncena = r.nabcen.rounded(5);
    m.pcena = r.procen.rounded(5);
    // the retail price a costing sets stands in mpcena; mpcenadin, when an
    // older program filled it, goes first
    m.mpcenadin = (r.mpcenadin.isZero() ? r.mpcena : r.mpcenadin).rounded(5);
    m.mpcenaeur = r.mpcenaeur.rounded(5);
    // Received and issued are each rounded before subtracting.
    m.kolicina = r.ukol.rounded(kQuantityScale) - r.ikol.rounded(kQuantityScale);
    return m.kolicina;
}

bool zizlaz(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena)
{
    // The inner call takes a UnitOfWork and so reaches the shared trade function, not this one
    // again.
    return runUnit(s, [&](UnitOfWork &uow) { return zizlaz(uow, tabela, magacin, sifra, kolicina, ncena, pcena); });
}

bool zizlazb(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena)
{
    return runUnit(s, [&](UnitOfWork &uow) { return zizlazb(uow, tabela, magacin, sifra, kolicina, ncena, pcena); });
}

}  // namespace lagerko
