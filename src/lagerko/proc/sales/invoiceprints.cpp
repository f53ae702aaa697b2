/*
 * Builds the values and line rows that the prints of goods invoices, service invoices and internal
 * delivery notes are filled from. A print reads its header first, because the header decides on
 * VAT, then turns the lines into rows while adding their nets to a running sum. Invoices and notes
 * show the amounts stored in the header when there are any, while cash receipts work theirs out
 * from the lines. Some cash prints start from the finished invoice or note print and then remove
 * or overwrite values, so a change to the base print reaches them too. A document without a header
 * still gives a print, with blanks and no VAT.
 */
#include "lagerko/proc/sales/invoiceprints.h"

#include "common/core/texts.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/sales/internalnote.h"
#include "common/trade/invoicelines.h"
#include "lagerko/proc/sales/serviceinvoice.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

// Keeps the amount a Decimal inside the variant rather than turning it into text or a double, so
// no digits are lost on the way to the print.
QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

using Sums = DocumentAmountsBuilder;

// The cash receipt's amounts: net and VAT rounded line by line, the total
// unrounded, and its words at `koef` (the invoice's rate).
void cashReceiptInto(QVariantMap &v, const Sums &sums, bool vat, Decimal koef)
{
    // Two results are taken from the same sums: the rounded parts for net and VAT, and the
    // unrounded total for what is owed. msuma1 holds the rounded total, so it can differ slightly
    // from suku and iznos.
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
    // Only the words are converted by the rate. With 100 owed and a koef of 1.5 the words say 150,
    // while iznos stays 100.
    v.insert(QStringLiteral("slovima"), core::slovima(owed * koef));
}

void customer(const data::Database &db, const QString &kupdob, QVariantMap &v)
{
    customerPrintValues(db, kupdob, v);
}

}  // namespace

// An empty code skips the lookup, and an unknown one falls back to a blank partner. Either way all
// the keys are inserted, so a layout finds each customer value, and sifkupdob shows the code as
// given. Values already in the map under these keys are overwritten.
void customerPrintValues(const data::Database &db, const QString &kupdob, QVariantMap &v)
{
    const Partner p = kupdob.isEmpty() ? Partner{} : findPartner(db, kupdob).record().value_or(Partner{});
    v.insert(QVariantMap{{QStringLiteral("sifkupdob"), kupdob},     {QStringLiteral("nazkupdob"), p.naziv},
                         {QStringLiteral("naz1kupdob"), p.naziv1},  {QStringLiteral("adrkupdob"), p.adresa},
                         {QStringLiteral("meskupdob"), p.mesto},    {QStringLiteral("pttkupdob"), p.ptt},
                         {QStringLiteral("telkupdob"), p.tel1},     {QStringLiteral("matkupdob"), p.maticni},
                         {QStringLiteral("jmbgkupdob"), p.jmbg},    {QStringLiteral("zirkupdob"), p.ziro},
                         {QStringLiteral("pibkupdob"), p.pib}});
}

