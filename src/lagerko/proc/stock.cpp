#include "lagerko/proc/stock.h"

#include "lagerko/proc/valuation.h"

#include <QSqlQuery>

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
    QSqlQuery q = s.db().exec(QStringLiteral("SELECT nabcen, procen, mpcenadin, mpcenaeur, ukol, ikol FROM zalihe "
                                             "WHERE magacin = ? AND sifra = ? ORDER BY ")
                                  + s.db().orderBy(u"zalihe", u"zalihe"),
                              {m.magacin.trimmed(), sifra.trimmed()});
    const bool found = q.next();
    const auto value = [&](int column, int scale) {
        return found ? Decimal::fromVariant(q.value(column)).rounded(scale) : Decimal();
    };
    m.ncena = value(0, 5);
    m.pcena = value(1, 5);
    m.mpcenadin = value(2, 5);
    m.mpcenaeur = value(3, 5);
    m.kolicina = value(4, kQuantityScale) - value(5, kQuantityScale);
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

bool zizlaz(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena)
{
    UnitOfWork uow = pripremi(s);
    return zizlaz(uow, tabela, magacin, sifra, kolicina, ncena, pcena) && upisi(uow);
}

bool zizlazb(Session &s, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena)
{
    UnitOfWork uow = pripremi(s);
    return zizlazb(uow, tabela, magacin, sifra, kolicina, ncena, pcena) && upisi(uow);
}

}  // namespace lagerko
