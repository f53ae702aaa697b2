#include "lagerko/proc/sales/invoiceprints.h"

#include "common/core/texts.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/internalnote.h"
#include "lagerko/proc/sales/invoicelines.h"
#include "lagerko/proc/sales/serviceinvoice.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

using Sums = DocumentAmountsBuilder;

// The cash receipt's amounts: net and VAT rounded line by line, the total
// unrounded, and its words at `koef` (the invoice's rate).
void cashReceiptInto(QVariantMap &v, const Sums &sums, bool vat, Decimal koef)
{
    const DocumentAmounts perLine = sums.result(vat, AmountRounding::PerLine);
    const Decimal owed = sums.unroundedTotal(vat);
    v.insert(QStringLiteral("spvre"), dec(perLine.osnovica));
    v.insert(QStringLiteral("spor"), dec(perLine.porez));
    v.insert(QStringLiteral("suku"), dec(owed));
    v.insert(QStringLiteral("msuma1"), dec(perLine.iznos));
    v.insert(QStringLiteral("osn8"), dec(perLine.osn8));
    v.insert(QStringLiteral("pdv8"), dec(perLine.pdv8));
    v.insert(QStringLiteral("osn18"), dec(perLine.osn18));
    v.insert(QStringLiteral("pdv18"), dec(perLine.pdv18));
    v.insert(QStringLiteral("pdv"), vat);
    v.insert(QStringLiteral("iznos"), dec(owed));
    v.insert(QStringLiteral("slovima"), core::slovima(owed * koef));
}

void customer(const data::Database &db, const QString &kupdob, QVariantMap &v)
{
    static const std::pair<const char *, const char *> fields[] = {
        {"naziv", "nazkupdob"},   {"naziv1", "naz1kupdob"}, {"adresa", "adrkupdob"}, {"mesto", "meskupdob"},
        {"ptt", "pttkupdob"},     {"tel1", "telkupdob"},    {"maticni", "matkupdob"}, {"jmbg", "jmbgkupdob"},
        {"ziro", "zirkupdob"},    {"pib", "pibkupdob"}};
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM kupdob WHERE kupdob = ? ORDER BY ") + db.orderBy(u"kupdob", u"kupdob"),
                          {kupdob});
    const bool found = !kupdob.isEmpty() && q.next();
    const RowReader r(q);
    v.insert(QStringLiteral("sifkupdob"), kupdob);
    for (const auto &[field, name] : fields)
        v.insert(QString::fromLatin1(name), found ? r.text(field) : QString());
}

void bank(const data::Database &db, const QString &banka, QVariantMap &v)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT tr, opis FROM banke WHERE banka = ? ORDER BY ") + db.orderBy(u"banke", u"banka"),
                          {banka});
    const bool found = !banka.isEmpty() && q.next();
    v.insert(QStringLiteral("sifban"), banka);
    v.insert(QStringLiteral("trfir"), found ? core::trimmedRight(q.value(0).toString()) : QString());
    v.insert(QStringLiteral("nazban"), found ? core::trimmedRight(q.value(1).toString()) : QString());
}

// The header values every print shares.
QVariantMap headerValues(const RowReader &h)
{
    const QString r1 = h.text("r1").trimmed().toUpper();
    return {{QStringLiteral("brdok"), h.text("brdok")},
            {QStringLiteral("magacin"), h.text("magacin")},
            {QStringLiteral("datum"), h.date("datum")},
            {QStringLiteral("valuta"), h.date("valuta")},
            {QStringLiteral("rokpla"), h.integer("rokpla")},
            {QStringLiteral("mobrpor"), h.text("obrpor")},
            {QStringLiteral("r1"), h.text("r1")},
            {QStringLiteral("olir1"), r1 == u"D" ? QStringLiteral("R-1") : QStringLiteral("  ")},
            {QStringLiteral("koef"), 1}};
}

// The header of a goods or service invoice into `q`, and the values its
// prints share: the header's, the customer's and the invoice's bank. A
// missing header gives its number and warehouse and blanks. True when found.
bool invoiceHeader(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok, QSqlQuery &q,
                   QVariantMap &v)
{
    q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                    .arg(data::quoted(table), db.orderBy(table, u"magbrdok")),
                {magacin.trimmed(), brdok.trimmed()});
    const bool found = q.next();
    const RowReader h(q);
    v = found ? headerValues(h) : QVariantMap{{QStringLiteral("brdok"), brdok.trimmed()},
                                              {QStringLiteral("magacin"), magacin.trimmed()},
                                              {QStringLiteral("olir1"), QStringLiteral("  ")}};
    v.insert(QStringLiteral("datprom"), found ? h.date("datprom") : QDate());
    v.insert(QStringLiteral("mprometa"), found ? h.text("mprometa") : QString());
    customer(db, found ? h.text("kupdob") : QString(), v);
    bank(db, found ? h.text("banka") : QString(), v);
    return found;
}

