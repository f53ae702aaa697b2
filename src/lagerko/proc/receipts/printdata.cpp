/*
 * Gathers what the printed costing and the printed transfer between warehouses need. Both load the
 * stored document, pass its lines, partner and stored totals to receiptDocumentPrint, and then add
 * their own values to the PrintData it returns. The header's fields go in as a nested map under
 * zag, apart from the computed values. A document that cannot be loaded gives an empty PrintData.
 */
#include "lagerko/proc/receipts/printdata.h"

#include "common/core/texts.h"
#include "common/data/fieldmap.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/receipts/costingsave.h"
#include "lagerko/proc/receipts/transfersave.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

QVariant dec(Decimal d)
{
    // Wraps the Decimal itself, so an amount does not pass through a double on its way to the
    // print.
    return QVariant::fromValue(d);
}

}  // namespace

QVariantMap partnerPrintValues(const Partner &p)
{
    return {{QStringLiteral("naziv"), p.naziv}, {QStringLiteral("adresa"), p.adresa}, {QStringLiteral("ptt"), p.ptt},
            {QStringLiteral("mesto"), p.mesto}, {QStringLiteral("pib"), p.pib},       {QStringLiteral("pdv"), p.pdv}};
}

StoredTotals storedTotals(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok)
{
    QSqlQuery q = headerRow(db, table, magacin, brdok);
    // Without a header row the totals are a default StoredTotals, so the caller gets no sign that
    // it was missing.
    if (!q.next())
        return {};
    return storedTotals(q);
}

StoredTotals storedTotals(const QSqlQuery &header)
{
    // The field map is built once and shared by later calls; 2 is the scale of each total. The
    // query must already stand on its row.
    static const data::FieldMap<StoredTotals> kTotals{{QStringLiteral("nvred"), &StoredTotals::nvred, 2},
                                                      {QStringLiteral("pvred"), &StoredTotals::pvred, 2},
                                                      {QStringLiteral("marza"), &StoredTotals::marza, 2}};
    return kTotals.read(header);
}

