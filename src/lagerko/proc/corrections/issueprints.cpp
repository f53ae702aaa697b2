/*
 * Gathers the data for printing one issue-side document and for the period specifications of all
 * three kinds. The document print walks the lines once and keeps two sets of totals: plain sums of
 * the discounted values, and the same values multiplied by a rate and split by VAT class. The VRK
 * and loan specifications convert the rows of the shared sales specification, while the KALO one
 * adds up its own from the lines, with VAT reckoned on the purchase value.
 */
#include "lagerko/proc/corrections/issueprints.h"

#include "common/core/texts.h"
#include "lagerko/proc/documents/perioddocuments.h"
#include "lagerko/proc/sales/invoiceprints.h"
#include "lagerko/proc/sales/specifications.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// Values outside 1 to 3, 0 among them, print as an empty kind.
QString kindName(int krr)
{
    switch (krr) {
    case 1:
        return QStringLiteral("Kalo");
    case 2:
        return QStringLiteral("Istek roka");
    case 3:
        return QStringLiteral("Reprezentacija");
    default:
        return {};
    }
}

// npcena and cenasapor are not filled here and keep their defaults. The three totals are copied
// from the source and not added up again from the rows.
CostingSpecification fromSpecification(const Specification &spec)
{
    CostingSpecification out;
    for (const QVariantMap &r : spec.rows) {
        SpecificationRow row;
        row.datum = r.value(QStringLiteral("datum")).toDate();
        row.brdok = r.value(QStringLiteral("brdok")).toString();
        row.kupdob = r.value(QStringLiteral("kupdob")).toString();
        row.naziv = r.value(QStringLiteral("naziv")).toString();
        row.ncena = Decimal::fromVariant(r.value(QStringLiteral("ncena")));
        row.porez = Decimal::fromVariant(r.value(QStringLiteral("porez")));
        row.pvrednost = Decimal::fromVariant(r.value(QStringLiteral("pvrednost")));
        out.rows.append(row);
    }
    out.nabavna = spec.osnovica;
    out.pdv = spec.porez;
    out.prodajna = spec.vrednost;
    return out;
}

}  // namespace

PrintData issueCorrectionPrint(const data::Database &db, IssueKind kind, const QString &brdok)
{
    PrintData p;
    const std::optional<IssueHeader> h = issueCorrectionHeader(db, kind, brdok);
    if (!h) {
        // A missing document still gets its number, a blank R-1 mark and the customer values of an
        // empty code, but no rows and no totals.
        p.values = {{QStringLiteral("brdok"), brdok.trimmed()}, {QStringLiteral("olir1"), QStringLiteral("  ")}};
        customerPrintValues(db, QString(), p.values);
        return p;
    }
    const IssueTables &t = issueTables(kind);
    // Read apart from the header because r1 is not a member of IssueHeader, and because the due
    // date printed is the one stored with the document, where IssueHeader::valuta() would compute
    // it from the date and the days.
    struct Stored {
        QString r1;
        int otprema = 0;
        QDate valuta;
    };
    static const data::FieldMap<Stored> kStored{{QStringLiteral("r1"), &Stored::r1},
                                                {QStringLiteral("otprema"), &Stored::otprema},
                                                {QStringLiteral("valuta"), &Stored::valuta}};
    const Stored stored = kStored
                              .first(db, QStringLiteral("SELECT r1, otprema, valuta FROM %1 WHERE brdok = ? ORDER BY %2")
                                             .arg(t.headers, db.orderBy(t.headers, u"brdok")),
                                     {h->brdok.trimmed()})
                              .value_or(Stored{});
    const bool vat = h->chargesVat();
    // A loan prints at rate 1. So does a document whose euro is 0, since multiplying by it would
    // wipe out every converted amount. Otherwise a value of 200 at a rate of 7.5 goes into the
    // converted totals as 1500.
    const Decimal koef = kind == IssueKind::Revers || h->euro.isZero() ? Decimal(1) : h->euro;
    p.values = {{QStringLiteral("brdok"), h->brdok.trimmed()},
                {QStringLiteral("magacin"), h->magacin.trimmed()},
                {QStringLiteral("datum"), h->datum},
                {QStringLiteral("valuta"), stored.valuta},
                {QStringLiteral("rokpla"), h->rokpla},
                {QStringLiteral("mobrpor"), h->obrpor.trimmed().toUpper()},
                {QStringLiteral("r1"), stored.r1},
                {QStringLiteral("olir1"), stored.r1.trimmed().toUpper() == u"D" ? QStringLiteral("R-1") : QStringLiteral("  ")},
                {QStringLiteral("otprema"), stored.otprema == 2 ? QStringLiteral("Vozilom prodavca") : QStringLiteral("Lično")},
                {QStringLiteral("koef"), dec(koef)},
                {QStringLiteral("pdv"), vat}};
    if (kind == IssueKind::Kalo)
        p.values.insert(QStringLiteral("vrsta"), kindName(h->krr));
    customerPrintValues(db, h->kupdob.trimmed(), p.values);

    Decimal spvre, spor;
    DocumentAmountsBuilder converted;
    for (const InvoiceLine &l : issueCorrectionLines(db, kind, h->brdok, h->magacin)) {
        // The discounted value is not rounded here. A line worth 180 at 20 % adds 180 to spvre and
        // 36 to spor; with a koef of 2 the builder receives 360.
        const Decimal v = l.kolicina * discounted(l.pcena, l.rabat);
        spvre += v;
        spor += v * l.stopa / kHundred;
        converted.add(v * koef, l.stopa);
        // iznos in the row is the value before koef, so the column adds up to spvre and not to the
        // converted total.
        p.rows.append({{QStringLiteral("rb"), l.rb},
                       {QStringLiteral("brdok"), l.brdok},
                       {QStringLiteral("sifrob"), l.sifrob},
                       {QStringLiteral("magacin"), l.magacin},
                       {QStringLiteral("datum"), l.datum},
                       {QStringLiteral("kupdob"), l.kupdob},
                       {QStringLiteral("naziv"), l.naziv},
                       {QStringLiteral("jm"), l.jm},
                       {QStringLiteral("kolicina"), dec(l.kolicina)},
                       {QStringLiteral("tarifa"), l.tarifa},
                       {QStringLiteral("marza"), dec(l.marza)},
                       {QStringLiteral("rabat"), dec(l.rabat)},
                       {QStringLiteral("ncena"), dec(l.ncena)},
                       {QStringLiteral("npcena"), dec(l.npcena)},
                       {QStringLiteral("pcena"), dec(l.pcena)},
                       {QStringLiteral("porez"), dec(l.porez)},
                       {QStringLiteral("euro"), dec(l.euro)},
                       {QStringLiteral("obrpor"), l.obrpor},
                       {QStringLiteral("zavtros"), dec(l.zavtros)},
                       {QStringLiteral("cenasapor"), dec(l.cenasapor)},
                       {QStringLiteral("pvrednost"), dec(l.pvrednost)},
                       {QStringLiteral("stopa"), dec(l.stopa)},
                       {QStringLiteral("iznos"), dec(v)}});
    }
    const DocumentAmounts a = converted.result(vat, AmountRounding::PerLine);
    // spor is summed and passed on even when the document charges no VAT, but suku then leaves it
    // out: 180 and 36 give 216 with VAT and 180 without. The amount in words spells the converted
    // total, the same figure as msuma1 and iznos.
    p.values.insert(QVariantMap{{QStringLiteral("spvre"), dec(spvre)},
                                {QStringLiteral("spor"), dec(spor)},
                                {QStringLiteral("suku"), dec(vat ? spvre + spor : spvre)},
                                {QStringLiteral("osn8"), dec(a.osn8)},
                                {QStringLiteral("pdv8"), dec(a.pdv8)},
                                {QStringLiteral("osn18"), dec(a.osn18)},
                                {QStringLiteral("pdv18"), dec(a.pdv18)},
                                {QStringLiteral("msuma1"), dec(a.iznos)},
                                {QStringLiteral("iznos"), dec(a.iznos)},
                                {QStringLiteral("slovima"), core::slovima(a.iznos)}});
    return p;
}

