/*
 * Flips a loan's disputed mark, checks that a loan still has its header and lines, and moves the
 * loans of one day to another date. Both writers have the same shape: inside runUnit they lock the
 * zagrev rows, read them under that lock and write within uow.retrying. Their results leave the
 * lambda through captured locals, which are reset on entry so that nothing from an earlier run
 * reaches the caller.
 */
#include "lagerko/proc/corrections/loans.h"

#include "common/data/fieldmap.h"
#include "common/data/seek.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

std::optional<QString> toggleDisputed(Session &s, const QString &brdok)
{
    data::Database &db = s.db();
    std::optional<QString> mark;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        mark.reset();
        // Locked before the read, so the mark that gets flipped is still the stored one when the
        // update runs.
        if (!rolock(uow, QStringLiteral("zagrev"), QStringLiteral("brdok = ?"), {brdok.trimmed()}))
            return false;
        const QVariant now = db.scalar(QStringLiteral("SELECT sporno FROM zagrev WHERE brdok = ? ORDER BY ")
                                           + db.orderBy(u"zagrev", u"brdok"),
                                       {brdok.trimmed()});
        if (!now.isValid())
            return false;
        // Only D, in either case and with blanks around it, counts as marked: "d " turns blank,
        // anything else turns D. Worked out before retrying, so a repeated update writes the same
        // mark instead of flipping it back.
        mark = now.toString().trimmed().toUpper() == u"D" ? QString() : QStringLiteral("D");
        return uow.retrying([&] {
            db.exec(QStringLiteral("UPDATE zagrev SET sporno = ? WHERE brdok = ?"), {*mark, brdok.trimmed()});
        });
    });
    // The mark may already be set when the write fails, so it counts only with `written`. A blank
    // mark is still a result, distinct from none.
    return written ? mark : std::nullopt;
}

LoanCheck checkLoan(const data::Database &db, const QString &number)
{
    const QString typed = number.trimmed();
    // A search by beginning would fit any number here, so blank input answers false for both.
    if (typed.isEmpty())
        return {};
    return {data::seekTag(db, QStringLiteral("zagrev"), QStringLiteral("brdok"), typed).has_value(),
            data::seekTag(db, QStringLiteral("revstav"), QStringLiteral("brdok"), typed).has_value()};
}

std::optional<int> changeLoanDate(Session &s, const QDate &stari, const QDate &novi)
{
    if (!stari.isValid() || !novi.isValid()) {
        poruka(s, QStringLiteral("Datum nije unet!"));
        return std::nullopt;
    }
    data::Database &db = s.db();
    struct Loan {
        qint64 id = 0;
        QString brdok;
        int rokpla = 0;
    };
    static const data::FieldMap<Loan> kLoan{{QStringLiteral("id"), &Loan::id},
                                            {QStringLiteral("brdok"), &Loan::brdok},
                                            {QStringLiteral("rokpla"), &Loan::rokpla}};
    std::optional<ClaimHolder> open;
    int moved = 0;
    const bool written = runUnit(s, [&](UnitOfWork &uow) {
        open.reset();
        moved = 0;
        if (!rolock(uow, QStringLiteral("zagrev"), QStringLiteral("datum = ?"), {stari}))
            return false;
        const QList<Loan> loans = kLoan.all(db, QStringLiteral("SELECT id, brdok, rokpla FROM zagrev WHERE datum = ? ORDER BY ")
                                                    + db.orderBy(u"zagrev", u"brdok"),
                                            {stari});
        // Every loan is checked before the first update, so one open loan stops the change for the
        // whole day.
        for (const Loan &l : loans)
            if ((open = claimHolder(db, QStringLiteral("zagrev"), QString(), l.brdok)))
                return false;
        return uow.retrying([&] {
            // Counted anew on each attempt, or a repeat would report loans twice.
            moved = 0;
            for (const Loan &l : loans) {
                // The due date follows the new date: novi 10 March with rokpla 15 gives valuta 25
                // March.
                db.exec(QStringLiteral("UPDATE zagrev SET datum = ?, valuta = ? WHERE id = ?"), {novi, novi.addDays(l.rokpla), l.id});
                db.exec(QStringLiteral("UPDATE revstav SET datum = ? WHERE brdok = ?"), {novi, l.brdok.trimmed()});
                ++moved;
            }
        });
    });
    // Told after the unit has ended, so no lock waits on the user.
    if (open)
        s.ui().message(QStringLiteral("Upozorenje"), lockWhileClaimedText(*open));
    return written ? std::optional<int>(moved) : std::nullopt;
}

}  // namespace lagerko
