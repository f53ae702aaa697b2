#include "lagerko/proc/reports/salesbyquantity.h"

#include <QSqlQuery>

#include <map>

namespace lagerko {

using namespace Qt::StringLiterals;

QList<QVariantMap> prokol(const data::Database &db, const SalesByQuantityQuery &q)
{
    const QString proizvod = q.proizvod.trimmed();
    // Sales and requests are summed per article each on its own (so the engine
    // knows how many articles to expect), with the article's details joined.
    const auto perArticle = [&](const QString &sums, const auto &take) {
        QVariantList binds{q.od, q.doDatuma, q.magacin.trimmed()};
        QString sql = u"SELECT s.sifrob, s.kolicina, r.naziv, r.nap1, r.nap2, r.nap3, t.zbir, z.ukol - z.ikol, "
                      "COALESCE(z.prodato, 0) + COALESCE(z.staro, 0), z.procen FROM ("_s
                      + sums
                      + u") s LEFT JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN tarife t ON t.sifra = r.tarifa AND r.tarifa <> '' "
                        "LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = s.sifrob"_s;
        if (!proizvod.isEmpty()) {
            // an article the register does not hold is of no manufacturer
            sql += u" WHERE r.proizvod = ?"_s;
            binds << proizvod;
        }
        QSqlQuery rows = db.exec(sql, binds);
        while (rows.next())
            take(rows);
    };
    std::map<QString, QVariantMap> articles;
    const auto row = [&](QSqlQuery &rows) -> QVariantMap & {
        const QString sifrob = rows.value(0).toString();
        auto [it, added] = articles.try_emplace(sifrob);
        QVariantMap &r = it->second;
        if (!added)
            return r;
        const auto number = [&](int column) { return QVariant::fromValue(Decimal::fromVariant(rows.value(column))); };
        r.insert(u"sifrob"_s, sifrob);
        r.insert(u"nazrob"_s, rows.value(2).toString().left(30));
        r.insert(u"nap1"_s, rows.value(3).toString());
        r.insert(u"nap2"_s, rows.value(4).toString());
        r.insert(u"nap3"_s, rows.value(5).toString());
        r.insert(u"ikolicina"_s, QVariant::fromValue(Decimal()));
        r.insert(u"pcena"_s, QVariant::fromValue(Decimal()));
        r.insert(u"stopa"_s, number(6));
        r.insert(u"stanje"_s, number(7));
        r.insert(u"ncena"_s, number(8));
        r.insert(u"stvacen"_s, number(9));
        return r;
    };
    perArticle(u"SELECT sifrob, SUM(kolicina) AS kolicina FROM fakstav WHERE datum >= ? AND datum <= ? AND razduz = 'D' "
               "GROUP BY sifrob"_s,
               [&](QSqlQuery &rows) { row(rows).insert(u"ikolicina"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(1)))); });
    perArticle(u"SELECT COALESCE(sifrob, '') AS sifrob, SUM(kolicina) AS kolicina FROM trazeno WHERE datum >= ? AND datum <= ? "
               "GROUP BY COALESCE(sifrob, '')"_s,
               [&](QSqlQuery &rows) { row(rows).insert(u"pcena"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(1)))); });
    QList<QVariantMap> list;
    for (auto &[sifrob, r] : articles) {
        const Decimal sold = Decimal::fromVariant(r.value(u"ikolicina"_s)), missed = Decimal::fromVariant(r.value(u"pcena"_s));
        if (q.withoutZero && sold.isZero() && missed.isZero())
            continue;
        r.insert(u"ukolicina"_s, QVariant::fromValue(sold + missed));
        list << std::move(r);
    }
    return list;
}

FourPrices fourPrices(Decimal procen, Decimal stopa, Decimal kurs)
{
    const Decimal vat = Decimal(1) + stopa / Decimal(100);
    return {procen, procen * vat, procen * kurs, procen * vat * kurs};
}

QStringList prokolExportFields()
{
    return {u"sifrob"_s, u"nazrob"_s, u"ukolicina"_s};
}

}  // namespace lagerko
