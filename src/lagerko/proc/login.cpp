/*
 * Reads the sales persons of radnici through one field map and copies a logged user into the
 * session, where the user's code and priority then stand twice: in s.user and in the publics.
 */
#include "lagerko/proc/login.h"

#include "lagerko/proc/masterdata/lookup.h"

namespace lagerko {
namespace {

const data::FieldMap<SalesPerson> kSalesPerson{
    {QStringLiteral("sifra"), &SalesPerson::sifra},
    {QStringLiteral("korisnik"), &SalesPerson::korisnik},
    {QStringLiteral("ime"), &SalesPerson::ime},
    {QStringLiteral("prezime"), &SalesPerson::prezime},
};

}  // namespace

data::Found<SalesPerson> findSalesPerson(const data::Database &db, const QString &sifra)
{
    // The refusal text comes from a default LoginAttempt, so this look-up and the login share one
    // wording.
    return findByCode(db, kSalesPerson, QStringLiteral("radnici"), QStringLiteral("sifra"), u"sifra", sifra,
                      LoginAttempt{}.message());
}

QList<SalesPerson> salesPersons(const data::Database &db)
{
    // sifra orders users who have the same user name.
    return kSalesPerson.all(db, QStringLiteral("SELECT * FROM radnici ORDER BY korisnik, sifra"));
}

void logIn(Session &s, const LoggedUser &user)
{
    s.user = user;
    s.m.prio = user.prio;
    s.m.radnik = user.sifra;
}

}  // namespace lagerko
