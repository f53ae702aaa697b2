/*
 * Narrows the registers' rows to the few fields an entry needs. A missing partner or article gives
 * an empty result, while a missing tariff or stock row gives zeros.
 */
#include "lagerko/proc/sales/entrylookups.h"

#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"
#include "lagerko/proc/stock.h"

namespace lagerko {

QString EntryCustomer::nameAddressPlace() const
{
    // The separating spaces stay when a part is blank: without an address, two spaces stand
    // between name and place.
    return naziv.trimmed() + u' ' + adresa.trimmed() + u' ' + mesto.trimmed();
}

std::optional<EntryCustomer> entryCustomer(const data::Database &db, const QString &kupdob)
{
    const data::Found<Partner> p = findPartner(db, kupdob);
    if (!p)
        return std::nullopt;
    return EntryCustomer{p->kupdob, p->naziv, p->naziv1, p->adresa, p->mesto, p->rangk, p->koef};
}

std::optional<EntryArticle> entryArticle(const data::Database &db, const QString &sifrob)
{
    const data::Found<Artikal> a = findArticle(db, sifrob);
    if (!a)
        return std::nullopt;
    const data::Found<Tariff> t = findTariff(db, a->tarifa);
    // The tariff code is kept even when tarife lacks it, so a stopa of 0 can mean a zero rate or
    // an unknown tariff.
    return EntryArticle{a->sifrob, a->naziv, a->jm, a->tarifa, t ? t->zbir : core::Decimal(), a->ambkol};
}

StockPrices stockPrices(const data::Database &db, const QString &magacin, const QString &sifra)
{
    const std::optional<StockRow> r = stockRow(db, magacin, sifra);
    return r ? StockPrices{r->nabcen, r->procen} : StockPrices{};
}

}  // namespace lagerko