namespace {

// Works like the customer values: no code or an unknown account gives a blank account number and
// name, but the keys are there.
void bank(const data::Database &db, const QString &banka, QVariantMap &v)
{
    const BankAccount a = banka.isEmpty() ? BankAccount{} : bankAccount(db, banka).record().value_or(BankAccount{});
    v.insert(QStringLiteral("sifban"), banka);
    v.insert(QStringLiteral("trfir"), a.tr);
    v.insert(QStringLiteral("nazban"), a.opis);
}

// What the prints read of a document's header (zagfak, zagofak, zagifak).
struct PrintedHeader {
    QString brdok, magacin, kupdob, banka, obrpor, r1, mprometa;
    QDate datum, valuta, datprom;
    int rokpla = 0, otprema = 0;
    Decimal euro;
    std::optional<DocumentAmounts> amounts;  // as its save stored them; none in older headers
};

// The stored amounts are not part of this map; printedHeader fills them separately. The 4 keeps
// the rate at four decimals, as the cash receipt of the internal note does when it reads the rate
// itself.
const data::FieldMap<PrintedHeader> kPrintedHeader{
    {QStringLiteral("brdok"), &PrintedHeader::brdok},     {QStringLiteral("magacin"), &PrintedHeader::magacin},
    {QStringLiteral("kupdob"), &PrintedHeader::kupdob},   {QStringLiteral("banka"), &PrintedHeader::banka},
    {QStringLiteral("obrpor"), &PrintedHeader::obrpor},   {QStringLiteral("r1"), &PrintedHeader::r1},
    {QStringLiteral("mprometa"), &PrintedHeader::mprometa}, {QStringLiteral("datum"), &PrintedHeader::datum},
    {QStringLiteral("valuta"), &PrintedHeader::valuta},   {QStringLiteral("datprom"), &PrintedHeader::datprom},
    {QStringLiteral("rokpla"), &PrintedHeader::rokpla},   {QStringLiteral("otprema"), &PrintedHeader::otprema},
    {QStringLiteral("euro"), &PrintedHeader::euro, 4},
};

// The first header row of a statement; none when there is none.
std::optional<PrintedHeader> printedHeader(const data::Database &db, const QString &sql, const QVariantList &binds)
{
    // When several headers share a number, the first in the statement's order wins, so the
    // caller's ORDER BY decides which one is printed.
    QSqlQuery q = db.exec(sql, binds);
    if (!q.next())
        return std::nullopt;
    PrintedHeader h = kPrintedHeader.read(q);
    // Needs the amount columns in the result too, which is why the callers select every column.
    h.amounts = DocumentAmounts::stored(q);
    return h;
}

// The header values every print shares.
QVariantMap headerValues(const PrintedHeader &h)
{
    // The switch is compared without blanks and in either case, so " d " prints "R-1"; anything
    // else prints two blanks. The value r1 itself goes to the print as stored.
    const QString r1 = h.r1.trimmed().toUpper();
    // koef starts as 1, meaning no conversion. The cash receipts overwrite it with the document's
    // rate.
    return {{QStringLiteral("brdok"), h.brdok},
            {QStringLiteral("magacin"), h.magacin},
            {QStringLiteral("datum"), h.datum},
            {QStringLiteral("valuta"), h.valuta},
            {QStringLiteral("rokpla"), h.rokpla},
            {QStringLiteral("mobrpor"), h.obrpor},
            {QStringLiteral("r1"), h.r1},
            {QStringLiteral("olir1"), r1 == u"D" ? QStringLiteral("R-1") : QStringLiteral("  ")},
            {QStringLiteral("koef"), 1}};
}

// The header of a goods or service invoice, and the values its prints
// share: the header's, the customer's and the invoice's bank. A missing
// header gives its number and warehouse and blanks, and none.
std::optional<PrintedHeader> invoiceHeader(const data::Database &db, const QString &table, const QString &magacin,
                                           const QString &brdok, QVariantMap &v)
{
    // The table name and the order cannot be bound and go into the text; warehouse and number are
    // bound, trimmed. Both are needed because the lookup is by the pair, unlike the internal
    // note's, which goes by number alone.
    const std::optional<PrintedHeader> h =
        printedHeader(db,
                      QStringLiteral("SELECT * FROM %1 WHERE magacin = ? AND brdok = ? ORDER BY %2")
                          .arg(data::quoted(table), db.orderBy(table, u"magbrdok")),
                      {magacin.trimmed(), brdok.trimmed()});
    // This assignment replaces the whole map, so a caller must insert its own values only after
    // this call, and the customer and bank values have to follow it here.
    v = h ? headerValues(*h) : QVariantMap{{QStringLiteral("brdok"), brdok.trimmed()},
                                           {QStringLiteral("magacin"), magacin.trimmed()},
                                           {QStringLiteral("olir1"), QStringLiteral("  ")}};
    v.insert(QStringLiteral("datprom"), h ? h->datprom : QDate());
    v.insert(QStringLiteral("mprometa"), h ? h->mprometa : QString());
    customer(db, h ? h->kupdob : QString(), v);
    bank(db, h ? h->banka : QString(), v);
    return h;
}

// blankCharges decides what an empty switch means: the service prints pass true, so "" charges
// VAT, while goods invoices and internal notes pass false, so "" does not. Any other text than "D"
// never charges.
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
        // The same net goes into the sum and into the row's iznos, so the printed lines and the
        // totals made from `sums` rest on equal figures. `typedHolds` is passed on to lineNet and
        // must match what the caller gives goodsAmounts, or lines and totals could part.
        const Decimal net = lineNet(l, vat, typedHolds);
        sums.add(net, l.stopa);
        // The catalogue number is read from the article as it is now, one query per line. The
        // lowest id wins if the code occurs twice, and an article that is gone leaves the column
        // blank.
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
// header `h`, else, for a header stored before they were
// kept, those `computed` from its lines.
void amountsInto(QVariantMap &v, const std::optional<PrintedHeader> &h, const DocumentAmounts &computed, bool vat)
{
    // Binds to one of the two without copying, so both must outlive this function's use of `a`.
    // That holds for the callers, whose computed amounts last until the call ends.
    const DocumentAmounts &a = h && h->amounts ? *h->amounts : computed;
    v.insert(QStringLiteral("spvre"), dec(a.osnovica));
    v.insert(QStringLiteral("spor"), dec(a.porez));
    // suku, msuma1 and iznos are one figure here. cashReceiptInto sets the same keys but gives
    // them rounded and unrounded totals, so a key added to one belongs in the other as well.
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
    // Must run after the rows are built. It touches only the rows; the datprom among the
    // document's values stays.
    for (QVariantMap &row : rows) {
        row.remove(QStringLiteral("datprom"));
        row.remove(QStringLiteral("nazrob"));
    }
}

// fiskal: the fiscal receipt number the invoice's header in `table` holds.
void insertStoredFiskal(const data::Database &db, const QString &table, const QString &magacin, const QString &brdok,
                        QVariantMap &values)
{
    // The table name goes into the statement as it is, so it has to be a plain name from the code,
    // as both callers pass. Without a header or a number the value is an empty string.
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
        // The net is quantity times price with no discount, for example 3 x 250 = 750, which is
        // why rabat is printed as zero below.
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

// The names returned are those of the print layouts. The switch has no default, so a compiler that
// checks enum switches can point out a print added without a layout; a value outside the enum
// gives an empty name.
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

// The base of the goods prints: cashInvoicePrint builds on its result and expects both the values
// and the rows to be complete.
PrintData goodsInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    const std::optional<PrintedHeader> h = invoiceHeader(db, QStringLiteral("zagfak"), magacin, brdok, p.values);
    // Taken back from the values, where invoiceHeader has already put it, so it must be read after
    // that call. It is an invalid date when the header is missing.
    const QDate datprom = p.values.value(QStringLiteral("datprom")).toDate();
    const int otprema = h ? h->otprema : 0;
    p.values.insert(QStringLiteral("otprema"), otprema == 0 ? QStringLiteral("Lično") : QStringLiteral("Vozilom prodavca"));
    p.values.insert(QStringLiteral("prefiks"), otprema == 1 ? QStringLiteral("260-") : otprema == 2 ? QStringLiteral("111-") : QString());
    const bool vat = h && chargesVat(h->obrpor, false);
    Sums sums;
    const QList<InvoiceLine> lines = goodsInvoiceLines(db, magacin, brdok);
    // True when the header holds its own amounts. The one flag goes to the rows and to the
    // computed amounts alike, and those computed amounts are printed only when it is false.
    const bool kept = h && h->amounts;
    p.rows = goodsRows(db, lines, datprom, sums, vat, kept);
    amountsInto(p.values, h, goodsAmounts(lines, vat, kept), vat);
    return p;
}

// Keeps the amounts of the invoice print, stored ones included, and only drops two row fields and
// adds the receipt number.
PrintData cashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p = goodsInvoicePrint(db, magacin, brdok);
    withoutSupplyDateAndMemo(p.rows);
    insertStoredFiskal(db, QStringLiteral("zagfak"), magacin, brdok, p.values);
    return p;
}

