/*
 * Reads and writes the company data in the parame row with the smallest id. Reading needs no unit
 * of work. Writing locks the row first, compares it with what the form had loaded and updates it
 * only if the two are equal, so an edit made meanwhile on another workstation is not overwritten.
 */
#include "common/appcore/company.h"

#include "common/data/unitofwork.h"

#include <QSqlQuery>

namespace app {
namespace {

// Shared by the read and the lock, so that both mean the same row.
const QString kFirstRow = QStringLiteral("id = (SELECT MIN(id) FROM parame)");

}  // namespace

const data::FieldMap<PodaciFirme> &firmFields()
{
    using P = PodaciFirme;
    static const data::FieldMap<P> map{
        {QStringLiteral("naziv"), &P::naziv},         {QStringLiteral("naziv1"), &P::naziv1},
        {QStringLiteral("adresa"), &P::adresa},       {QStringLiteral("mesto"), &P::mesto},
        {QStringLiteral("ptt"), &P::ptt},             {QStringLiteral("tel1"), &P::tel1},
        {QStringLiteral("tel2"), &P::tel2},           {QStringLiteral("mobilni"), &P::mobilni},
        {QStringLiteral("fax"), &P::fax},             {QStringLiteral("email"), &P::email},
        {QStringLiteral("www"), &P::www},             {QStringLiteral("ziro"), &P::ziro},
        {QStringLiteral("maticni"), &P::maticni},     {QStringLiteral("registar"), &P::registar},
        {QStringLiteral("delatnost"), &P::delatnost}, {QStringLiteral("pib"), &P::pib},
        {QStringLiteral("pepdv"), &P::pepdv},
    };
    return map;
}

PodaciFirme podaciFirme(const data::Database &db)
{
    return firmFields()
        .first(db, QStringLiteral("SELECT * FROM parame WHERE %1").arg(kFirstRow))
        .value_or(PodaciFirme{});
}

// The finder returns false when no row matches, which tells findOrCreate to make one; otherwise
// `id` is taken from the locked row.
qint64 parameRow(data::UnitOfWork &uow)
{
    data::Database &db = uow.db();
    qint64 id = 0;
    data::findOrCreate(uow, QStringLiteral("parame"), {}, [&] {
        // A write of the row as it is takes its lock.
        QSqlQuery q = db.exec(QStringLiteral("UPDATE parame SET naziv = naziv WHERE %1 RETURNING id").arg(kFirstRow));
        if (!q.next())
            return false;
        id = q.value(0).toLongLong();
        return true;
    });
    return id;
}

FirmWritten upisiFirmu(data::Database &db, data::Prompts &ui, const PodaciFirme &typed, const PodaciFirme &loaded)
{
    FirmWritten w;
    const bool written = data::runUnit(db, ui, [&](data::UnitOfWork &uow) {
        // The lock has to come before the read: taken after it, another workstation could change
        // the row between the comparison and the update.
        const qint64 id = parameRow(uow);
        const PodaciFirme now = podaciFirme(db);
        // If the form loaded mesto "A" and the row now holds "B", the outcome is Changed and `now`
        // carries "B" back to the caller.
        if (!(now == loaded)) {
            w.outcome = FirmWritten::Outcome::Changed;
            w.now = now;
            return false;
        }
        firmFields().update(db, QStringLiteral("parame"), id, typed);
        w.outcome = FirmWritten::Outcome::Written;
        return true;
    });
    // The body sets Written before the unit has ended, so a unit that then fails has to take it
    // back. Changed is left as it is.
    if (!written && w.outcome == FirmWritten::Outcome::Written)
        w.outcome = FirmWritten::Outcome::NotWritten;
    return w;
}

}  // namespace app
