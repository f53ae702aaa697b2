#include "lagerko/proc/sales/earliersales.h"

#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/invoicelines.h"

#include <algorithm>

namespace lagerko {

EarlierSales earlierSales(const data::Database &db, const QString &sifrob, const QString &kupdob,
                          const QString &magacin, const QString &brdok, const QString &lines)
{
    const QString table = lines == u"ifakstav" ? QStringLiteral("ifakstav") : QStringLiteral("fakstav");
    EarlierSales out;
    if (sifrob.trimmed().isEmpty())
        return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, brdok, datum, kolicina, pcena, rabat FROM ") + table
                              + QStringLiteral(" WHERE sifrob = ? AND kupdob = ? ORDER BY ")
                              + db.orderBy(table, u"sifrokup"),
                          {sifrob.trimmed(), kupdob.trimmed()});
    const QString ownMagacin = magacin.trimmed();
    const QString ownBrdok = brdok.trimmed();
    const RowReader r(q);
    while (q.next()) {
        EarlierSale sale;
        sale.magacin = r.text("magacin");
        sale.brdok = r.text("brdok");
        if ((ownMagacin.isEmpty() || sale.magacin == ownMagacin) && sale.brdok == ownBrdok)
            continue;
        sale.datum = r.date("datum");
        sale.kolicina = r.dec("kolicina", 3);
        sale.pcena = r.dec("pcena", 5);
        sale.rabat = r.dec("rabat", 2);
        sale.stvacen = discounted(sale.pcena, sale.rabat).rounded(5);
        out.kolicina += sale.kolicina;
        out.vrednost += sale.stvacen * sale.kolicina;
        out.rows.append(sale);
    }
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const EarlierSale &a, const EarlierSale &b) { return a.datum < b.datum; });
    if (!out.kolicina.isZero())
        out.prosecna = out.vrednost / out.kolicina;
    return out;
}

}  // namespace lagerko