// Does not start from goodsInvoicePrint, because its totals always come from the lines: a stored
// header amount only switches how the line nets are taken and is not printed itself.
PrintData cashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    const std::optional<PrintedHeader> h = invoiceHeader(db, QStringLiteral("zagfak"), magacin, brdok, p.values);
    // A missing header gives the rate 1, so the words would repeat the total unconverted. The
    // insert below replaces the koef of the header values.
    const Decimal koef = h ? h->euro : Decimal(1);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    const bool vat = h && chargesVat(h->obrpor, false);
    Sums sums;
    p.rows = goodsRows(db, goodsInvoiceLines(db, magacin, brdok), QDate(), sums, vat, h && h->amounts);
    withoutSupplyDateAndMemo(p.rows);
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

// The lines are read twice, once for the rows and once for the amounts, so both reads should use
// the same warehouse and number.
PrintData serviceInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    const std::optional<PrintedHeader> h = invoiceHeader(db, QStringLiteral("zagofak"), magacin, brdok, p.values);
    const int otprema = h ? h->otprema : 0;
    p.values.insert(QStringLiteral("prefiks"), otprema == 1   ? QStringLiteral("ZUZARONE USLUGE")
                                               : otprema == 2 ? QStringLiteral("OSTALE USLUGE")
                                                              : QString());
    // Service invoices stored before the switch was kept carry VAT.
    const bool vat = h && chargesVat(h->obrpor, true);
    Sums sums;
    p.rows = serviceRows(db, magacin, brdok, sums);
    amountsInto(p.values, h, serviceAmounts(serviceInvoiceLines(db, magacin, brdok), vat, h && h->amounts), vat);
    return p;
}

