/*
 * Lists what a customer bought of an article before and sums it up. Rows are read one at a time,
 * the invoice being entered is skipped, and quantity and value grow with each row kept. The
 * average is taken from these sums at the end, so it is weighted by quantity.
 */
#include "lagerko/proc/sales/earliersales.h"

#include "lagerko/proc/sales/documentrows.h"
#include "common/trade/invoicelines.h"

#include <algorithm>

namespace lagerko {
namespace {

const data::FieldMap<EarlierSale> kSale{
    {QStringLiteral("magacin"), &EarlierSale::magacin}, {QStringLiteral("brdok"), &EarlierSale::brdok},
    {QStringLiteral("datum"), &EarlierSale::datum},     {QStringLiteral("kolicina"), &EarlierSale::kolicina, 3},
    {QStringLiteral("pcena"), &EarlierSale::pcena, 5},  {QStringLiteral("rabat"), &EarlierSale::rabat, 2},
};

}  // namespace

EarlierSales earlierSales(const data::Database &db, const QString &sifrob, const QString &kupdob,
                          const QString &magacin, const QString &brdok, const QString &lines)
{
    static const QStringList kLines{QStringLiteral("fakstav"), QStringLiteral("ifakstav"), QStringLiteral("vrkstav"),
                                    QStringLiteral("kalostav"), QStringLiteral("revstav")};
    // The name becomes part of the SQL text, so only listed tables pass; any other name falls back
    // to fakstav without an error.
    const QString table = kLines.contains(lines) ? lines : QStringLiteral("fakstav");
    EarlierSales out;
    if (sifrob.trimmed().isEmpty())
        return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, brdok, datum, kolicina, pcena, rabat FROM ") + table
                              + QStringLiteral(" WHERE sifrob = ? AND kupdob = ? ORDER BY ")
                              + db.orderBy(table, u"sifrokup"),
                          {sifrob.trimmed(), kupdob.trimmed()});
    const QString ownMagacin = magacin.trimmed();
    const QString ownBrdok = brdok.trimmed();
    const auto r = kSale.reader(q);
    while (q.next()) {
        EarlierSale sale = r.read();
        // Both parts must match, as the same brdok can occur in several warehouses. Skipped rows
        // stay out of the sums too, so changing a stored invoice does not count its own lines as
        // earlier sales.
        if ((ownMagacin.isEmpty() || sale.magacin == ownMagacin) && sale.brdok == ownBrdok)
            continue;
        // The price is rounded before it is multiplied, so vrednost agrees with the prices shown:
        // 100 less 10 percent is 90, and 8 pieces add 720.
        sale.stvacen = discounted(sale.pcena, sale.rabat).rounded(5);
        out.kolicina += sale.kolicina;
        out.vrednost += sale.stvacen * sale.kolicina;
        out.rows.append(sale);
    }
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const EarlierSale &a, const EarlierSale &b) { return a.datum < b.datum; });
    // Quantities that cancel out, such as 5 and -5, would divide by zero; prosecna then stays 0.
    // Otherwise 2 pieces at 100 and 8 at 90 give 920 / 10 = 92.
    if (!out.kolicina.isZero())
        out.prosecna = out.vrednost / out.kolicina;
    return out;
}

}  // namespace lagerko
