#include "lagerko/proc/reports/salesbyquantity.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

QList<QVariantMap> prokol(const data::Database &db, const SalesByQuantityQuery &q)
{
    const QString proizvod = q.proizvod.trimmed();
    QVariantList binds{q.od, q.doDatuma, q.od, q.doDatuma, q.magacin.trimmed()};
    QString manufacturer;
    if (!proizvod.isEmpty()) {
        // an article the register does not hold is of no manufacturer
        manufacturer = u" WHERE r.proizvod = ?"_s;
        binds << proizvod;
    }
    QSqlQuery rows = db.exec(
        u"SELECT s.sifrob, s.prodato, s.trazeno, r.naziv, r.nap1, r.nap2, r.nap3, t.zbir, "
        "z.ukol - z.ikol, COALESCE(z.prodato, 0) + COALESCE(z.staro, 0), z.procen FROM "
        "(SELECT u.sifrob AS sifrob, SUM(u.prodato) AS prodato, SUM(u.trazeno) AS trazeno FROM "
        "(SELECT f.sifrob AS sifrob, f.kolicina AS prodato, 0 AS trazeno FROM fakstav f "
        "WHERE f.datum >= ? AND f.datum <= ? AND f.razduz = 'D' "
        "UNION ALL SELECT COALESCE(x.sifrob, '') AS sifrob, 0 AS prodato, x.kolicina AS trazeno FROM trazeno x "
        "WHERE x.datum >= ? AND x.datum <= ?) u GROUP BY u.sifrob) s "
        "LEFT JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN tarife t ON t.sifra = r.tarifa AND r.tarifa <> '' "
        "LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = s.sifrob"_s
            + manufacturer + u" ORDER BY s.sifrob"_s,
        binds);
    QList<QVariantMap> list;
    const auto number = [&](int column) { return QVariant::fromValue(Decimal::fromVariant(rows.value(column))); };
    while (rows.next()) {
        const Decimal sold = Decimal::fromVariant(rows.value(1)), missed = Decimal::fromVariant(rows.value(2));
        if (q.withoutZero && sold.isZero() && missed.isZero())
            continue;
        QVariantMap r;
        r.insert(u"sifrob"_s, rows.value(0).toString());
        r.insert(u"nazrob"_s, rows.value(3).toString().left(30));
        r.insert(u"nap1"_s, rows.value(4).toString());
        r.insert(u"nap2"_s, rows.value(5).toString());
        r.insert(u"nap3"_s, rows.value(6).toString());
        r.insert(u"ikolicina"_s, QVariant::fromValue(sold));
        r.insert(u"pcena"_s, QVariant::fromValue(missed));
        r.insert(u"ukolicina"_s, QVariant::fromValue(sold + missed));
        r.insert(u"stopa"_s, number(7));
        r.insert(u"stanje"_s, number(8));
        r.insert(u"ncena"_s, number(9));
        r.insert(u"stvacen"_s, number(10));
        list << r;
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
