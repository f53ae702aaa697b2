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
    if (loginText(korisnik).isEmpty())
        return attempt;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifra, korisnik, lozinka, prio FROM radnici WHERE korisnik = ? ORDER BY ")
                              + db.orderBy(u"radnici", u"korisnik"),
                          {loginText(korisnik)});
    if (!q.next())
        return attempt;
    if (loginText(lozinka).isEmpty() || !verifyPassword(q.value(2).toString(), loginText(lozinka))) {
        attempt.outcome = LoginAttempt::Outcome::WrongPassword;
        return attempt;
    }
    attempt.outcome = LoginAttempt::Outcome::LoggedIn;
    attempt.user.sifra = q.value(0).toString();
    attempt.user.korisnik = q.value(1).toString();
    attempt.user.prio = int(Decimal::fromVariant(q.value(3)).toLongLong());
    return attempt;
}

std::optional<UserRowRefusal> refuseUserRow(const QString &korisnik, const QString &typedPassword,
                                            const QString &storedHash)
{
    if (loginText(korisnik).isEmpty())
        return UserRowRefusal{QStringLiteral("korisnik"), QStringLiteral("Morate uneti korisnicko ime!")};
    if (loginText(typedPassword).isEmpty()
        && (storedHash.trimmed().isEmpty() || verifyPassword(storedHash, QString())))
        return UserRowRefusal{QStringLiteral("lozinka"), QStringLiteral("Morate uneti lozinku!")};
    return std::nullopt;
}

void logIn(Session &s, const LoggedUser &user)
{
    s.user = user;
    s.m.prio = user.prio;
    s.m.radnik = user.sifra;
}

}  // namespace lagerko
