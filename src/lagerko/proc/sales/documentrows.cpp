/*
 * Carries the steps the invoice-type documents share: finding a row, drawing a number with its
 * header, checking whether a save may write, and emptying an invoice while its header stays.
 * Writes run in units whose body returns false to refuse the whole unit. Two guards work together:
 * the claim keeps other entries out for as long as an invoice is open, and the header's lock
 * covers the moment of writing. The flag zakljucan is read from the stored row, not from what the
 * entry loaded.
 */
#include "lagerko/proc/sales/documentrows.h"

#include "common/core/texts.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/knjizi.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"



namespace lagerko {

std::optional<qint64> firstRowId(const data::Database &db, const QString &table, const QString &where,
                                 const QVariantList &binds, QStringView tag)
{
    const QVariant id = db.scalar(
        QStringLiteral("SELECT id FROM %1 WHERE %2 ORDER BY %3").arg(data::quoted(table), where, db.orderBy(table, tag)), binds);
    // An invalid value means no row matched, which keeps a missing row apart from an id.
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

std::optional<Decimal> tariffRate(const data::Database &db, const QString &tarifa)
{
    const data::Found<Tariff> t = findTariff(db, tarifa);
    if (!t)
        return std::nullopt;
    return t->zbir.rounded(2);
}

std::optional<QString> appendNewHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                       bool perWarehouse)
{
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = trade::appendNewHeader(uow, counter, tabela, magacin, perWarehouse);
            // Without a number the body refuses its unit, so the caller gets an empty result
            // either way.
            return number.has_value();
        }))
        return std::nullopt;
    return number;
}

std::optional<NewDocument> newClaimedHeader(Session &s, Counter counter, const QString &tabela, const QString &magacin,
                                            bool perWarehouse)
{
    std::optional<NewDocument> made;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        // Each run of the body starts from empty, so a document made by an earlier run cannot be
        // taken for this one's.
        made.reset();
        const std::optional<QString> number = trade::appendNewHeader(uow, counter, tabela, magacin, perWarehouse);
        if (!number)
            return false;
        // A document numbered across warehouses is claimed with a blank magacin, one numbered per
        // warehouse with its own. A refused claim refuses the unit too, so no new header stays
        // behind unclaimed.
        std::optional<EditClaim> claim = EditClaim::takeIn(uow, s, tabela, perWarehouse ? magacin : QString(), *number);
        if (!claim)
            return false;
        made = NewDocument{*number, std::move(*claim)};
        return true;
    });
    // The body may have filled `made` and the unit still failed to be written; the number and
    // claim must not be handed out then.
    if (!written)
        return std::nullopt;
    return made;
}

QString invoiceLockedText()
{
    return QStringLiteral("Faktura je zakljucana!");
}

SaveBar invoiceSaveBar(const data::Database &db, const QString &headers, std::optional<qint64> id, const EditClaim &claim)
{
    // The stored lock outranks an ended claim, so Locked is reported when both hold. Without an id
    // there is no stored header to be locked, and only the claim decides.
    if (id && db.scalar(QStringLiteral("SELECT zakljucan FROM %1 WHERE id = ?").arg(data::quoted(headers)), {*id}).toInt() != 0)
        return SaveBar::Locked;
    return stillHeld(claim, db) ? SaveBar::None : SaveBar::ClaimEnded;
}

void tellSaveBar(Session &s, SaveBar bar)
{
    if (bar == SaveBar::Locked)
        s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
    else if (bar == SaveBar::ClaimEnded)
        s.ui().message(QStringLiteral("Upozorenje"), claimEndedText());
}

bool deleteKeepingHeader(Session &s, const QString &headers, const QString &lines, const QString &magacin,
                         const QString &brdok, const QVariantMap &blanks, const QString &vrsta,
                         const std::function<bool(UnitOfWork &)> &takeBack)
{
    data::Database &db = s.db();
    const QString where = QStringLiteral("magacin = ? AND brdok = ?");
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    // Held while the invoice goes, so no entry opens it meanwhile.
    std::optional<EditClaim> claim = EditClaim::take(s, headers, magacin, brdok);
    if (!claim)
        return false;
    bool locked = false;
    const bool deleted = runUnit(s, [&](UnitOfWork &uow) {
        locked = false;
        if (!rolock(uow, headers, where, key))
            return false;
        const std::optional<qint64> id = firstRowId(db, headers, where, key, u"magbrdok");
        // Read again under the header's lock, since the invoice may have been locked after the
        // list was shown. The result goes to `locked` so that the message can wait until the unit
        // is over.
        locked = id && db.scalar(QStringLiteral("SELECT zakljucan FROM %1 WHERE id = ?").arg(data::quoted(headers)), {*id}).toInt() != 0;
        if (locked)
            return false;
        // A missing header does not stop the delete: lines stored under the same key still go.
        if (id)
            updateRow(db, headers, *id, blanks);
        // Runs while the lines can still be read. False from it refuses the unit, the blanks
        // already set in the header included.
        if (takeBack && !takeBack(uow))
            return false;
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(data::quoted(lines), where), key);
        return true;
    });
    // The claim ends before any message below, so the invoice is not held while the user reads.
    claim->release();
    if (locked) {
        s.ui().message(QStringLiteral("Upozorenje!!!!"), invoiceLockedText());
        return false;
    }
    if (!deleted)
        return false;
    // The lines are already gone in a finished unit, so a failure here cannot bring them back.
    // Deleting the invoice again passes the steps above with no lines left and reaches the journal
    // once more.
    if (s.fin && !razknjizi(s, brdok, magacin, vrsta)) {
        poruka(s, QStringLiteral("Faktura je obrisana, ali njen nalog u GK nije. Obrisite je ponovo."));
        return false;
    }
    return true;
}

}  // namespace lagerko
