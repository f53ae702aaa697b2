#include "lagerko/proc/masterdata/banks.h"

#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

std::optional<BankAccount> firstAccount(QSqlQuery q)
{
    if (!q.next())
        return std::nullopt;
    return BankAccount{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

}  // namespace

std::optional<BankAccount> bankAccount(const data::Database &db, const QString &code)
{
    return firstAccount(db.exec(QStringLiteral("SELECT banka, tr, opis FROM banke WHERE banka = ?"), {code.trimmed()}));
}

std::optional<BankAccount> mainBankAccount(const data::Database &db)
{
    return firstAccount(db.exec(QStringLiteral("SELECT banka, tr, opis FROM banke WHERE glavni = 1 ORDER BY ")
                                + db.orderBy(u"banke", u"glavni")));
}

void chooseBankAccount(Publics &m, const std::optional<BankAccount> &a)
{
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
        found = db.scalar(QStringLiteral("SELECT 1 FROM banke WHERE id = ?"), {id}).isValid();
        if (found)
            db.exec(QStringLiteral("UPDATE banke SET glavni = CASE WHEN id = ? THEN ? ELSE 0 END "
                                   "WHERE id = ? OR glavni <> 0"),
                    {id, glavni ? 1 : 0, id});
    });
    return done && found && upisi(uow);
}

}  // namespace lagerko
