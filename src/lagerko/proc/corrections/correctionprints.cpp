/*
 * Gathers the print values of a correction document and builds the period specifications of the
 * two correction kinds. The kind selects the header and line tables, and the shared receipt
 * routines do the common work on them. For a document, the correction is loaded first, its stored
 * totals are read next, and the warehouse name and header fields are added to what the receipt
 * routine returns.
 */
#include "lagerko/proc/corrections/correctionprints.h"

#include "lagerko/proc/masterdata/warehouses.h"
#include "lagerko/proc/receipts/printdata.h"

namespace lagerko {

// An unknown document number gives an empty PrintData, before any totals are queried.
PrintData correctionPrint(Session &s, CorrectionKind kind, const QString &brdok)
{
    const std::optional<Correction> c = loadCorrection(s, kind, brdok);
    if (!c)
        return {};
    const CorrectionHeader &h = c->header;
    const CorrectionTables &t = correctionTables(kind);
    // The totals are taken from the header row as stored, not summed from the lines here. Only the
    // first row in the table's brdok order is used, and if none is found the totals keep their
    // defaults.
    QSqlQuery stored = s.db().exec(QStringLiteral("SELECT nvred, pvred, marza FROM %1 WHERE brdok = ? ORDER BY %2 LIMIT 1")
                                       .arg(t.headers, s.db().orderBy(t.headers, u"brdok")),
                                   {h.brdok});
    const StoredTotals totals = stored.next() ? storedTotals(stored) : StoredTotals{};
    // A partner that is not found is replaced by a default one, so the print is still produced;
    // the warehouse lookup below falls back the same way.
    PrintData p = receiptDocumentPrint(s, c->lines, h.brdok, h.magacin,
                                       findPartner(s.db(), h.kupdob).record().value_or(Partner{}), h.zavisni, totals);
    p.values.insert(QStringLiteral("nazmag"), findWarehouse(s.db(), h.magacin).record().value_or(Magacin{}).naziv.trimmed());
    p.values.insert(QStringLiteral("zag"), QVariantMap{{QStringLiteral("brdok"), h.brdok},
                                                       {QStringLiteral("magacin"), h.magacin},
                                                       {QStringLiteral("datum"), h.datum},
                                                       {QStringLiteral("valuta"), h.valuta},
                                                       {QStringLiteral("kupdob"), h.kupdob},
                                                       {QStringLiteral("nazdob"), h.nazdob},
                                                       {QStringLiteral("brdoki"), h.brdoki},
                                                       {QStringLiteral("datrac"), h.datrac},
                                                       {QStringLiteral("danska"), QVariant::fromValue(h.danska)}});
    return p;
}

// Differs from speclom only in the kind whose tables it passes on.
CostingSpecification specvrd(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    const CorrectionTables &t = correctionTables(CorrectionKind::Vrd);
    return receiptSpecification(db, t.headers, t.lines, magacin, od, doDatuma);
}

CostingSpecification speclom(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    const CorrectionTables &t = correctionTables(CorrectionKind::Lom);
    return receiptSpecification(db, t.headers, t.lines, magacin, od, doDatuma);
}

}  // namespace lagerko
