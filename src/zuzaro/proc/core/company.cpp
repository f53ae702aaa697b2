/*
 * Reads and replaces the euro rate with an optimistic check, so a rate stored by another
 * workstation is reported instead of overwritten.
 */
#include "zuzaro/proc/core/company.h"

#include "common/data/unitofwork.h"

namespace zuzaro {

core::Decimal storedKurs(const data::Database &db)
{
    return core::Decimal::fromVariant(db.scalar(QStringLiteral("SELECT kurs FROM parame ORDER BY id LIMIT 1")))
        .rounded(kKursScale);
}

KursWritten upisiKurs(data::Database &db, data::Prompts &ui, const core::Decimal &kurs, const core::Decimal &loaded)
{
    KursWritten w;
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        const qint64 id = app::parameRow(uow);
        const core::Decimal now = storedKurs(db);
        // Both sides are rounded to four decimals, so a loaded 117.20001 still matches a stored
        // 117.2.
        if (now != loaded.rounded(kKursScale)) {
            w.outcome = KursWritten::Outcome::Changed;
            w.now = now;
            return false;
        }
        db.exec(QStringLiteral("UPDATE parame SET kurs = ? WHERE id = ?"), {kurs.toVariant(kKursScale), id});
        w.outcome = KursWritten::Outcome::Written;
        return true;
    });
    // The unit can still fail after the lambda has set Written, so that outcome is taken back
    // here.
    if (!written && w.outcome == KursWritten::Outcome::Written)
        w.outcome = KursWritten::Outcome::NotWritten;
    return w;
}

}  // namespace zuzaro
