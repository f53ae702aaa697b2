/*
 * Reads the stock rows of one warehouse with a single joined query and turns each into a numbered
 * count list row with its book quantity and value.
 */
#include "lagerko/proc/stock/countlist.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace lagerko {

QList<StockListRow> popisne(const data::Database &db, const QString &magacin, bool samoSaPrometom, bool nabavne)
{
    const QString w = magacin.trimmed();
    if (w.isEmpty())
        return {};
    QSqlQuery q = db.exec(QStringLiteral("SELECT z.sifra, z.ukol, z.ikol, z.procen, z.nabcen, r.naziv, r.jm "
                                         "FROM zalihe z LEFT JOIN roba r ON r.sifrob = z.sifra "
                                         "WHERE z.magacin = ?%1 ORDER BY z.sifra, z.id")
                              .arg(samoSaPrometom ? QStringLiteral(" AND (z.ukol <> 0 OR z.ikol <> 0)") : QString()),
                          {w});
    using namespace data::fieldvalue;
    QList<StockListRow> out;
    while (q.next()) {
        StockListRow r;
        r.rb = int(out.size() + 1);
        r.magacin = w;
        r.sifrob = text(q.value(0)).trimmed();
        r.kolicina = decimal(q.value(1), 3) - decimal(q.value(2), 3);
        r.pcen = decimal(q.value(3), 5);
        // Without the right to see it, ncen keeps its default.
        if (nabavne)
            r.ncen = decimal(q.value(4), 5);
        r.naziv = text(q.value(5)).trimmed();
        r.jm = text(q.value(6)).trimmed();
        // Follows the sign of the stock: -2 pieces at 15.5 give -31.
        r.dpcen = (r.kolicina * r.pcen).rounded(5);
        out.append(r);
    }
    return out;
}

}  // namespace lagerko
