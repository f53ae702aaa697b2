/*
 * Looks typed codes up in the database and passes a refusal on to the user. A found article,
 * tariff or partner is also copied into the session's shared fields, while a warehouse is just
 * confirmed. Those fields are assigned after the check, so a refused code does not overwrite the
 * previous choice.
 */
#include "lagerko/proc/documents/codelookups.h"

#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"
#include "lagerko/proc/masterdata/warehouses.h"

using namespace Qt::StringLiterals;

namespace lagerko {

std::optional<ArticleShown> lookArticle(Session &s, const QString &code)
{
    const data::Found<Artikal> a = findArticle(s.db(), code);
    if (!a) {
        s.ui().message(u"Upozorenje"_s, a.refusal().text);
        return std::nullopt;
    }
    chooseArticle(s.m, *a);
    // Set after chooseArticle, so the article's own tariff stands whatever that call leaves in the
    // field.
    s.m.tarifa = a->tarifa;
    return ArticleShown{a->sifrob, a->naziv, a->jm, a->tarifa, a->ambkol};
}

std::optional<Decimal> lookTariff(Session &s, const QString &code)
{
    const data::Found<Tariff> t = findTariff(s.db(), code);
    if (!t) {
        poruka(s, t.refusal());
        return std::nullopt;
    }
    // The code is kept as typed; just the rate comes from the row found.
    s.m.tarifa = code;
    s.m.stopa = t->zbir;
    return s.m.stopa;
}

bool lookPartner(Session &s, const QString &code)
{
    const data::Found<Partner> p = findPartner(s.db(), code);
    if (!p) {
        poruka(s, p.refusal());
        return false;
    }
    choosePartner(s.m, *p);
    return true;
}

bool lookWarehouse(Session &s, const QString &code)
{
    const data::Found<Magacin> w = findWarehouse(s.db(), code);
    if (!w)
        poruka(s, w.refusal());
    return bool(w);
}

}  // namespace lagerko
