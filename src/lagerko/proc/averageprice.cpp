/*
 * Replays an article's receipts and issues in date order, carrying a running stock and average
 * price from row to row and writing each step to a scratch table. Both line tables are read into
 * one vector of movements, which is then sorted and walked once. The running figures keep their
 * full precision; rounding happens only on the values stored and returned.
 */
#include "lagerko/proc/averageprice.h"

#include "common/data/fieldmap.h"

#include <algorithm>
#include <vector>

namespace lagerko {

using core::Decimal;

namespace {

// Only the received or the issued pair is filled; the other stays zero, so one stock formula
// serves both kinds.
struct Movement {
    QDate datum;
    Decimal ukol, ucen, ikol, icen;
    bool receipt = false;
};

// The lines of one warehouse and article up to the date, in the order of
// their tag magsifrob. All of them count, also one stored after a line
// dated later.
void readLines(const data::Database &db, const QString &table, const QString &priceField, bool receipt,
               const QString &sifrob, const QString &magacin, const QDate &date, std::vector<Movement> &out)
{
    struct Line {
        QDate datum;
        Decimal kolicina, cena;
    };
    static const data::FieldMap<Line> kLine{{QStringLiteral("datum"), &Line::datum},
                                            {QStringLiteral("kolicina"), &Line::kolicina},
                                            {QStringLiteral("cena"), &Line::cena}};
    // The price column differs by table, so it is aliased to cena and one field map reads both.
    const QList<Line> lines = kLine.all(db,
                                        QStringLiteral("SELECT datum, kolicina, %1 AS cena FROM %2 WHERE magacin = ? AND sifrob = ? "
                                                       "AND datum <= ? ORDER BY %3")
                                            .arg(data::quoted(priceField), data::quoted(table), db.orderBy(table, u"magsifrob")),
                                        {magacin, sifrob, date});
    for (const Line &l : lines) {
        Movement m;
        m.datum = l.datum;
        m.receipt = receipt;
        (receipt ? m.ukol : m.ikol) = l.kolicina;
        (receipt ? m.ucen : m.icen) = l.cena;
        out.push_back(m);
    }
}

}  // namespace

Decimal prosnab(Session &s, const QString &sifrob, const QString &magacin, const QDate &date)
{
    const QString article = sifrob.trimmed();
    const QString warehouse = magacin.trimmed();
    std::vector<Movement> rows;
    readLines(s.db(), QStringLiteral("kalkstav"), QStringLiteral("ncena"), true, article, warehouse, date, rows);
    readLines(s.db(), QStringLiteral("fakstav"), QStringLiteral("pcena"), false, article, warehouse, date, rows);
    // The sort must be stable: receipts were read first, so they stay ahead of issues of the same
    // date, and lines of one table keep their read order.
    std::stable_sort(rows.begin(), rows.end(), [](const Movement &a, const Movement &b) { return a.datum < b.datum; });

    data::Database &scratch = *s.scratch;
    data::Transaction work(scratch);
    scratch.exec(QStringLiteral("DELETE FROM prosecna"));
    Decimal stock, average;
    for (const Movement &m : rows) {
        const Decimal before = stock;
        if (m.receipt) {
            const Decimal after = before + m.ukol;
            // Stock 10 at 5 plus a receipt of 10 at 7 gives (50 + 70) / 20 = 6. At stock -5, a
            // receipt of 10 at 8 sets the average to 8. A return of 8 from stock 5 leaves -3, so
            // neither branch applies and the average stays. Requiring `after` above zero also
            // rules out a division by zero.
            if (before > 0 && after > 0)
                average = (before * average + m.ukol * m.ucen) / after;
            else if (m.ukol > 0)
                average = m.ucen;
        }
        stock = before + m.ukol - m.ikol;
        scratch.exec(QStringLiteral("INSERT INTO prosecna (datum, pstanje, ukol, ucen, ikol, icen, stanjep, prosecna) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m.datum, before.toVariant(3), m.ukol.toVariant(3), m.ucen.toVariant(2), m.ikol.toVariant(3),
                      m.icen.toVariant(2), stock.toVariant(3), average.toVariant(2)});
    }
    work.commit();
    // Without movements the scratch table has still been emptied.
    return rows.empty() ? Decimal() : average.rounded(2);
}

}  // namespace lagerko
