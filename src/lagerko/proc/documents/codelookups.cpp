#include "lagerko/proc/documents/codelookups.h"

#include "lagerko/proc/lookups.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace lagerko {

std::optional<ArticleShown> lookArticle(Session &s, const QString &code)
{
    if (!orob(s, code))
        return std::nullopt;
    QSqlQuery q = s.db().exec(u"SELECT tarifa, ambkol FROM roba WHERE sifrob = ?"_s, {code});
    ArticleShown a{s.m.sifrob.trimmed(), s.m.nazrob.trimmed(), s.m.jm.trimmed(), {}, {}};
    if (q.next()) {
        a.tarifa = q.value(0).toString().trimmed();
        a.ambkol = Decimal::fromVariant(q.value(1));
    }
    s.m.tarifa = a.tarifa;
    return a;
}

std::optional<Decimal> lookTariff(Session &s, const QString &code)
{
    QSqlQuery q = s.db().exec(u"SELECT zbir FROM tarife WHERE sifra = ?"_s, {code});
    if (!q.next()) {
        poruka(s, u"Zao mi je ali takva tarifa ne postoji"_s);
        return std::nullopt;
    }
    s.m.tarifa = code;
    s.m.stopa = Decimal::fromVariant(q.value(0));
    return s.m.stopa;
}

bool lookPartner(Session &s, const QString &code)
{
    if (nadjikom(s, code))
        return true;
    poruka(s, u"Zao mi je ali ne postoji takav komitent!"_s);
    return false;
}

bool lookWarehouse(Session &s, const QString &code)
{
    if (s.db().scalar(u"SELECT COUNT(*) FROM magacin WHERE magacin = ?"_s, {code}).toInt() > 0)
        return true;
    poruka(s, u"Zao mi je ali takav magacin ne postoji"_s);
    return false;
}

}  // namespace lagerko