bool chargesVat(const QString &obrpor, bool blankCharges)
{
    const QString flag = obrpor.trimmed().toUpper();
    return flag == u"D" || (blankCharges && flag.isEmpty());
}

// Rows of goods-type lines, their amounts added to `sums`.
QList<QVariantMap> goodsRows(const data::Database &db, const QList<InvoiceLine> &lines, const QDate &datprom, Sums &sums,
                             bool vat, bool typedHolds)
{
    QList<QVariantMap> rows;
    for (const InvoiceLine &l : lines) {
        const Decimal net = lineNet(l, vat, typedHolds);
        sums.add(net, l.stopa);
        const QVariant katbroj = db.scalar(QStringLiteral("SELECT katbroj FROM roba WHERE sifrob = ? ORDER BY id"), {l.sifrob});
        rows.append({{QStringLiteral("rb"), l.rb},
                     {QStringLiteral("brdok"), l.brdok},
                     {QStringLiteral("sifrob"), l.sifrob},
                     {QStringLiteral("magacin"), l.magacin},
                     {QStringLiteral("datum"), l.datum},
                     {QStringLiteral("datprom"), datprom},
                     {QStringLiteral("kupdob"), l.kupdob},
                     {QStringLiteral("naziv"), l.naziv},
                     {QStringLiteral("nazrob"), l.naziv},
                     {QStringLiteral("jm"), l.jm},
                     {QStringLiteral("katbroj"), katbroj.isValid() ? core::trimmedRight(katbroj.toString()) : QString()},
                     {QStringLiteral("kolicina"), dec(l.kolicina)},
                     {QStringLiteral("tarifa"), l.tarifa},
                     {QStringLiteral("marza"), dec(l.marza)},
                     {QStringLiteral("rabat"), dec(l.rabat)},
                     {QStringLiteral("pcena"), dec(l.pcena)},
                     {QStringLiteral("porez"), dec(l.porez)},
                     {QStringLiteral("euro"), dec(l.euro)},
                     {QStringLiteral("obrpor"), l.obrpor},
                     {QStringLiteral("zavtros"), dec(l.zavtros)},
                     {QStringLiteral("cenasapor"), dec(l.cenasapor)},
                     {QStringLiteral("stopa"), dec(l.stopa)},
                     {QStringLiteral("iznos"), dec(net)}});
    }
    return rows;
}

// The document's amounts into the print's values: those stored in its
// header (`h`, when `found`), else, for a header stored before they were
// kept, those `computed` from its lines.
void amountsInto(QVariantMap &v, bool found, const QSqlQuery &h, const DocumentAmounts &computed, bool vat)
{
    const std::optional<DocumentAmounts> stored = found ? DocumentAmounts::stored(h) : std::nullopt;
    const DocumentAmounts &a = stored ? *stored : computed;
    v.insert(QStringLiteral("spvre"), dec(a.osnovica));
    v.insert(QStringLiteral("spor"), dec(a.porez));
    v.insert(QStringLiteral("suku"), dec(a.iznos));
    v.insert(QStringLiteral("msuma1"), dec(a.iznos));
    v.insert(QStringLiteral("osn8"), dec(a.osn8));
    v.insert(QStringLiteral("pdv8"), dec(a.pdv8));
    v.insert(QStringLiteral("osn18"), dec(a.osn18));
    v.insert(QStringLiteral("pdv18"), dec(a.pdv18));
    v.insert(QStringLiteral("pdv"), vat);
    v.insert(QStringLiteral("iznos"), dec(a.iznos));
    v.insert(QStringLiteral("slovima"), core::slovima(a.iznos));
}

// The lines of the cash prints carry no date of supply and no memo name.
void withoutSupplyDateAndMemo(QList<QVariantMap> &rows)
{
    for (QVariantMap &row : rows) {
        row.remove(QStringLiteral("datprom"));
        row.remove(QStringLiteral("nazrob"));
    }
}

