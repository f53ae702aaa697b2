#include "lagerko/proc/receipts/specifications.h"

#include "common/core/texts.h"
#include "lagerko/proc/receipts/pricechain.h"
#include "lagerko/proc/receipts/printdata.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

CostingSpecification specification(const data::Database &db, const QString &headers, const QString &lines,
                            const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    QString where = QStringLiteral("magacin = ?");
    QVariantList binds{magacin.trimmed()};
    if (od.isValid()) {
        where += QStringLiteral(" AND datum >= ?");
        binds << od;
    }
    if (doDatuma.isValid()) {
        // Without a start, the headers never dated come first, as before any date.
        where += od.isValid() ? QStringLiteral(" AND datum <= ?") : QStringLiteral(" AND (datum IS NULL OR datum <= ?)");
        binds << doDatuma;
    }
    CostingSpecification spec;
    QSqlQuery h = db.exec(QStringLiteral("SELECT brdok, datum, kupdob FROM %1 WHERE %2 ORDER BY %3")
                              .arg(headers, where, db.orderBy(headers, u"datum")),
                          binds);
    while (h.next()) {
        SpecificationRow row;
        row.brdok = core::trimmedRight(h.value(0).toString());
        row.datum = h.value(1).toDate();
        row.kupdob = core::trimmedRight(h.value(2).toString());
        const PartnerInfo partner = partnerInfo(db, row.kupdob);
        row.naziv = partner.naziv;
        const bool payer = partner.pdv == u"D";
        Decimal p, v8, v18, sale, margin;
        QSqlQuery l = db.exec(QStringLiteral("SELECT kolicina, ncena, rabat, pcena, stopa FROM %1 WHERE magacin = ? AND brdok = ?")
                                  .arg(lines),
                              {magacin.trimmed(), row.brdok});
        while (l.next()) {
            const Decimal kolicina = Decimal::fromVariant(l.value(0)).rounded(3);
            const Decimal net = Decimal::fromVariant(l.value(1)).rounded(5) * (Decimal(1) - Decimal::fromVariant(l.value(2)).rounded(2) / Decimal(100));
            const Decimal pcena = Decimal::fromVariant(l.value(3)).rounded(5);
            const Decimal stopa = Decimal::fromVariant(l.value(4)).rounded(2);
            const Decimal value = kolicina * net;
            p += value;
            if (payer) {
                const VatClass c = vatClass(stopa);
                if (c == VatClass::Lower)
                    v8 += value * stopa / Decimal(100);
                else if (c == VatClass::Higher)
                    v18 += value * stopa / Decimal(100);
            }
            sale += kolicina * pcena;
            margin += kolicina * (pcena - net);
        }
        row.ncena = p.rounded(2);
        row.porez = (v8 + v18).rounded(2);
        row.pvrednost = sale;
        row.npcena = v8;
        row.cenasapor = v18;
        row.zavtros = margin;
        spec.nabavna += p;
        spec.pdv += v8 + v18;
        spec.prodajna += sale;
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
