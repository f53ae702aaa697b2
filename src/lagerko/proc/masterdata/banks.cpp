/*
 * Finds bank accounts in banke by code or by the mark glavni, copies a chosen one into the
 * publics, and moves the mark from one account to another.
 */
#include "lagerko/proc/masterdata/banks.h"

#include "lagerko/proc/masterdata/lookup.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

const data::FieldMap<BankAccount> kAccount{
    {QStringLiteral("banka"), &BankAccount::banka},
    {QStringLiteral("tr"), &BankAccount::tr},
    {QStringLiteral("opis"), &BankAccount::opis},
};

}  // namespace

data::Found<BankAccount> bankAccount(const data::Database &db, const QString &code)
{
    return findByCode(db, kAccount, QStringLiteral("banke"), QStringLiteral("banka"), u"banka", code,
                      QStringLiteral("Zao mi je ali ne postoji takva banka!"));
}

std::optional<BankAccount> mainBankAccount(const data::Database &db)
{
    return kAccount.first(db, QStringLiteral("SELECT * FROM banke WHERE glavni = 1 ORDER BY ") + db.orderBy(u"banke", u"glavni"));
}

void chooseBankAccount(Publics &m, const std::optional<BankAccount> &a)
{
    // Without an account the publics get blanks of fixed length, so no earlier account stays
    // chosen.
    m.sifban = a ? a->banka : Publics::blanks(4);
    m.trfir = a ? a->tr : Publics::blanks(20);
    m.nazban = a ? a->opis : Publics::blanks(30);
}

bool postaviGlavniRacun(Session &s, qint64 id, bool glavni)
{
    UnitOfWork uow = pripremi(s);
    bool found = false;
    const bool done = uow && uow.retrying([&] {
        data::Database &db = uow.db();
        // Checked before the update, which for an unknown id would still clear the mark of the
        // present main account.
        found = db.scalar(QStringLiteral("SELECT 1 FROM banke WHERE id = ?"), {id}).isValid();
        if (found)
            db.exec(QStringLiteral("UPDATE banke SET glavni = CASE WHEN id = ? THEN ? ELSE 0 END "
                                   "WHERE id = ? OR glavni <> 0"),
                    {id, glavni ? 1 : 0, id});
    });
    return done && found && upisi(uow);
}

}  // namespace lagerko
