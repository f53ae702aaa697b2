#include "lagerko/proc/login.h"

#include "lagerko/proc/passwords.h"

#include "common/core/texts.h"

namespace lagerko {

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
    LoginAttempt attempt;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifra, korisnik, lozinka, prio FROM radnici WHERE korisnik = ? ORDER BY ")
                              + db.orderBy(u"radnici", u"korisnik"),
                          {loginText(korisnik)});
    if (!q.next())
        return attempt;
    if (!verifyPassword(q.value(2).toString(), loginText(lozinka))) {
        attempt.outcome = LoginAttempt::Outcome::WrongPassword;
        return attempt;
    }
    attempt.outcome = LoginAttempt::Outcome::LoggedIn;
    attempt.user.sifra = q.value(0).toString();
    attempt.user.korisnik = q.value(1).toString();
    attempt.user.prio = int(Decimal::fromVariant(q.value(3)).toLongLong());
    return attempt;
}

void logIn(Session &s, const LoggedUser &user)
{
    s.user = user;
    s.m.prio = user.prio;
    s.m.radnik = user.sifra;
}

}  // namespace lagerko