CostingSpecification specvrk(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return fromSpecification(netAndVatSpecification(db, QStringLiteral("zagvrk"), QStringLiteral("vrkstav"), magacin, od, doDatuma));
}

CostingSpecification specrev(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    return fromSpecification(netAndVatSpecification(db, QStringLiteral("zagrev"), QStringLiteral("revstav"), magacin, od, doDatuma));
}

CostingSpecification speckalo(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma)
{
    CostingSpecification spec;
    // An invalid date or a period that ends before it begins gives an empty specification without
    // querying.
    if (!od.isValid() || !doDatuma.isValid() || od > doDatuma)
        return spec;
    // The price column named here is npcena, so l.pcena in the loop below holds that field and not
    // the line's pcena; no discount column is given.
    const PeriodSource src{.headers = QStringLiteral("zagkalo"),
                           .lines = QStringLiteral("kalostav"),
                           .where = QStringLiteral("%1 >= ? AND %1 <= ? AND h.magacin = ?").arg(headerDate(db)),
                           .binds = {od, doDatuma, magacin.trimmed()},
                           .ncena = QStringLiteral("ncena"),
                           .pcena = QStringLiteral("npcena"),
                           .rabat = {}};
    for (const PeriodDocument &d : periodDocuments(db, src)) {
        SpecificationRow r;
        r.datum = d.datum;
        r.brdok = d.brdok;
        r.kupdob = d.kupdob;
        r.naziv = d.naziv;
        // Each amount is rounded to the cent per line before it is added. A line of 3 at a
        // purchase price of 10.00 and a rate of 20 % adds 30.00 to ncena, 6.00 to porez and 36.00
        // to cenasapor.
        for (const PeriodLine &l : d.lines) {
            const Decimal purchase = l.kolicina * l.ncena;
            r.ncena += purchase.rounded(2);
            r.pvrednost += (l.kolicina * l.pcena).rounded(2);
            r.porez += (purchase * l.stopa / kHundred).rounded(2);
            // Rounded on its own, so it can differ by a cent from ncena plus porez: a purchase of
            // 1.024 at 10 % gives 1.02 and 0.10, but 1.13 here.
            r.cenasapor += (purchase * (kHundred + l.stopa) / kHundred).rounded(2);
        }
        // Taken from the rounded sums, so it agrees with the two columns printed beside it: 45.00
        // less 30.00 is 15.00.
        r.npcena = r.pvrednost - r.ncena;
        // The totals add the rows' rounded sums, which keeps the foot equal to the columns above
        // it.
        spec.nabavna += r.ncena;
        spec.pdv += r.porez;
        spec.prodajna += r.pvrednost;
        spec.rows.append(r);
    }
    return spec;
}

}  // namespace lagerko