PrintData kalkulPrint(Session &s, const QString &magacin, const QString &brdok)
{
    // The import mark is read ahead of the document because loadCosting has to be told the kind.
    const QString uvoz = s.db().scalar(QStringLiteral("SELECT uvoz FROM zagkalk WHERE magacin = ? AND brdok = ?"),
                                       {magacin.trimmed(), brdok.trimmed()}).toString();
    // Only D makes it an import; any other mark, blank included, is loaded as domestic.
    const bool imported = uvoz.trimmed() == u"D";
    const std::optional<Costing> c = loadCosting(s, imported ? CostingKind::Import : CostingKind::Domestic, magacin, brdok);
    if (!c)
        return {};
    const CostingHeader &h = c->header;
    // An unknown partner is replaced by a blank one, so the document still prints. The totals come
    // from the stored header, not from a new sum of the lines.
    PrintData p = receiptDocumentPrint(s, c->lines, h.brdok, h.magacin, findPartner(s.db(), h.kupdob).record().value_or(Partner{}), h.zavisni,
                                storedTotals(s.db(), QStringLiteral("zagkalk"), magacin, brdok));
    for (QVariantMap &row : p.rows) {
        // rb counts from 1 and the list from 0, so the row with rb 1 takes lines[0]. Each row must
        // carry an rb within the loaded lines, or the index falls outside the list.
        const CostingLine &l = c->lines[row.value(QStringLiteral("rb")).toInt() - 1];
        row.insert(QStringLiteral("dobcen"), dec(l.dobcen));
        row.insert(QStringLiteral("rabat"), dec(l.rabat));
        row.insert(QStringLiteral("zavtros"), dec(l.zavtros));
        row.insert(QStringLiteral("mpcena"), dec(l.mpcena));
        row.insert(QStringLiteral("ceneur"), dec(l.ceneur));
    }
    using enum ClassBox;
    // Each of these values adds up several class boxes of the header. Domestic and import boxes
    // stand in the same sum, so one set of names serves both kinds of costing.
    p.values.insert(QStringLiteral("mroba"), dec(h.sum({zo0, zo5, zo8, zo18, io0, io5, io8, io18})));
    p.values.insert(QStringLiteral("mrobap5"), dec(h.sum({zp5, ip5})));
    p.values.insert(QStringLiteral("mrobap8"), dec(h.sum({zp8, ip8})));
    p.values.insert(QStringLiteral("mrobap18"), dec(h.sum({zp18, ztp18, ip18, itp18})));
    p.values.insert(QStringLiteral("mzavisni"), dec(h.sum({zto0, zto18, ito0, ito18})));
    // The rates the lower and higher class stand for on this costing.
    p.values.insert(QStringLiteral("nizastopa"), imported ? QStringLiteral("8") : QStringLiteral("10"));
    p.values.insert(QStringLiteral("visastopa"), imported ? QStringLiteral("18") : QStringLiteral("20"));
    p.values.insert(QStringLiteral("uvozna"), imported);
    QVariantMap zag{{QStringLiteral("brdok"), h.brdok},    {QStringLiteral("magacin"), h.magacin},
                    {QStringLiteral("datum"), h.datum},    {QStringLiteral("valuta"), h.valuta},
                    {QStringLiteral("kupdob"), h.kupdob},  {QStringLiteral("nazdob"), h.nazdob},
                    {QStringLiteral("brdoki"), h.brdoki},  {QStringLiteral("datrac"), h.datrac},
                    {QStringLiteral("euro"), dec(h.euro)}, {QStringLiteral("dolar"), dec(h.dolar)},
                    {QStringLiteral("carinski"), dec(h.carinski)}};
    // Relies on the ClassBox values running from 0 to kClassBoxes - 1 in the order of iznosi; a
    // box added to the enum must keep that order, or amounts land under the wrong field name.
    for (int i = 0; i < kClassBoxes; ++i)
        zag.insert(classField(static_cast<ClassBox>(i)), dec(h.iznosi[i]));
    p.values.insert(QStringLiteral("zag"), zag);
    return p;
}

PrintData medjuskladPrint(Session &s, const QString &magacin, const QString &brdok)
{
    const std::optional<Transfer> t = loadTransfer(s, magacin, brdok);
    if (!t)
        return {};
    const TransferHeader &h = t->header;
    // Same path as the costing, but the totals come from mszagkalk and the rows get no extra price
    // columns.
    PrintData p = receiptDocumentPrint(s, t->lines, h.brdok, h.magacin, findPartner(s.db(), h.kupdob).record().value_or(Partner{}), h.zavisni,
                                storedTotals(s.db(), QStringLiteral("mszagkalk"), magacin, brdok));
    p.values.insert(QStringLiteral("magacinz"), h.magacinz);
    // Names are looked up for both warehouses, the document's own and the destination, and
    // trailing blanks are cut so that they do not show in print.
    p.values.insert(QStringLiteral("nazmag"), core::trimmedRight(omag(s, h.magacin)));
    p.values.insert(QStringLiteral("nazmagz"), core::trimmedRight(omag(s, h.magacinz)));
    p.values.insert(QStringLiteral("zag"), QVariantMap{{QStringLiteral("brdok"), h.brdok},
                                                       {QStringLiteral("magacin"), h.magacin},
                                                       {QStringLiteral("magacinz"), h.magacinz},
                                                       {QStringLiteral("datum"), h.datum},
                                                       {QStringLiteral("valuta"), h.valuta},
                                                       {QStringLiteral("kupdob"), h.kupdob},
                                                       {QStringLiteral("nazdob"), h.nazdob},
                                                       {QStringLiteral("brdoki"), h.brdoki},
                                                       {QStringLiteral("datrac"), h.datrac}});
    return p;
}

}  // namespace lagerko
