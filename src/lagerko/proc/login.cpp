#include "lagerko/proc/login.h"

#include "lagerko/proc/masterdata/lookup.h"
#include "lagerko/proc/passwords.h"

#include "common/core/texts.h"

namespace lagerko {
namespace {

const QString kUnknownUser = QStringLiteral("Zao mi je, ali ne postoji takav korisnik!!!!");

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

const data::FieldMap<SalesPerson> kSalesPerson{
    {QStringLiteral("sifra"), &SalesPerson::sifra},
    {QStringLiteral("korisnik"), &SalesPerson::korisnik},
    {QStringLiteral("ime"), &SalesPerson::ime},
    {QStringLiteral("prezime"), &SalesPerson::prezime},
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
        return kUnknownUser;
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
    const std::optional<UserRow> row =
        kUserRow.first(db, QStringLiteral("SELECT * FROM radnici WHERE korisnik = ? ORDER BY ") + db.orderBy(u"radnici", u"korisnik"),
                       {loginText(korisnik)});
    if (!row)
        return attempt;
    if (loginText(lozinka).isEmpty() || !verifyPassword(row->lozinka, loginText(lozinka))) {
        attempt.outcome = LoginAttempt::Outcome::WrongPassword;
        return attempt;
    }
    attempt.outcome = LoginAttempt::Outcome::LoggedIn;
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
    if (loginText(typedPassword).isEmpty()
        && (storedHash.trimmed().isEmpty() || verifyPassword(storedHash, QString())))
        return UserRowRefusal{QStringLiteral("lozinka"), QStringLiteral("Morate uneti lozinku!")};
    return std::nullopt;
}

data::Found<SalesPerson> findSalesPerson(const data::Database &db, const QString &sifra)
{
    return findByCode(db, kSalesPerson, QStringLiteral("radnici"), QStringLiteral("sifra"), u"sifra", sifra, kUnknownUser);
}

QList<SalesPerson> salesPersons(const data::Database &db)
{
    return kSalesPerson.all(db, QStringLiteral("SELECT * FROM radnici ORDER BY korisnik, sifra"));
}

void logIn(Session &s, const LoggedUser &user)
{
    s.user = user;
    s.m.prio = user.prio;
    s.m.radnik = user.sifra;
}

}  // namespace lagerko