// fiskal: the fiscal receipt number the invoice's header in `table` holds.
void insertStoredFiskal(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok,
                        QVariantMap &values)
{
    const QVariant fiskal = db.scalar(QStringLiteral("SELECT fiskal FROM ") + table
                                          + QStringLiteral(" WHERE magacin = ? AND brdok = ? ORDER BY ")
                                          + db.orderBy(table, u"magbrdok"),
                                      {magacin.trimmed(), brdok.trimmed()});
    values.insert(QStringLiteral("fiskal"), core::trimmedRight(fiskal.toString()));
}

// The print rows of a service invoice's lines, summed into `sums`.
QList<QVariantMap> serviceRows(const data::Database &db, const QString &magacin, const QString &brdok, Sums &sums)
{
    QList<QVariantMap> rows;
    for (const ServiceLine &l : serviceInvoiceLines(db, magacin, brdok)) {
        const Decimal net = l.kolicina * l.pcena;
        sums.add(net, l.stopa);
        rows.append({{QStringLiteral("rb"), l.rb},
                     {QStringLiteral("brdok"), l.brdok},
                     {QStringLiteral("opis"), l.opis},
                     {QStringLiteral("stavka"), l.stavka},
                     {QStringLiteral("sifrob"), l.sifrob},
                     {QStringLiteral("magacin"), l.magacin},
                     {QStringLiteral("datum"), l.datum},
                     {QStringLiteral("kupdob"), l.kupdob},
                     {QStringLiteral("kolicina"), dec(l.kolicina)},
                     {QStringLiteral("tarifa"), l.tarifa},
                     {QStringLiteral("pcena"), dec(l.pcena)},
                     {QStringLiteral("rabat"), dec(Decimal())},
                     {QStringLiteral("euro"), dec(l.euro)},
                     {QStringLiteral("jm"), l.jm},
                     {QStringLiteral("cenasapor"), dec(l.cenasapor)},
                     {QStringLiteral("stopa"), dec(l.stopa)},
                     {QStringLiteral("iznos"), dec(net)}});
    }
    return rows;
}

}  // namespace

QString goodsPrintLayout(GoodsPrint print)
{
    switch (print) {
    case GoodsPrint::Racun: return QStringLiteral("fakture");
    case GoodsPrint::Otpremnica: return QStringLiteral("otpremnica");
    case GoodsPrint::OtpRacun: return QStringLiteral("racotpr");
    case GoodsPrint::OtpremnicaBezCena: return QStringLiteral("otpremnica1");
    }
    return {};
}

PrintData goodsInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    QSqlQuery q;
    const bool found = invoiceHeader(db, QStringLiteral("zagfak"), magacin, brdok, q, p.values);
    const RowReader h(q);
    const QDate datprom = p.values.value(QStringLiteral("datprom")).toDate();
    const int otprema = found ? h.integer("otprema") : 0;
    p.values.insert(QStringLiteral("otprema"), otprema == 0 ? QStringLiteral("Lično") : QStringLiteral("Vozilom prodavca"));
    p.values.insert(QStringLiteral("prefiks"), otprema == 1 ? QStringLiteral("260-") : otprema == 2 ? QStringLiteral("111-") : QString());
    const bool vat = found && chargesVat(h.text("obrpor"), false);
    Sums sums;
    const QList<InvoiceLine> lines = goodsInvoiceLines(db, magacin, brdok);
    const bool kept = found && DocumentAmounts::stored(q);
    p.rows = goodsRows(db, lines, datprom, sums, vat, kept);
    amountsInto(p.values, found, q, goodsAmounts(lines, vat, kept), vat);
    return p;
}

PrintData cashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p = goodsInvoicePrint(db, magacin, brdok);
    withoutSupplyDateAndMemo(p.rows);
    insertStoredFiskal(db, QStringLiteral("zagfak"), magacin, brdok, p.values);
    return p;
}

PrintData cashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    QSqlQuery q;
    const bool found = invoiceHeader(db, QStringLiteral("zagfak"), magacin, brdok, q, p.values);
    const RowReader h(q);
    const Decimal koef = found ? h.dec("euro", 4) : Decimal(1);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    const bool vat = found && chargesVat(h.text("obrpor"), false);
    Sums sums;
    p.rows = goodsRows(db, goodsInvoiceLines(db, magacin, brdok), QDate(), sums, vat, found && DocumentAmounts::stored(q));
    withoutSupplyDateAndMemo(p.rows);
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

