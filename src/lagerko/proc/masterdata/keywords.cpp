/*
 * Keeps the key words of articles in kljucne, where an article may hold a word once. Adding and
 * changing a word share refuseDuplicate, which holds inserts into the table before it searches, so
 * the answer still stands when the word is written. Each change has its own unit of work. Where a
 * row or a source may be missing, a flag set inside the unit decides whether upisi is called.
 */
#include "lagerko/proc/masterdata/keywords.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/masterdata/codes.h"
#include "lagerko/proc/masterdata/refusal.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

void refuseDuplicate(data::Database &db, const QString &sifrob, const QString &rec)
{
    // The hold comes first: with the search first, two workstations could both miss the word and
    // both store it.
    holdInserts(db, QStringLiteral("kljucne"));
    if (db.scalar(QStringLiteral("SELECT 1 FROM kljucne WHERE rec = ? AND sifrob = ?"), {rec, sifrob}).isValid())
        throw Refusal(QStringLiteral("Obratite paznju!!!"), QStringLiteral("Vec postoji ta kljucna rec!!!"));
}

}  // namespace

QList<KljucnaRec> kljucneReci(data::Database &db, const QString &sifrob)
{
    QList<KljucnaRec> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, rec FROM kljucne WHERE sifrob = ? ORDER BY ") + db.orderBy(u"kljucne", u"sifrob"),
                          {sifrob});
    const std::vector<int> col = data::columnIndexes(q, {QStringLiteral("id"), QStringLiteral("rec")});
    while (q.next())
        out.append({q.value(col[0]).toLongLong(), q.value(col[1]).toString()});
    return out;
}

bool dodajKljucnu(Session &s, const QString &sifrob, const QString &rec)
{
    // Leaves before a unit is opened, so an empty word takes no locks and shows no message.
    if (rec.trimmed().isEmpty())
        return false;
    return withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        return uow && uow.retrying([&] {
            refuseDuplicate(uow.db(), sifrob, rec);
            uow.db().exec(QStringLiteral("INSERT INTO kljucne (sifrob, rec) VALUES (?, ?)"), {sifrob, rec});
        }) && upisi(uow);
    });
}

bool izmeniKljucnu(Session &s, qint64 id, const QString &rec)
{
    if (rec.trimmed().isEmpty())
        return false;
    return withRefusals(s.ui(), [&] {
        UnitOfWork uow = pripremi(s);
        bool found = false;
        return uow && uow.retrying([&] {
            data::Database &db = uow.db();
            // Setting rec to itself changes nothing but locks the row, and RETURNING gives the
            // article and the current word in the same statement.
            QSqlQuery row = db.exec(QStringLiteral("UPDATE kljucne SET rec = rec WHERE id = ? RETURNING sifrob, rec"), {id});
            found = row.next();
            if (!found)
                return;
            // When the word stays the same the duplicate test is skipped, since it would find this
            // very row and refuse.
            if (row.value(QStringLiteral("rec")).toString() != core::trimmedRight(rec))
                refuseDuplicate(db, row.value(QStringLiteral("sifrob")).toString(), rec);
            db.exec(QStringLiteral("UPDATE kljucne SET rec = ? WHERE id = ?"), {rec, id});
        }) && found && upisi(uow);
    });
}

bool obrisiKljucnu(Session &s, qint64 id)
{
    UnitOfWork uow = pripremi(s);
    bool found = false;
    return uow && uow.retrying([&] {
        // No affected row means it was already gone; the unit is then not written and the caller
        // gets false.
        found = uow.db().exec(QStringLiteral("DELETE FROM kljucne WHERE id = ?"), {id}).numRowsAffected() > 0;
    }) && found && upisi(uow);
}

bool kopikljuc(Session &s, const QString &cilj, const QString &izvor)
{
    const QString target = core::trimmedRight(cilj);
    const QString source = core::trimmedRight(izvor);
    // Copying an article onto itself must stop here, because the DELETE below would remove the
    // words before they could be copied.
    if (source.trimmed().isEmpty() || source == target)
        return false;
    UnitOfWork uow = pripremi(s);
    bool copied = false;
    return uow && uow.retrying([&] {
        data::Database &db = uow.db();
        holdInserts(db, QStringLiteral("kljucne"));
        // Tested before the DELETE, so a source without words does not empty the target.
        copied = db.scalar(QStringLiteral("SELECT 1 FROM kljucne WHERE sifrob = ? LIMIT 1"), {source}).isValid();
        if (!copied)
            return;
        db.exec(QStringLiteral("DELETE FROM kljucne WHERE sifrob = ?"), {target});
        // Each word once, in the order the source got them.
        db.exec(QStringLiteral("INSERT INTO kljucne (sifrob, rec) SELECT ?, rec FROM kljucne WHERE sifrob = ? "
                               "GROUP BY rec ORDER BY MIN(id)"),
                {target, source});
    }) && copied && upisi(uow);
}

}  // namespace lagerko
