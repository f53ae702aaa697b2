/*
 * Writes one warehouse document under a lock on its header row, and supplies small helpers for
 * stock messages, dates and decimals. writeDocument locks the header, turns away a document whose
 * flag is set, lets the caller's change gather stock into a StockPosting, and writes the stock
 * rows last. It works inside the caller's unit of work and leaves ending that unit to the caller.
 */
#include "lagerko/proc/receipts/documentheader.h"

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
    // The same condition and trimmed key serve the lock and the read, so both address the same
    // rows.
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    gaveUp = !rolock(uow, table, where, key);
    if (gaveUp)
        return std::nullopt;
    data::Database &db = uow.db();
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, zakljucan FROM %1 WHERE %2 ORDER BY %3")
                              .arg(data::quoted(table), where, db.orderBy(table, u"magbrdok")),
                          key);
    if (!q.next())
        return std::nullopt;
    return LockedHeader{q.value(0).toLongLong(), q.value(1).toInt() != 0};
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
    if (header->locked)
        return WriteResult::Locked;
    StockPosting stock;
    const bool changed = uow.retrying([&] {
        // A retry runs change from its start, so what the refused attempt gathered is dropped
        // here; otherwise it would be gathered twice.
        stock = {};
        change(header->id, stock);
    });
    if (!changed || !stock.write(uow, missing, skipped))
        return WriteResult::NotWritten;
    return WriteResult::Written;
}

void tellMissingStock(Session &s, const QStringList &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        poruka(s, QStringLiteral("Nesto nije u redu sa bazom zaliha"));
}

QVariant dateValue(const QDate &d)
{
    // The second form is a null QVariant that still carries the date type; QVariant(d) on an
    // invalid date would not be null in Qt 6.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

Decimal decimalAt(const QSqlQuery &q, const char *field, int scale)
{
    return Decimal::fromVariant(q.value(QString::fromLatin1(field))).rounded(scale);
}

}  // namespace lagerko
