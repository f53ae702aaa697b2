#include "lagerko/proc/stock.h"

#include "common/data/fieldmap.h"
#include "lagerko/proc/valuation.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

constexpr int kQuantityScale = stockscale::kolicina;
constexpr int kValueScale = stockscale::value;

const data::FieldMap<StockRow> kStockRow{
    {QStringLiteral("magacin"), &StockRow::magacin},     {QStringLiteral("sifra"), &StockRow::sifra},
    {QStringLiteral("ukol"), &StockRow::ukol},           {QStringLiteral("uvrednost"), &StockRow::uvrednost},
    {QStringLiteral("ikol"), &StockRow::ikol},           {QStringLiteral("ivrednost"), &StockRow::ivrednost},
    {QStringLiteral("nabcen"), &StockRow::nabcen},       {QStringLiteral("procen"), &StockRow::procen},
    {QStringLiteral("mpcena"), &StockRow::mpcena},       {QStringLiteral("mpcenadin"), &StockRow::mpcenadin},
    {QStringLiteral("mpcenaeur"), &StockRow::mpcenaeur},
};

}  // namespace

std::optional<StockRow> stockRow(const data::Database &db, const QString &magacin, const QString &sifra)
{
    return kStockRow.first(db,
                           QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY ")
                               + db.orderBy(u"zalihe", u"zalihe"),
                           {magacin, sifra});
}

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

QHash<QString, StockRow> stockRows(const data::Database &db, const QString &magacin, const QStringList &sifre)
{
    QHash<QString, StockRow> rows;
    if (sifre.isEmpty())
        return rows;
    QVariantList binds{magacin};
    for (const QString &sifra : sifre)
        binds << sifra;
    const QList<StockRow> read = kStockRow.all(
        db, QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra IN (%1)").arg(QStringList(sifre.size(), QStringLiteral("?")).join(u", ")),
        binds);
    for (const StockRow &r : read)
        rows.insert(r.sifra, r);
    return rows;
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
