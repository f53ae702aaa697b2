/*
 * Looks up the codes typed on the receipt pages. The article, tariff and partner lookups leave
 * what they find in the session publics for later steps to read, while the warehouse check just
 * answers yes or no.
 */
#include "lagerko/forms/receipts/receiptlookups.h"

#include "lagerko/proc/lookups.h"

#include <QSqlQuery>

namespace lagerko {

std::optional<ArticleShown> lookArticle(Session &s, const QString &code)
{
    if (!orob(s, code))
        return std::nullopt;
    QSqlQuery q = s.db().exec(QStringLiteral("SELECT tarifa, ambkol FROM roba WHERE sifrob = ?"), {code});
    ArticleShown a{s.m.sifrob.trimmed(), s.m.nazrob.trimmed(), s.m.jm.trimmed(), {}, {}};
    // If this query gives no row, the article is still returned, with an empty tariff and a
    // default package quantity.
    if (q.next()) {
        a.tarifa = q.value(0).toString().trimmed();
        a.ambkol = Decimal::fromVariant(q.value(1));
    }
    s.m.tarifa = a.tarifa;
    return a;
}

std::optional<Decimal> lookTariff(Session &s, const QString &code)
{
    QSqlQuery q = s.db().exec(QStringLiteral("SELECT zbir FROM tarife WHERE sifra = ?"), {code});
    if (!q.next()) {
        poruka(s, QStringLiteral("Zao mi je ali takva tarifa ne postoji"));
        return std::nullopt;
    }
    // Set after the row is found, so a refused code leaves the former tariff and rate in the
    // publics.
    s.m.tarifa = code;
    s.m.stopa = Decimal::fromVariant(q.value(0));
    return s.m.stopa;
}

bool lookPartner(Session &s, const QString &code)
{
    if (nadjikom(s, code))
        return true;
    poruka(s, QStringLiteral("Zao mi je ali ne postoji takav komitent!"));
    return false;
}

bool lookWarehouse(Session &s, const QString &code)
{
    if (s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM magacin WHERE magacin = ?"), {code}).toInt() > 0)
        return true;
    poruka(s, QStringLiteral("Zao mi je ali takav magacin ne postoji"));
    return false;
}

}  // namespace lagerko
