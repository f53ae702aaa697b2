/*
 * Sets the fiscal mark on an invoice header in a single unit. The document kind picks the table,
 * the header's lock is taken, the old mark is read and replaced, and the caller's extra rows join
 * before the unit is written. The return value keeps a document without a header apart from a
 * write that failed.
 */
#include "lagerko/proc/sales/fiscalmark.h"

#include "common/core/texts.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {

QString fiscalHeaderTable(FiscalDocument kind)
{
    switch (kind) {
    case FiscalDocument::GoodsInvoice: return QStringLiteral("zagfak");
    case FiscalDocument::ServiceInvoice: return QStringLiteral("zagofak");
    case FiscalDocument::None: break;
    }
    // The empty name stands for a kind without a header; test for it before building SQL with the
    // name.
    return {};
}

FiscalMark markFiscalised(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok,
                          bool withStfis, const std::function<void(const QString &before)> &alsoWrite)
{
    const QString table = fiscalHeaderTable(kind);
    if (table.isEmpty())
        return FiscalMark::Missing;
    data::Database &db = s.db();
    const QVariantList key{core::trimmedRight(magacin), core::trimmedRight(brdok)};
    try {
        UnitOfWork uow = pripremi(s);
        // Every return ahead of upisi leaves the unit unwritten, so giving up on the lock changes
        // nothing.
        if (!rolock(uow, table, QStringLiteral("magacin = ? AND brdok = ?"), key))
            return FiscalMark::NotWritten;
        QSqlQuery q = db.exec(QStringLiteral("SELECT id, oznaka FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                                  .arg(data::quoted(table), db.orderBy(table, u"magbrdok")),
                              key);
        if (!q.next())
            return FiscalMark::Missing;
        const qint64 id = q.value(QStringLiteral("id")).toLongLong();
        // Must be read before the update, which overwrites the value `alsoWrite` is to receive.
        const QString before = q.value(QStringLiteral("oznaka")).toString();
        // Without `withStfis` the column is left as it stands, not set to 0.
        db.exec(QStringLiteral("UPDATE %1 SET oznaka = ?%2 WHERE id = ?")
                    .arg(data::quoted(table), withStfis ? QStringLiteral(", stfis = 1") : QString()),
                {QStringLiteral("D"), id});
        // Called before upisi, so its rows and the mark are written together or not at all. An
        // AppError it throws ends in the handler below and refuses the mark as well.
        if (alsoWrite)
            alsoWrite(before);
        return upisi(uow) ? FiscalMark::Marked : FiscalMark::NotWritten;
    } catch (const core::AppError &e) {
        s.ui().message(QStringLiteral("Upozorenje"),
                       QStringLiteral("Upis nije uspeo, podaci su ostali kakvi su bili.\n%1").arg(e.message()));
        return FiscalMark::NotWritten;
    }
}

}  // namespace lagerko
