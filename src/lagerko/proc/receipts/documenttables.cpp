/*
 * Writes and deletes documents under their header's lock, and reads their headers and lines back.
 * A delete passes through three layers: writeInUnit opens the unit of work, writeDocument locks
 * the header and posts the stock, and the caller's takeBack handles the lines. The WriteResult
 * travels back out through the same layers, and a result other than Written keeps the unit from
 * being written.
 */
#include "lagerko/proc/receipts/documenttables.h"

#include "common/core/texts.h"
#include "lagerko/proc/lookups.h"

namespace lagerko {
namespace {

// The header row of a document, locked inside the unit until it ends, so two
// workstations never write one document at once.
struct LockedHeader {
    qint64 id = 0;
    bool locked = false;  // zakljucan
};

std::optional<LockedHeader> lockHeader(UnitOfWork &uow, const QString &table, const QString &magacin,
                                       const QString &brdok, bool &gaveUp)
{
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    // gaveUp separates a lock that was not obtained from a header that does not exist, since both
    // return nullopt.
    gaveUp = !rolock(uow, table, where, key);
    if (gaveUp)
        return std::nullopt;
    data::Database &db = uow.db();
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, zakljucan FROM %1 WHERE %2 ORDER BY %3")
                              .arg(data::quoted(table), where, db.orderBy(table, u"magbrdok")),
                          key);
    if (!q.next())
        return std::nullopt;
    return LockedHeader{q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("zakljucan")).toInt() != 0};
}

}  // namespace

WriteResult writeDocument(UnitOfWork &uow, const QString &table, const QString &magacin, const QString &brdok,
                          StockPosting::MissingRow missing,
                          const std::function<void(qint64 headerId, StockPosting &stock)> &change, QStringList *skipped)
{
    if (!uow)
        return WriteResult::NotWritten;
    bool gaveUp = false;
    const std::optional<LockedHeader> header = lockHeader(uow, table, magacin, brdok, gaveUp);
    if (gaveUp)
        return WriteResult::NotWritten;
    if (!header)
        return WriteResult::NotFound;
    // The flag was read after the row lock was taken, so it holds for the rest of the unit.
    if (header->locked)
        return WriteResult::Locked;
    StockPosting stock;
    const bool changed = uow.retrying([&] {
        stock = {};
        change(header->id, stock);
    });
    // Stock is written only once change has gone through, from the complete set it gathered.
    if (!changed || !stock.write(uow, missing, skipped))
        return WriteResult::NotWritten;
    return WriteResult::Written;
}

WriteResult writeInUnit(Session &s, const std::function<WriteResult(UnitOfWork &uow)> &write)
{
    // Stays NotWritten if the unit ends before write has run; each rerun of the unit overwrites
    // it.
    WriteResult r = WriteResult::NotWritten;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        r = write(uow);
        return r == WriteResult::Written;
    });
    // write succeeded but the unit itself did not, so Written would be untrue. Locked and NotFound
    // also leave the unit unwritten, yet are returned as they are.
    if (r == WriteResult::Written && !written)
        return WriteResult::NotWritten;
    return r;
}

WriteResult deleteDocument(Session &s, const QString &table, const QString &magacin, const QString &brdok,
                           const std::function<void(qint64 headerId, StockPosting &stock)> &takeBack)
{
    QStringList missing;
    const WriteResult r = writeInUnit(s, [&](UnitOfWork &uow) {
        // The unit may run again from its start, and names left from an earlier run would be told
        // twice.
        missing.clear();
        return writeDocument(
            uow, table, magacin, brdok, StockPosting::MissingRow::Skip,
            [&](qint64 id, StockPosting &stock) {
                // takeBack and the blanking of the header share one change, so a refused lock
                // repeats both together.
                takeBack(id, stock);
                uow.db().exec(QStringLiteral("UPDATE %1 SET valuta = NULL, kupdob = '', nazdob = '', pvred = 0 WHERE id = ?")
                                  .arg(data::quoted(table)),
                              {id});
            },
            &missing);
    });
    if (r != WriteResult::Written)
        return r;
    // Told only after the unit is written, so a delete that failed reports no missing stock and no
    // message holds up the locks.
    for (qsizetype i = 0; i < missing.size(); ++i)
        poruka(s, QStringLiteral("Nesto nije u redu sa bazom zaliha"));
    return WriteResult::Written;
}

QVariantMap totalsColumns(const CostingTotals &t)
{
    return {{QStringLiteral("nvred"), t.snvre.toVariant(2)},
            {QStringLiteral("pvred"), t.spvre.toVariant(2)},
            {QStringLiteral("marza"), t.smar.toVariant(2)},
            {QStringLiteral("rabat"), t.srab.toVariant(2)},
            {QStringLiteral("porez"), t.ukupor.toVariant(2)}};
}

QSqlQuery headerRow(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok)
{
    // The caller must call next() before reading; if several rows match, the first in magbrdok
    // order is the one used.
    return db.exec(QStringLiteral("SELECT * FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                       .arg(data::quoted(table), db.orderBy(table, u"magbrdok")),
                   {magacin.trimmed(), brdok.trimmed()});
}

QSqlQuery lineRows(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok)
{
    // Subqueries with LIMIT 1 keep one row per line: an article entered twice in roba would double
    // its line in a join, and one absent from it would drop the line in an inner join. Both use
    // the same order, so name and unit come from the same roba row.
    return db.exec(QStringLiteral("SELECT k.*, (SELECT naziv FROM roba r WHERE r.sifrob = k.sifrob ORDER BY r.id LIMIT 1) AS rnaziv, "
                                  "(SELECT jm FROM roba r WHERE r.sifrob = k.sifrob ORDER BY r.id LIMIT 1) AS rjm "
                                  "FROM %1 k WHERE k.magacin = ? AND k.brdok = ? ORDER BY k.id")
                       .arg(data::quoted(table)),
                   {magacin.trimmed(), brdok.trimmed()});
}

}  // namespace lagerko
