/*
 * Checks and changes the master password, of which only a hash is kept. Typed text passes through
 * masterPasswordText both before hashing and before checking, so blanks at the ends and letter
 * case make no difference. The session holds the current hash in m.mpassword and the last answer
 * in m.masterpass; a change updates the database first and the session after it.
 */
#include "lagerko/proc/masterpassword.h"

#include "common/appcore/passwords.h"
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

QString masterPasswordText(const QString &typed)
{
    return typed.trimmed().toUpper();
}

bool masterPasswordMatches(const QString &storedHash, const QString &typed)
{
    const QString entry = masterPasswordText(typed);
    // With no password set, an entry of blanks alone matches too, since it is trimmed to nothing.
    if (storedHash.trimmed().isEmpty())
        return entry.isEmpty();
    return app::verifyPassword(storedHash, entry);
}

bool answerMasterPassword(Session &s, const QString &typed)
{
    s.m.masterpass = masterPasswordMatches(s.m.mpassword, typed);
    return s.m.masterpass;
}

bool changeMasterPassword(Session &s, const QString &typed)
{
    const QString entry = masterPasswordText(typed);
    if (entry.isEmpty())
        return true;
    // Hashed once, outside the unit, so a repeated run of the body stores the same hash that the
    // session gets below.
    const QString hash = app::hashPassword(entry);
    UnitOfWork uow = pripremi(s);
    if (!uow)
        return false;
    data::Database &db = uow.db();
    const bool written = uow.retrying([&] {
        // parame holds one row and has no key
        findOrCreate(uow, QStringLiteral("parame"), {}, [&] {
            // The lowest id picks the row, so the same one is updated each time.
            const QVariant id = db.scalar(QStringLiteral("SELECT id FROM parame ORDER BY id LIMIT 1"));
            if (!id.isValid())
                return false;
            db.exec(QStringLiteral("UPDATE parame SET mpassword = ? WHERE id = ?"), {hash, id});
            return true;
        });
    });
    if (!written || !upisi(uow))
        return false;
    // The session takes the new hash only after the write, so a failed change leaves the old
    // password in force here.
    s.m.mpassword = hash;
    return true;
}

}  // namespace lagerko
