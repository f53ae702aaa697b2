#include "lagerko/proc/stock.h"

#include "common/data/fieldmap.h"
#include "lagerko/proc/valuation.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

constexpr int kQuantityScale = stockscale::kolicina;
constexpr int kValueScale = stockscale::value;

}  // namespace

bool postIssue(UnitOfWork &uow, const QString &magacin, const QString &sifra, Decimal kolicina, Decimal vrednost)
{
    if (!uow)
        return false;
    const QVariant kol = kolicina.toVariant(kQuantityScale);
    const QVariant vred = vrednost.toVariant(kValueScale);
    data::Database &db = uow.db();
    return uow.retrying([&] {
        findOrCreate(uow, QStringLiteral("zalihe"), {{QStringLiteral("magacin"), magacin}, {QStringLiteral("sifra"), sifra}},
                     [&] {
                         return db.exec(QStringLiteral("UPDATE zalihe SET ikol = ROUND(ikol + ?, 3), "
                                                       "ivrednost = ROUND(ivrednost + ?, 2) WHERE magacin = ? AND sifra = ?"),
                                        {kol, vred, magacin, sifra})
                                    .numRowsAffected()
                                > 0;
                     });
    });
}

Decimal robica(Session &s, const QString &sifra)
{
    Publics &m = s.m;
    const StockRow r = stockRow(s.db(), m.magacin, sifra).value_or(StockRow{});
    m.ncena = r.nabcen.rounded(5);
    m.pcena = r.procen.rounded(5);
    // the retail price a costing sets stands in mpcena; mpcenadin, when an
    // older program filled it, goes first
    m.mpcenadin = (r.mpcenadin.isZero() ? r.mpcena : r.mpcenadin).rounded(5);
    m.mpcenaeur = r.mpcenaeur.rounded(5);
    m.kolicina = r.ukol.rounded(kQuantityScale) - r.ikol.rounded(kQuantityScale);
    return m.kolicina;
}

bool zizlaz(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena)
{
    return postIssue(uow, magacin, sifra, kolicina, stockValue(tabela, kolicina, ncena, pcena));
}

bool zizlazb(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena)
{
    return postIssue(uow, magacin, sifra, -kolicina, -stockValue(tabela, kolicina, ncena, pcena));
}

bool lockStock(UnitOfWork &uow, QList<StockKey> keys)
{
    for (StockKey &k : keys) {
        k.magacin = k.magacin.trimmed();
        k.sifra = k.sifra.trimmed();
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.isEmpty())
        return true;
    if (keys.size() == 1)
        return rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = ? AND sifra = ?"),
                      {keys.front().magacin, keys.front().sifra});
    // One by one in key order: the engine takes the rows in the order it meets them.
    return uow.retrying([&] {
        for (const StockKey &k : std::as_const(keys))
            uow.transaction().lockRows(QStringLiteral("zalihe"), QStringLiteral("magacin = ? AND sifra = ?"),
                                       {k.magacin, k.sifra});
    });
}

bool zizlaz(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena)
{
    return runUnit(s, [&](UnitOfWork &uow) { return zizlaz(uow, tabela, magacin, sifra, kolicina, ncena, pcena); });
}

bool zizlazb(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena)
{
    return runUnit(s, [&](UnitOfWork &uow) { return zizlazb(uow, tabela, magacin, sifra, kolicina, ncena, pcena); });
}

}  // namespace lagerko
