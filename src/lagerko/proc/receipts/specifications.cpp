#include "lagerko/proc/receipts/specifications.h"

#include "lagerko/proc/documents/perioddocuments.h"
#include "lagerko/proc/receipts/pricechain.h"

namespace lagerko {
namespace {

CostingSpecification specification(const data::Database &db, const QString &headers, const QString &lines,
                                   const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    QString where = QStringLiteral("h.magacin = ?");
    QVariantList binds{magacin.trimmed()};
    const QString datum = headerDate(db);
    if (od.isValid()) {
        where += QStringLiteral(" AND %1 >= ?").arg(datum);
        binds << od;
    }
    if (doDatuma.isValid()) {
        // Without a start, the headers never dated come first, as before any date.
        where += (od.isValid() ? QStringLiteral(" AND %1 <= ?") : QStringLiteral(" AND (h.datum IS NULL OR %1 <= ?)")).arg(datum);
        binds << doDatuma;
    }
    CostingSpecification spec;
    const QList<PeriodDocument> docs = periodDocuments(
        db, {.headers = headers, .lines = lines, .where = where, .binds = binds, .ncena = QStringLiteral("ncena")});
    for (const PeriodDocument &d : docs) {
        SpecificationRow row;
        row.brdok = d.brdok;
        row.datum = d.datum;
        row.kupdob = d.kupdob;
        row.naziv = d.naziv;
        const bool payer = d.pdv == u"D";
        Decimal p, v8, v18, sale, margin;
        for (const PeriodLine &l : d.lines) {
            const Decimal net = l.ncena * (Decimal(1) - l.rabat / Decimal(100));
            const Decimal value = l.kolicina * net;
            p += value;
            if (payer) {
                const VatClass c = vatClass(l.stopa);
                if (c == VatClass::Lower)
                    v8 += value * l.stopa / Decimal(100);
                else if (c == VatClass::Higher)
                    v18 += value * l.stopa / Decimal(100);
            }
            sale += l.kolicina * l.pcena;
            margin += l.kolicina * (l.pcena - net);
        }
        row.ncena = p.rounded(2);
        row.porez = (v8 + v18).rounded(2);
        row.pvrednost = sale.rounded(2);
        row.npcena = v8;
        row.cenasapor = v18;
        row.zavtros = margin;
        spec.nabavna += row.ncena;
        spec.pdv += row.porez;
        spec.prodajna += row.pvrednost;
        spec.rows << row;
    }
    return spec;
}

}  // namespace

CostingSpecification speckalk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return specification(db, QStringLiteral("zagkalk"), QStringLiteral("kalkstav"), magacin, od, doDatuma);
}

CostingSpecification specmedju(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return specification(db, QStringLiteral("mszagkalk"), QStringLiteral("mskalkstav"), magacin, od, doDatuma);
}

QList<QVariantMap> specificationRows(const CostingSpecification &spec)
{
    QList<QVariantMap> rows;
    for (const SpecificationRow &r : spec.rows)
        rows << QVariantMap{{QStringLiteral("datum"), r.datum},
                            {QStringLiteral("brdok"), r.brdok},
                            {QStringLiteral("kupdob"), r.kupdob},
                            {QStringLiteral("naziv"), r.naziv},
                            {QStringLiteral("ncena"), QVariant::fromValue(r.ncena)},
                            {QStringLiteral("porez"), QVariant::fromValue(r.porez)},
                            {QStringLiteral("pvrednost"), QVariant::fromValue(r.pvrednost)},
                            {QStringLiteral("npcena"), QVariant::fromValue(r.npcena)},
                            {QStringLiteral("cenasapor"), QVariant::fromValue(r.cenasapor)},
                            {QStringLiteral("zavtros"), QVariant::fromValue(r.zavtros)}};
    return rows;
}

}  // namespace lagerko
