/*
 * Works out the received quantity and the prices of articles from the stored document lines, and
 * writes them into zalihe. receiptPrices cleans the article list and hands it in chunks to
 * readChunk, which runs four queries per chunk and collects their results by article. Their order
 * matters: costings and levellings must have settled the reference date before the transfers are
 * compared with it. writeReceiptPrices then updates the rows that received something.
 */
#include "common/trade/stockprices.h"

#include "common/data/fieldmap.h"
#include "common/trade/valuation.h"

#include <QDate>
#include <QSqlQuery>

namespace trade {
namespace {

constexpr qsizetype kChunk = 200;  // articles per statement

QString marks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(u',');
}

// The state of one article while its chunk is read; the reference date only decides which
// transfers count and is not passed on.
struct Prices {
    ReceiptPrices p;
    QDate reference{2000, 1, 1};
};

void readChunk(const data::Database &db, const QString &magacin, const QStringList &articles,
               std::map<QString, ReceiptPrices> &out)
{
    QVariantList binds{magacin};
    for (const QString &a : articles)
        binds << a;
    const QString in = marks(articles.size());
    std::map<QString, Prices> prices;

    // Received quantities, from every line table that receives into the warehouse.
    QStringList received;
    for (const LineValuation &v : lineValuations())
        if (v.side == StockSide::Receipt)
            received << QStringLiteral("SELECT sifrob, kolicina FROM %1 WHERE %2 = ? AND sifrob IN (%3) AND datum IS NOT NULL")
                            .arg(v.table, v.warehouse, in);
    // Each SELECT in the union has its own marks, so the warehouse and articles are bound once per
    // table: four receiving tables and three articles make 4 x (1 + 3) = 16 values.
    QVariantList receivedBinds;
    for (qsizetype i = 0; i < received.size(); ++i)
        receivedBinds << binds;
    // UNION ALL is needed because a plain UNION would merge two lines with the same article and
    // quantity, and the sum would come out too small.
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, SUM(kolicina) AS kolicina FROM (%1) r GROUP BY sifrob")
                              .arg(received.join(QStringLiteral(" UNION ALL "))),
                          receivedBinds);
    while (q.next())
        prices[data::fieldvalue::text(q.value(QStringLiteral("sifrob")))].p.received = data::fieldvalue::decimal(q.value(QStringLiteral("kolicina")), 3);

    // The costing line stored last sets the three prices and the reference date.
    q = db.exec(QStringLiteral("SELECT sifrob, datum, ncena, pcena, mpcena FROM kalkstav "
                               "WHERE magacin = ? AND sifrob IN (%1) AND datum IS NOT NULL ORDER BY sifrob, id")
                    .arg(in),
                binds);
    // Rows come by id, so each one overwrites the one before and the highest id stays, even when
    // its datum is earlier.
    while (q.next()) {
        Prices &a = prices[data::fieldvalue::text(q.value(QStringLiteral("sifrob")))];
        a.p.nabcen = data::fieldvalue::decimal(q.value(QStringLiteral("ncena")), 5);
        a.p.procen = data::fieldvalue::decimal(q.value(QStringLiteral("pcena")), 5);
        a.p.mpcena = data::fieldvalue::decimal(q.value(QStringLiteral("mpcena")), 2);
        a.reference = q.value(QStringLiteral("datum")).toDate();
    }
    // A later levelling moves the reference date on.
    q = db.exec(QStringLiteral("SELECT sifrob, MAX(datum) AS datum FROM nivstav WHERE magacin = ? AND sifrob IN (%1) "
                               "AND datum IS NOT NULL GROUP BY sifrob")
                    .arg(in),
                binds);
    while (q.next()) {
        Prices &a = prices[data::fieldvalue::text(q.value(QStringLiteral("sifrob")))];
        a.reference = std::max(a.reference, q.value(QStringLiteral("datum")).toDate());
    }
    // Transfers in, in the order they were stored.
    q = db.exec(QStringLiteral("SELECT sifrob, datum, ncena, rabat, pcena FROM mskalkstav "
                               "WHERE magacinz = ? AND sifrob IN (%1) AND datum IS NOT NULL ORDER BY sifrob, id")
                    .arg(in),
                binds);
    while (q.next()) {
        Prices &a = prices[data::fieldvalue::text(q.value(QStringLiteral("sifrob")))];
        // The purchase price after the rabat: ncena 200 with rabat 10 gives 200 x (1 - 10 / 100) =
        // 180.
        const Decimal net = data::fieldvalue::decimal(q.value(QStringLiteral("ncena")), 5) * (Decimal(1) - data::fieldvalue::decimal(q.value(QStringLiteral("rabat")), 2) / Decimal(100));
        // Strictly later: with a reference date of 5 March, a transfer of 5 March is passed over
        // and one of 6 March sets both prices. A further one after it by id overwrites them again.
        if (q.value(QStringLiteral("datum")).toDate() > a.reference) {
            a.p.nabcen = net;
            a.p.procen = data::fieldvalue::decimal(q.value(QStringLiteral("pcena")), 5);
        }
        // This fallback ignores the date, so an older transfer can fill an empty purchase price,
        // but it leaves procen alone.
        if (a.p.nabcen.isZero())
            a.p.nabcen = net;
    }
    for (auto &[sifrob, a] : prices)
        out[sifrob] = {a.p.received, a.p.nabcen.rounded(5), a.p.procen.rounded(5), a.p.mpcena.rounded(2)};
}

}  // namespace

std::map<QString, ReceiptPrices> receiptPrices(const data::Database &db, const QString &magacin,
                                               const QStringList &articles)
{
    std::map<QString, ReceiptPrices> out;
    QStringList codes;
    for (const QString &a : articles)
        codes << a.trimmed();
    // Done after trimming, so codes that differ only in outer spaces are asked for once.
    codes.removeDuplicates();
    // mid stops at the end of the list, so 450 codes are read as 200, 200 and 50. An empty list
    // runs no query, which also avoids an empty IN ().
    for (qsizetype i = 0; i < codes.size(); i += kChunk)
        readChunk(db, magacin.trimmed(), codes.mid(i, kChunk), out);
    return out;
}

void writeReceiptPrices(data::Database &db, const QString &magacin, const QStringList &articles)
{
    const QString update = QStringLiteral("UPDATE zalihe SET nabcen = ?, procen = ?, mpcena = ? WHERE magacin = ? AND sifra = ?");
    for (const auto &[sifrob, p] : receiptPrices(db, magacin, articles)) {
        // Receipts of 5 and -5 add up to zero, and the row then keeps the prices it has.
        if (p.received.rounded(stockscale::kolicina).isZero())
            continue;
        db.exec(update, {p.nabcen.toVariant(5), p.procen.toVariant(5), p.mpcena.toVariant(2), magacin.trimmed(), sifrob});
    }
}

}  // namespace trade
