/*
 * Builds the period list of receipt-side documents for one warehouse and turns it into field maps
 * for layouts. speckalk and specmedju only choose the table pair; receiptSpecification composes
 * the filter, has periodDocuments read the headers with their lines, and makes one row per
 * document. Values and margin come from the header, while the input VAT is computed again from the
 * lines. specificationRows then maps the finished rows without calculating anything.
 */
#include "lagerko/proc/receipts/specifications.h"

#include "lagerko/proc/documents/perioddocuments.h"
#include "lagerko/proc/receipts/costingline.h"

namespace lagerko {

CostingSpecification receiptSpecification(const data::Database &db, const QString &headers, const QString &lines,
                                          const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    // The placeholders are bound by position, so each condition added below must append its value
    // to `binds` in the same step. With both dates given the order is warehouse, start, end.
    QString where = QStringLiteral("h.magacin = ?");
    QVariantList binds{magacin.trimmed()};
    // This is SQL text put into the conditions in place of %1; the dates themselves are bound as
    // values.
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
        db, {.headers = headers, .lines = lines, .where = where, .binds = binds, .ncena = QStringLiteral("ncena"),
                                                            .receiptTotals = true});
    for (const PeriodDocument &d : docs) {
        SpecificationRow row;
        row.brdok = d.brdok;
        row.datum = d.datum;
        row.kupdob = d.kupdob;
        row.naziv = d.naziv;
        // The values and the margin as the save stored them; the input VAT
        // only for a partner who pays it.
        // A document without lines (deleted) has none, whatever an older
        // delete left in its header.
        const ClassVat vat = d.pdv == u"D" ? classVat(d.lines) : ClassVat{};
        // From here to the end of the loop body this flag hides the parameter of the same name,
        // which holds the line table's name.
        const bool lines = !d.lines.isEmpty();
        row.ncena = lines ? d.nvred : Decimal();
        // With 8.00 of lower-class and 36.00 of higher-class VAT the row holds porez 44.00, npcena
        // 8.00 and cenasapor 36.00; all three are zero for a partner who pays no VAT.
        row.porez = vat.purchase8 + vat.purchase18;
        row.pvrednost = lines ? d.pvred : Decimal();
        row.npcena = vat.purchase8;
        row.cenasapor = vat.purchase18;
        row.zavtros = lines ? d.marza : Decimal();
        // The totals add the row's values, not the header's, so a document without lines adds
        // nothing and the totals agree with the rows. The margin is not totalled.
        spec.nabavna += row.ncena;
        spec.pdv += row.porez;
        spec.prodajna += row.pvrednost;
        spec.rows << row;
    }
    return spec;
}

CostingSpecification speckalk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return receiptSpecification(db, QStringLiteral("zagkalk"), QStringLiteral("kalkstav"), magacin, od, doDatuma);
}

CostingSpecification specmedju(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return receiptSpecification(db, QStringLiteral("mszagkalk"), QStringLiteral("mskalkstav"), magacin, od, doDatuma);
}

QList<QVariantMap> specificationRows(const CostingSpecification &spec)
{
    QList<QVariantMap> rows;
    // The order of the rows is kept; the totals in `spec` are not part of the result.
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
