/*
 * Reads stock rows of zalihe and posts issues to them inside the caller's unit of work. Issues and
 * their reversals go through one relative update of the issued quantity and value, a reversal
 * being the same posting with the signs turned. Giving back the entries noted in neupisano joins
 * the pieces: the notes are read, their stock rows are locked in a fixed order, each move is
 * posted back, and only then are the notes deleted. A false result along the way ends that
 * sequence before the delete.
 */
#include "common/trade/stock.h"

#include "common/data/fieldmap.h"
#include "common/trade/valuation.h"

#include <QSqlQuery>

#include <algorithm>

namespace trade {
namespace {

// Covers only the columns that StockRow carries, though the reads below select every column.
const data::FieldMap<StockRow> kStockRow{
    {QStringLiteral("magacin"), &StockRow::magacin},     {QStringLiteral("sifra"), &StockRow::sifra},
    {QStringLiteral("ukol"), &StockRow::ukol},           {QStringLiteral("uvrednost"), &StockRow::uvrednost},
    {QStringLiteral("ikol"), &StockRow::ikol},           {QStringLiteral("ivrednost"), &StockRow::ivrednost},
    {QStringLiteral("nabcen"), &StockRow::nabcen},       {QStringLiteral("procen"), &StockRow::procen},
    {QStringLiteral("mpcena"), &StockRow::mpcena},       {QStringLiteral("mpcenadin"), &StockRow::mpcenadin},
    {QStringLiteral("mpcenaeur"), &StockRow::mpcenaeur},
};

constexpr int kQuantityScale = stockscale::kolicina;
constexpr int kValueScale = stockscale::value;
// Applied to a note's pcena before it is multiplied by the quantity.
constexpr int kPriceScale = 6;

}  // namespace

// The ordering settles which row is taken when several match the warehouse and code.
std::optional<StockRow> stockRow(const data::Database &db, const QString &magacin, const QString &sifra)
{
    return kStockRow.first(db,
                           QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY ")
                               + db.orderBy(u"zalihe", u"zalihe"),
                           {magacin, sifra});
}

QHash<QString, StockRow> stockRows(const data::Database &db, const QString &magacin, const QStringList &sifre)
{
    QHash<QString, StockRow> rows;
    // Without codes the list would become "IN ()", which PostgreSQL rejects.
    if (sifre.isEmpty())
        return rows;
    QVariantList binds{magacin};
    for (const QString &sifra : sifre)
        binds << sifra;
    // One mark per code, so three codes give "IN (?, ?, ?)", bound after the warehouse in the same
    // order.
    const QList<StockRow> read = kStockRow.all(
        db, QStringLiteral("SELECT * FROM zalihe WHERE magacin = ? AND sifra IN (%1)").arg(QStringList(sifre.size(), QStringLiteral("?")).join(u", ")),
        binds);
    // Keyed by the code as the row holds it. A code without a row has no entry, and a repeated one
    // replaces the entry before it.
    for (const StockRow &r : read)
        rows.insert(r.sifra, r);
    return rows;
}

// Adds to the issued figures, so negative amounts take an issue back: with ikol 10, a kolicina of
// -3 leaves 7. Both amounts are brought to their column's scale before they are bound.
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
                         // The update is also the search: it reports whether a row was hit. Adding
                         // inside the statement works on the row's current figures, not on ones
                         // read earlier.
                         return db.exec(QStringLiteral("UPDATE zalihe SET ikol = ROUND(ikol + ?, 3), "
                                                       "ivrednost = ROUND(ivrednost + ?, 2) WHERE magacin = ? AND sifra = ?"),
                                        {kol, vred, magacin, sifra})
                                    .numRowsAffected()
                                > 0;
                     });
    });
}

bool zizlaz(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
            Decimal ncena, Decimal pcena)
{
    return postIssue(uow, magacin, sifra, kolicina, stockValue(tabela, kolicina, ncena, pcena));
}

// Negates the value that zizlaz would post, so equal arguments cancel out an earlier issue.
bool zizlazb(UnitOfWork &uow, QStringView tabela, const QString &magacin, const QString &sifra, Decimal kolicina,
             Decimal ncena, Decimal pcena)
{
    return postIssue(uow, magacin, sifra, -kolicina, -stockValue(tabela, kolicina, ncena, pcena));
}

bool lockStock(UnitOfWork &uow, QList<StockKey> keys)
{
    // Trimming comes before the sort, so codes that differ only in outer blanks become equal, end
    // up adjacent and are dropped by unique(), which compares neighbours only.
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
        // Two units that need the same rows both take them in this order, so neither holds a row
        // the other needs while waiting for an earlier one.
        for (const StockKey &k : std::as_const(keys))
            uow.transaction().lockRows(QStringLiteral("zalihe"), QStringLiteral("magacin = ? AND sifra = ?"),
                                       {k.magacin, k.sifra});
    });
}

bool giveBackNoted(UnitOfWork &uow, const QString &where, const QVariantList &binds)
{
    data::Database &db = uow.db();
    struct Noted {
        QString magacin, sifra;
        Decimal kolicina, vrednost;
    };
    QList<Noted> moves;
    {
        // A note written before the notes held their value moved at kolicina x pcena.
        QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, sifra, kolicina, pcena, vrednost FROM neupisano WHERE %1 "
                                             "ORDER BY id DESC")
                                  .arg(where),
                              binds);
        enum { Magacin, Sifra, Kolicina, Pcena, Vrednost };
        // Positions are looked up by column name, in the same order as the enum that indexes them.
        const std::vector<int> at = data::columnIndexes(
            q, {QStringLiteral("magacin"), QStringLiteral("sifra"), QStringLiteral("kolicina"), QStringLiteral("pcena"),
                QStringLiteral("vrednost")});
        while (q.next()) {
            const Decimal kolicina = Decimal::fromVariant(q.value(at[Kolicina])).rounded(kQuantityScale);
            const QVariant moved = q.value(at[Vrednost]);
            // A stored value is used as it is, rounded. Without one, a kolicina of 3 at a pcena of
            // 12.5 gives 37.50.
            const Decimal vrednost =
                moved.isNull() ? (kolicina * Decimal::fromVariant(q.value(at[Pcena])).rounded(kPriceScale)).rounded(stockscale::value)
                               : Decimal::fromVariant(moved).rounded(stockscale::value);
            moves.append({q.value(at[Magacin]).toString(), q.value(at[Sifra]).toString(), kolicina, vrednost});
        }
    }
    QList<StockKey> keys;
    for (const Noted &m : std::as_const(moves))
        keys.append({m.magacin, m.sifra});
    // All the rows are locked before the first posting, because the moves run newest note first,
    // not in key order.
    if (!lockStock(uow, keys))
        return false;
    for (const Noted &m : moves)
        if (!postIssue(uow, m.magacin, m.sifra, -m.kolicina, -m.vrednost))
            return false;
    // Uses the same condition and binds as the read, so `where` must not depend on anything the
    // postings change.
    db.exec(QStringLiteral("DELETE FROM neupisano WHERE %1").arg(where), binds);
    return true;
}

}  // namespace trade
