/*
 * Moves stock for an entry that is still open and notes each move in neupisano within the same
 * unit, so neither exists without the other. An entry finds its own notes by unos_, a UUID made
 * with the object; recovery goes by workstation, since that object is gone by then.
 */
#include "lagerko/proc/documents/entrystock.h"

#include "common/data/fieldmap.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/stock.h"
#include "common/trade/valuation.h"

#include <QSqlQuery>
#include <QUuid>

namespace lagerko {
namespace {

constexpr int kQuantityScale = 3;
constexpr int kPriceScale = 6;

QList<StockKey> keysOf(const QList<EntryStock::Move> &moves)
{
    QList<StockKey> keys;
    for (const EntryStock::Move &m : moves)
        keys.append({m.magacin, m.sifra});
    return keys;
}

}  // namespace

EntryStock::EntryStock(Session &s, QString tabela, QString brdok)
    : s_(&s), unos_(QUuid::createUuid().toString(QUuid::WithoutBraces)), tabela_(std::move(tabela)),
      brdok_(std::move(brdok))
{
}

bool EntryStock::post(const QList<Move> &moves, const std::function<bool(UnitOfWork &)> &check)
{
    data::Database &db = s_->db();
    const QString stanica = workstationId(*s_);
    return runUnit(*s_, [&](UnitOfWork &uow) {
        // Every row first, in key order; the check then reads rows already held.
        if (!lockStock(uow, keysOf(moves)) || (check && !check(uow)))
            return false;
        for (const Move &m : moves) {
            // Rounding comes before the test: 0.0004 becomes zero at three places and leaves
            // neither a move nor a note.
            const Decimal kolicina = m.kolicina.rounded(kQuantityScale);
            if (kolicina.isZero())
                continue;
            // Valued from the rounded figures, at the scales the note stores, so quantity, prices
            // and value in the note belong together.
            const Decimal vrednost = stockValue(tabela_, kolicina, m.ncena.rounded(kPriceScale), m.pcena.rounded(kPriceScale));
            const QString magacin = m.magacin.trimmed(), sifra = m.sifra.trimmed();
            // One refused move fails the whole list, including those already posted in this unit.
            if (!postIssue(uow, magacin, sifra, kolicina, vrednost))
                return false;
            db.exec(QStringLiteral("INSERT INTO neupisano (stanica, unos, tabela, brdok, magacin, sifra, kolicina, ncena, pcena, "
                                   "vrednost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {stanica, unos_, tabela_, brdok_, magacin, sifra, kolicina.toVariant(kQuantityScale),
                     m.ncena.toVariant(kPriceScale), m.pcena.toVariant(kPriceScale), vrednost.toVariant(stockscale::value)});
        }
        return true;
    });
}

// Deleting in a unit of its own would leave a gap: a stop between the two would let the next start
// give back stock that saved lines hold.
void EntryStock::keep(UnitOfWork &uow)
{
    uow.db().exec(QStringLiteral("DELETE FROM neupisano WHERE unos = ?"), {unos_});
}

bool EntryStock::undo()
{
    // With nothing noted no unit is opened, so leaving an untouched entry cannot fail on a lock.
    if (!pending())
        return true;
    return runUnit(*s_, [&](UnitOfWork &uow) { return giveBackNoted(uow, QStringLiteral("unos = ?"), {unos_}); });
}

bool EntryStock::pending() const
{
    return s_->db().scalar(QStringLiteral("SELECT COUNT(*) FROM neupisano WHERE unos = ?"), {unos_}).toInt() > 0;
}

bool recoverPendingIssues(Session &s)
{
    return runUnit(s, [&](UnitOfWork &uow) { return giveBackNoted(uow, QStringLiteral("stanica = ?"), {workstationId(s)}); });
}

}  // namespace lagerko
