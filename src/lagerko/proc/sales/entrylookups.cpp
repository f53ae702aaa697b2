#include "lagerko/proc/sales/entrylookups.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

const data::FieldMap<EntryCustomer> kCustomer{
    {u"kupdob"_s, &EntryCustomer::kupdob}, {u"naziv"_s, &EntryCustomer::naziv},   {u"naziv1"_s, &EntryCustomer::naziv1},
    {u"adresa"_s, &EntryCustomer::adresa}, {u"mesto"_s, &EntryCustomer::mesto},   {u"rangk"_s, &EntryCustomer::rangk, 2},
    {u"koef"_s, &EntryCustomer::koef, 2},
};
const data::FieldMap<SalesPerson> kSalesPerson{{u"sifra"_s, &SalesPerson::sifra}, {u"korisnik"_s, &SalesPerson::korisnik}};
const data::FieldMap<EntryArticle> kArticle{
    {u"sifrob"_s, &EntryArticle::sifrob}, {u"naziv"_s, &EntryArticle::naziv},      {u"jm"_s, &EntryArticle::jm},
    {u"tarifa"_s, &EntryArticle::tarifa}, {u"zbir"_s, &EntryArticle::stopa, 2},     {u"ambkol"_s, &EntryArticle::ambkol, 2},
};
const data::FieldMap<StockPrices> kStockPrices{{u"nabcen"_s, &StockPrices::nabcen, 5}, {u"procen"_s, &StockPrices::procen, 5}};

}  // namespace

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
    return kCustomer.read(q);
}

QList<SalesPerson> salesPersons(const data::Database &db)
{
    QList<SalesPerson> persons;
    QSqlQuery q = db.exec(u"SELECT sifra, korisnik FROM radnici ORDER BY korisnik, sifra"_s);
    const auto reader = kSalesPerson.reader(q);
    while (q.next()) {
        SalesPerson p = reader.read();
        persons.append({.sifra = p.sifra.trimmed(), .korisnik = p.korisnik.trimmed()});
    }
    return persons;
}

std::optional<EntryArticle> entryArticle(const data::Database &db, const QString &sifrob)
{
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, r.tarifa, COALESCE(t.zbir, 0) AS zbir, r.ambkol FROM roba r "
                          u"LEFT JOIN tarife t ON t.sifra = r.tarifa WHERE r.sifrob = ?"_s,
                          {sifrob});
    if (!q.next())
        return std::nullopt;
    return kArticle.read(q);
}

StockPrices stockPrices(const data::Database &db, const QString &magacin, const QString &sifra)
{
    QSqlQuery q = db.exec(u"SELECT nabcen, procen FROM zalihe WHERE magacin = ? AND sifra = ?"_s, {magacin, sifra});
    if (!q.next())
        return {};
    return kStockPrices.read(q);
}

}  // namespace lagerko
