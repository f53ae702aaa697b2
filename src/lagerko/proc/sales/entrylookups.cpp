#include "lagerko/proc/sales/entrylookups.h"

#include "lagerko/proc/sales/documentrows.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

QString EntryCustomer::nameAddressPlace() const
{
    return naziv.trimmed() + u' ' + adresa.trimmed() + u' ' + mesto.trimmed();
}

std::optional<EntryCustomer> entryCustomer(const data::Database &db, const QString &kupdob)
{
    QSqlQuery q = db.exec(u"SELECT kupdob, naziv, naziv1, adresa, mesto, rangk, koef FROM kupdob WHERE kupdob = ?"_s,
                          {kupdob});
    if (!q.next())
        return std::nullopt;
    const RowReader r(q);
    return EntryCustomer{.kupdob = r.text("kupdob"),
                         .naziv = r.text("naziv"),
                         .naziv1 = r.text("naziv1"),
                         .adresa = r.text("adresa"),
                         .mesto = r.text("mesto"),
                         .rangk = r.dec("rangk", 2),
                         .koef = r.dec("koef", 2)};
}

QList<SalesPerson> salesPersons(const data::Database &db)
{
    QList<SalesPerson> persons;
    QSqlQuery q = db.exec(u"SELECT sifra, korisnik FROM radnici ORDER BY korisnik, sifra"_s);
    const RowReader r(q);
    while (q.next())
        persons.append({.sifra = r.text("sifra").trimmed(), .korisnik = r.text("korisnik").trimmed()});
    return persons;
}

std::optional<EntryArticle> entryArticle(const data::Database &db, const QString &sifrob)
{
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, r.tarifa, COALESCE(t.zbir, 0) AS zbir, r.ambkol FROM roba r "
                          u"LEFT JOIN tarife t ON t.sifra = r.tarifa WHERE r.sifrob = ?"_s,
                          {sifrob});
    if (!q.next())
        return std::nullopt;
    const RowReader r(q);
    return EntryArticle{.sifrob = r.text("sifrob"),
                        .naziv = r.text("naziv"),
                        .jm = r.text("jm"),
                        .tarifa = r.text("tarifa"),
                        .stopa = r.dec("zbir", 2),
                        .ambkol = r.dec("ambkol", 2)};
}

StockPrices stockPrices(const data::Database &db, const QString &magacin, const QString &sifra)
{
    QSqlQuery q = db.exec(u"SELECT nabcen, procen FROM zalihe WHERE magacin = ? AND sifra = ?"_s, {magacin, sifra});
    if (!q.next())
        return {};
    const RowReader r(q);
    return {.nabcen = r.dec("nabcen", 5), .procen = r.dec("procen", 5)};
}

}  // namespace lagerko
