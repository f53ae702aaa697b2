/*
 * Loads a document's fiscal number into the session and stores a typed one back in the document's
 * header table. prepareBrfiskala fills s.m; brfiskala checks the input, locks the row, updates it
 * and commits, in that order. Both get the table from the document kind.
 */
#include "lagerko/proc/sales/brfiskala.h"

#include "common/core/texts.h"
#include "lagerko/proc/sales/fiscalmark.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

void prepareBrfiskala(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok)
{
    const QString table = fiscalHeaderTable(kind);
    QString number;
    // A kind without a table skips the query and leaves the number empty, but the session fields
    // below are still set.
    if (!table.isEmpty())
        number = core::trimmedRight(s.db()
                                        .scalar(QStringLiteral("SELECT fiskal FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                                                    .arg(data::quoted(table), s.db().orderBy(table, u"magbrdok")),
                                                {core::trimmedRight(magacin), core::trimmedRight(brdok)})
                                        .toString());
    s.m.tipfak = Decimal(static_cast<int>(kind));
    s.m.magacin = magacin;
    s.m.brdok = brdok;
    s.m.fiskal = core::formdok(number, kFiskalWidth);
}

bool brfiskala(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok, const QString &typed)
{
    const QString table = fiscalHeaderTable(kind);
    if (table.isEmpty())
        return false;
    const QString title = QStringLiteral("Upozorenje");
    const QString number = typed.trimmed();
    // Checked before the unit of work starts, so a number that is too long never takes a lock.
    if (number.size() > kFiskalWidth) {
        s.ui().message(title, QStringLiteral("Broj fiskalnog isecka moze imati najvise %1 znakova").arg(kFiskalWidth));
        return false;
    }
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QVariantList key{core::trimmedRight(magacin), core::trimmedRight(brdok)};
    UnitOfWork uow = pripremi(s);
    if (!rolock(uow, table, where, key))
        return false;
    // The new number is bound ahead of the key because SET precedes WHERE.
    const int found = s.db().exec(QStringLiteral("UPDATE %1 SET fiskal = ? WHERE %2").arg(data::quoted(table), where),
                                  QVariantList{number} + key)
                          .numRowsAffected();
    // Also catches -1, which Qt returns when the count is unknown.
    if (found < 1) {
        s.ui().message(title, QStringLiteral("Zao mi je ali takva faktura ne postoji"));
        return false;
    }
    if (!upisi(uow))
        return false;
    // Set only after upisi succeeds, so a failed save leaves the session's earlier number.
    s.m.fiskal = core::formdok(number, kFiskalWidth);
    return true;
}

}  // namespace lagerko
