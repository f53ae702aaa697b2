/*
 * Reports who bought a manufacturer's articles in a period. The query sums the invoice lines per
 * customer and article first and joins the names afterwards, and the loop cuts the texts to their
 * field lengths.
 */
#include "lagerko/proc/analysis/korpivo.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

QList<QVariantMap> korpivo(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma)
{
    // COALESCE lets a blank manufacturer match articles where it is NULL. The LEFT JOIN keeps
    // sales whose customer is not in the register, and an empty customer code is never matched to
    // a register row.
    QSqlQuery q = db.exec(
        u"SELECT s.kupdob, s.sifrob, s.kolicina, s.vrednost, r.naziv, k.naziv, k.adresa, k.mesto, k.maticni, k.kupdob FROM "
        "(SELECT f.kupdob AS kupdob, f.sifrob AS sifrob, SUM(f.kolicina) AS kolicina, SUM(f.kolicina * f.npcena) AS vrednost "
        "FROM fakstav f JOIN roba a ON a.sifrob = f.sifrob AND COALESCE(a.proizvod, '') = ? "
        "WHERE f.datum >= ? AND f.datum <= ? GROUP BY f.kupdob, f.sifrob) s "
        "JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN kupdob k ON k.kupdob = s.kupdob AND s.kupdob <> '' "
        "ORDER BY s.kupdob, s.sifrob"_s,
        {proizvod.trimmed(), od, doDatuma});
    QList<QVariantMap> rows;
    while (q.next()) {
        // The register's own code is NULL only when the join found no customer.
        const bool known = !q.value(9).isNull();
        QVariantMap r;
        r.insert(u"kupdob"_s, q.value(0).toString());
        r.insert(u"sifrob"_s, q.value(1).toString());
        r.insert(u"kolicina"_s, QVariant::fromValue(Decimal::fromVariant(q.value(2))));
        // Rounded after summing: three lines of 0.004 give 0.01, not 0.
        r.insert(u"pvrednost"_s, QVariant::fromValue(Decimal::fromVariant(q.value(3)).rounded(2)));
        r.insert(u"nazrob"_s, q.value(4).toString().left(30));
        r.insert(u"naziv"_s, q.value(5).toString().left(30));
        r.insert(u"adresa"_s, q.value(6).toString().left(30));
        r.insert(u"mesto"_s, q.value(7).toString().left(30));
        r.insert(u"pib"_s, q.value(8).toString().left(9));
        // Taken from the first day alone, so a period from March to April counts as 3.
        r.insert(u"mesec"_s, known ? od.month() : 0);
        r.insert(u"godina"_s, known ? od.year() : 0);
        rows << r;
    }
    return rows;
}

QStringList korpivoExportFields()
{
    // Each name must be a key that korpivo() sets; the customer and article codes are left out.
    return {u"naziv"_s, u"adresa"_s, u"mesto"_s, u"pib"_s, u"nazrob"_s, u"kolicina"_s, u"pvrednost"_s, u"mesec"_s, u"godina"_s};
}

}  // namespace lagerko