PrintData serviceInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    QSqlQuery q;
    const bool found = invoiceHeader(db, QStringLiteral("zagofak"), magacin, brdok, q, p.values);
    const RowReader h(q);
    const int otprema = found ? h.integer("otprema") : 0;
    p.values.insert(QStringLiteral("prefiks"), otprema == 1   ? QStringLiteral("ZUZARONE USLUGE")
                                               : otprema == 2 ? QStringLiteral("OSTALE USLUGE")
                                                              : QString());
    // Service invoices stored before the switch was kept carry VAT.
    const bool vat = found && chargesVat(h.text("obrpor"), true);
    Sums sums;
    p.rows = serviceRows(db, magacin, brdok, sums);
    amountsInto(p.values, found, q,
                serviceAmounts(serviceInvoiceLines(db, magacin, brdok), vat, found && DocumentAmounts::stored(q)), vat);
    return p;
}

PrintData serviceCashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p = serviceInvoicePrint(db, magacin, brdok);
    p.values.remove(QStringLiteral("datprom"));
    const QString prefiks = p.values.value(QStringLiteral("prefiks")).toString();
    p.values.insert(QStringLiteral("prefiks"), prefiks.isEmpty()                           ? QString()
                                               : prefiks == QStringLiteral("ZUZARONE USLUGE") ? QStringLiteral("Usluge zuzaroa")
                                                                                             : QStringLiteral("Ostale usluge"));
    insertStoredFiskal(db, QStringLiteral("zagofak"), magacin, brdok, p.values);
    return p;
}

PrintData serviceCashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    QSqlQuery q;
    const bool found = invoiceHeader(db, QStringLiteral("zagofak"), magacin, brdok, q, p.values);
    const RowReader h(q);
    const Decimal koef = found ? h.dec("euro", 4) : Decimal(1);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    const bool vat = found && chargesVat(h.text("obrpor"), true);
    Sums sums;
    p.rows = serviceRows(db, magacin, brdok, sums);
    for (QVariantMap &row : p.rows)
        row.insert(QStringLiteral("naziv"), row.value(QStringLiteral("stavka")));
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

PrintData internalNotePrint(const data::Database &db, const QString &brdok)
{
    PrintData p;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM zagifak WHERE brdok = ? ORDER BY ") + db.orderBy(u"zagifak", u"brdok"),
                          {brdok.trimmed()});
    const bool found = q.next();
    const RowReader h(q);
    p.values = found ? headerValues(h) : QVariantMap{{QStringLiteral("brdok"), brdok.trimmed()},
                                                      {QStringLiteral("olir1"), QStringLiteral("  ")}};
    customer(db, found ? h.text("kupdob") : QString(), p.values);
    p.values.insert(QStringLiteral("otprema"),
                    found && h.integer("otprema") == 2 ? QStringLiteral("Vozilom prodavca") : QStringLiteral("Lično"));
    const bool vat = found && chargesVat(h.text("obrpor"), false);
    const QList<InvoiceLine> lines = found ? internalNoteLines(db, brdok, h.text("magacin")) : QList<InvoiceLine>();
    Sums sums;
    const bool kept = found && DocumentAmounts::stored(q);
    p.rows = goodsRows(db, lines, QDate(), sums, vat, kept);
    amountsInto(p.values, found, q, goodsAmounts(lines, vat, kept), vat);
    return p;
}

PrintData internalNoteCashReceiptPrint(const data::Database &db, const QString &brdok)
{
    PrintData p = internalNotePrint(db, brdok);
    p.values.remove(QStringLiteral("valuta"));
    p.values.remove(QStringLiteral("otprema"));
    const Decimal koef = Decimal::fromVariant(db.scalar(QStringLiteral("SELECT euro FROM zagifak WHERE brdok = ? ORDER BY id LIMIT 1"),
                                                        {brdok.trimmed()}))
                             .rounded(4);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    const bool vat = chargesVat(p.values.value(QStringLiteral("mobrpor")).toString(), false);
    Sums sums;
    const QList<InvoiceLine> lines = internalNoteLines(db, brdok, p.values.value(QStringLiteral("magacin")).toString());
    p.rows = goodsRows(db, lines, QDate(), sums, vat, false);
    withoutSupplyDateAndMemo(p.rows);
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

}  // namespace lagerko
