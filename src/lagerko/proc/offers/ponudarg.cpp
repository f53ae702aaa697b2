/*
 * Builds the price offer by goods group: one query joins the articles to their stock prices and to
 * the quantities invoiced in the period, then each row is priced and the list sorted by quantity
 * sold. priceAgain serves both the first pricing and a later change of a row's rebate.
 */
#include "lagerko/proc/offers/ponudarg.h"

#include "common/trade/invoicelines.h"
#include "lagerko/proc/reports/slowgoods.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

using namespace Qt::StringLiterals;

// Reads only pcena, rabat and ncena and writes the other three, so repeated calls do not pile up
// rebates.
void priceAgain(QVariantMap &row, Decimal malopor)
{
    const Decimal pcena = Decimal::fromVariant(row.value(u"pcena"_s));
    const Decimal cena = trade::discounted(pcena, Decimal::fromVariant(row.value(u"rabat"_s)));
    // a purchase price of 0 gives 100, as on the invoice lines
    row.insert(u"pruc"_s, QVariant::fromValue(trade::marginPercent(cena, Decimal::fromVariant(row.value(u"ncena"_s))).rounded(2)));
    row.insert(u"cena"_s, QVariant::fromValue(cena));
    // With cena 180 and malopor 20 this gives 180 x 1.20 = 216.
    row.insert(u"mpcena"_s, QVariant::fromValue(cena * (Decimal(1) + malopor / Decimal(100))));
}

QList<QVariantMap> ponudarg(const data::Database &db, const GroupOfferQuery &q)
{
    QString where = u" WHERE 1 = 1"_s;
    const QString kupdob = q.kupdob.trimmed();
    // Binds follow the order of the question marks in the text: the customer and dates stand in
    // the joined subquery, ahead of the filters.
    QVariantList binds{kupdob, q.od, q.doDatuma};
    if (!q.grupa.trimmed().isEmpty()) {
        where += u" AND r.grupa = ?"_s;
        binds << q.grupa.trimmed();
    }
    if (!q.proizvod.trimmed().isEmpty()) {
        where += u" AND r.proizvod = ?"_s;
        binds << q.proizvod.trimmed();
    }
    // Invoice lines are summed per article before the join, so they cannot multiply rows, and the
    // left join keeps articles with no sales.
    QSqlQuery rows = db.exec(
        u"SELECT r.sifrob, r.naziv, z.nabcen, z.procen, f.kupio, f.prodato FROM roba r"_s + firstStockRowJoin()
            + u"LEFT JOIN (SELECT sifrob, SUM(CASE WHEN kupdob = ? AND kupdob <> '' THEN kolicina ELSE 0 END) AS kupio, "
        "SUM(kolicina) AS prodato FROM fakstav WHERE datum >= ? AND datum <= ? GROUP BY sifrob) f ON f.sifrob = r.sifrob"_s
            + where + u" ORDER BY r.sifrob"_s,
        binds);
    QList<QVariantMap> list;
    while (rows.next()) {
        QVariantMap r;
        r.insert(u"sifrob"_s, rows.value(0).toString());
        r.insert(u"naziv"_s, rows.value(1).toString().left(30));
        r.insert(u"ncena"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(2))));
        r.insert(u"pcena"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(3))));
        r.insert(u"kupio"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(4))));
        r.insert(u"prodato"_s, QVariant::fromValue(Decimal::fromVariant(rows.value(5))));
        r.insert(u"rabat"_s, QVariant::fromValue(q.rabat));
        r.insert(u"oznaka"_s, QString());
        priceAgain(r, q.malopor);
        list << r;
    }
    // Stability keeps the query's code order among equals: A 5, B 9, C 5 becomes B, A, C.
    std::stable_sort(list.begin(), list.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return Decimal::fromVariant(b.value(u"prodato"_s)) < Decimal::fromVariant(a.value(u"prodato"_s));
    });
    return list;
}

}  // namespace lagerko