// Shares the amounts and rows of the service invoice and changes only the document's values.
PrintData serviceCashInvoicePrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p = serviceInvoicePrint(db, magacin, brdok);
    p.values.remove(QStringLiteral("datprom"));
    const QString prefiks = p.values.value(QStringLiteral("prefiks")).toString();
    // The kind is recognised by the exact text serviceInvoicePrint wrote. If that wording changes
    // there, this comparison must change with it, or the first kind would be printed as the
    // second.
    p.values.insert(QStringLiteral("prefiks"), prefiks.isEmpty()                           ? QString()
                                               : prefiks == QStringLiteral("ZUZARONE USLUGE") ? QStringLiteral("Usluge zuzaroa")
                                                                                             : QStringLiteral("Ostale usluge"));
    insertStoredFiskal(db, QStringLiteral("zagofak"), magacin, brdok, p.values);
    return p;
}

// Like the goods cash receipt, it prints totals worked out from the lines, but here an empty VAT
// switch counts as charging.
PrintData serviceCashReceiptPrint(const data::Database &db, const QString &magacin, const QString &brdok)
{
    PrintData p;
    const std::optional<PrintedHeader> h = invoiceHeader(db, QStringLiteral("zagofak"), magacin, brdok, p.values);
    const Decimal koef = h ? h->euro : Decimal(1);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    const bool vat = h && chargesVat(h->obrpor, true);
    Sums sums;
    p.rows = serviceRows(db, magacin, brdok, sums);
    // Copies stavka to naziv, a key serviceRows does not set but the goods rows do, so the rows of
    // both cash receipts have their text under the same key.
    for (QVariantMap &row : p.rows)
        row.insert(QStringLiteral("naziv"), row.value(QStringLiteral("stavka")));
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

// The note is found by its number alone, and its header then tells the warehouse whose lines are
// printed. No bank values are added, unlike on the invoices.
PrintData internalNotePrint(const data::Database &db, const QString &brdok)
{
    PrintData p;
    const std::optional<PrintedHeader> h = printedHeader(
        db, QStringLiteral("SELECT * FROM zagifak WHERE brdok = ? ORDER BY ") + db.orderBy(u"zagifak", u"brdok"), {brdok.trimmed()});
    p.values = h ? headerValues(*h) : QVariantMap{{QStringLiteral("brdok"), brdok.trimmed()},
                                                  {QStringLiteral("olir1"), QStringLiteral("  ")}};
    customer(db, h ? h->kupdob : QString(), p.values);
    p.values.insert(QStringLiteral("otprema"),
                    h && h->otprema == 2 ? QStringLiteral("Vozilom prodavca") : QStringLiteral("Lično"));
    const bool vat = h && chargesVat(h->obrpor, false);
    // Without a header the warehouse is unknown, so no lines are read and the totals come from an
    // empty list.
    const QList<InvoiceLine> lines = h ? internalNoteLines(db, brdok, h->magacin) : QList<InvoiceLine>();
    Sums sums;
    const bool kept = h && h->amounts;
    p.rows = goodsRows(db, lines, QDate(), sums, vat, kept);
    amountsInto(p.values, h, goodsAmounts(lines, vat, kept), vat);
    return p;
}

// Takes the header and customer values from the note's print, then builds the rows and totals anew
// in the manner of a cash receipt.
PrintData internalNoteCashReceiptPrint(const data::Database &db, const QString &brdok)
{
    PrintData p = internalNotePrint(db, brdok);
    p.values.remove(QStringLiteral("valuta"));
    p.values.remove(QStringLiteral("otprema"));
    // The note's print does not pass on the rate, so it is read again here and cut to the four
    // decimals the header map uses.
    const Decimal koef = Decimal::fromVariant(db.scalar(QStringLiteral("SELECT euro FROM zagifak WHERE brdok = ? ORDER BY id LIMIT 1"),
                                                        {brdok.trimmed()}))
                             .rounded(4);
    p.values.insert(QStringLiteral("koef"), dec(koef));
    // The switch travels in the values as mobrpor. It is absent when the note has no header, reads
    // as empty then, and so charges no VAT.
    const bool vat = chargesVat(p.values.value(QStringLiteral("mobrpor")).toString(), false);
    Sums sums;
    const QList<InvoiceLine> lines = internalNoteLines(db, brdok, p.values.value(QStringLiteral("magacin")).toString());
    // Passes false even when the note has stored amounts, so the nets can differ from those of the
    // note's print. The rows are replaced and summed afresh for that reason.
    p.rows = goodsRows(db, lines, QDate(), sums, vat, false);
    withoutSupplyDateAndMemo(p.rows);
    // Overwrites each amount the note's print has set, stored ones included, so rows and totals
    // come from the same sums.
    cashReceiptInto(p.values, sums, vat, koef);
    return p;
}

}  // namespace lagerko
