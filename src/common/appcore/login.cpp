/*
 * Checks a typed name and password against table radnici, tells why a users row may not be saved,
 * and works out the pause before the next attempt. checkLogin and refuseUserRow both pass what was
 * typed through loginText, so a box holding only blanks counts as empty in both.
 */
#include "common/appcore/login.h"

#include "common/appcore/passwords.h"
#include "common/core/texts.h"
#include "common/data/fieldmap.h"

#include <algorithm>

namespace app {
namespace {

// A user's row as the login reads it.
struct UserRow {
    QString sifra, korisnik, lozinka;
    int prio = 0;
};
const data::FieldMap<UserRow> kUserRow{
    {QStringLiteral("sifra"), &UserRow::sifra},
    {QStringLiteral("korisnik"), &UserRow::korisnik},
    {QStringLiteral("lozinka"), &UserRow::lozinka},
    {QStringLiteral("prio"), &UserRow::prio},
};

}  // namespace

QString loginText(const QString &typed)
{
    return core::trimmedRight(typed.toUpper());
}

QString LoginAttempt::message() const
{
    switch (outcome) {
    case Outcome::UnknownUser:
        return QStringLiteral("Zao mi je, ali ne postoji takav korisnik!!!!");
    case Outcome::WrongPassword:
        return QStringLiteral("Zao mi je, ali lozinka nije ispravna!!!!");
    case Outcome::LoggedIn:
        break;
    }
    return {};
}

LoginAttempt checkLogin(const data::Database &db, const QString &korisnik, const QString &lozinka)
{
    // Starts out as UnknownUser, so the early returns for an empty name and for no matching row
    // need not set an outcome.
    LoginAttempt attempt;
    if (loginText(korisnik).isEmpty())
        return attempt;
    const std::optional<UserRow> row =
        kUserRow.first(db, QStringLiteral("SELECT * FROM radnici WHERE korisnik = ? ORDER BY ") + db.orderBy(u"radnici", u"korisnik"),
                       {loginText(korisnik)});
    if (!row)
        return attempt;
    // The empty password is refused before the hash is asked, so a row whose stored hash was made
    // from an empty password still lets nobody in.
    if (loginText(lozinka).isEmpty() || !verifyPassword(row->lozinka, loginText(lozinka))) {
        attempt.outcome = LoginAttempt::Outcome::WrongPassword;
        return attempt;
    }
    attempt.outcome = LoginAttempt::Outcome::LoggedIn;
    // The user is filled in only here; a refused attempt carries an empty LoggedUser, whose
    // known() is false.
    attempt.user.sifra = row->sifra;
    attempt.user.korisnik = row->korisnik;
    attempt.user.prio = row->prio;
    return attempt;
}

std::optional<UserRowRefusal> refuseUserRow(const QString &korisnik, const QString &typedPassword,
                                            const QString &storedHash)
{
    if (loginText(korisnik).isEmpty())
        return UserRowRefusal{QStringLiteral("korisnik"), QStringLiteral("Morate uneti korisnicko ime!")};
    // An empty box passes only if the row already has a password to keep; a blank hash, or the
    // hash of an empty password, would leave a user that checkLogin refuses.
    if (loginText(typedPassword).isEmpty()
        && (storedHash.trimmed().isEmpty() || verifyPassword(storedHash, QString())))
        return UserRowRefusal{QStringLiteral("lozinka"), QStringLiteral("Morate uneti lozinku!")};
    return std::nullopt;
}

LoginWait::Duration LoginWait::next() const
{
    if (refused_ == 0)
        return Duration::zero();
    // The cap keeps the shift small however many refusals pile up. Three refusals give 2
    // doublings, 500 * 4 = 2000 ms; from the fourth on the result is kLongest.
    const int doublings = std::min(refused_ - 1, 8);
    return std::min(kFirst * (1 << doublings), kLongest);
}

}  // namespace app
