/*
 * Turns stored invoices and notes into priced receipt lines and puts these into the buffer table
 * pfakstav. The three hand-over readers load a header and its lines into one HandOverDocument,
 * which evens out the differences between goods and service tables. receiptLines then prices that
 * document for the chosen kind, and fillReceiptBuffer writes the result to the scratch database.
 * The steps share no changing state; the caller passes the result of one to the next.
 */
#include "lagerko/proc/sales/handoverlines.h"

#include "common/data/schema.h"
#include "lagerko/proc/sales/documentrows.h"
#include "common/trade/invoicelines.h"
#include "lagerko/proc/sales/lineexport.h"
#include "lagerko/proc/sales/serviceinvoice.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

// A stated price wins even when it is zero, because the optional is tested and not its value.
// Otherwise the tax is added on top: pcena 100 at stopa 20 gives 100 x 120 / 100 = 120.
Decimal withVat(const HandOverLine &l)
{
    return l.cenasapor ? *l.cenasapor : l.pcena * (kHundred + l.stopa) / kHundred;
}

const data::FieldMap<HandOverDocument> kHeader{
    {QStringLiteral("magacin"), &HandOverDocument::magacin}, {QStringLiteral("brdok"), &HandOverDocument::brdok},
    {QStringLiteral("kupdob"), &HandOverDocument::kupdob},   {QStringLiteral("datum"), &HandOverDocument::datum},
    {QStringLiteral("euro"), &HandOverDocument::euro, 4},
};

// The header's date, partner and factor; empty without the header.
std::optional<HandOverDocument> readHeader(const data::Database &db, const QString &headers, const QString &where,
                                           const QVariantList &binds)
{
    // The condition is pasted in as text and must use placeholders for its values. If several
    // headers match, the one with the lowest id is taken.
    return kHeader.first(db, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY id LIMIT 1").arg(data::quoted(headers), where), binds);
}

// A goods line's members; the article's register name and fiscal number
// come as rnaziv and rsifra2.
const data::FieldMap<HandOverLine> kGoodsLine{
    {QStringLiteral("rsifra2"), &HandOverLine::fiscalNumber},
    {QStringLiteral("sifrob"), &HandOverLine::sifrob},
    {QStringLiteral("rnaziv"), &HandOverLine::naziv},
    {QStringLiteral("tarifa"), &HandOverLine::tarifa},
    {QStringLiteral("kolicina"), &HandOverLine::kolicina, linescale::kolicina},
    {QStringLiteral("ncena"), &HandOverLine::ncena, linescale::price},
    {QStringLiteral("pcena"), &HandOverLine::pcena, linescale::price},
    {QStringLiteral("rabat"), &HandOverLine::rabat, linescale::percent},
    {QStringLiteral("stopa"), &HandOverLine::stopa, linescale::percent},
    {QStringLiteral("euro"), &HandOverLine::euro, 2},
};

// The lines of a goods invoice or an internal note.
QList<HandOverLine> goodsLines(const data::Database &db, const QString &lines, const QString &where,
                               const QVariantList &binds, const QString &tag)
{
    // Subqueries instead of a join keep one result row per document line even when roba has
    // several rows for a code; the lowest id is used then. An unknown article gives nulls and the
    // line still appears.
    QList<HandOverLine> out = kGoodsLine.all(
        db,
        QStringLiteral("SELECT l.sifrob, l.tarifa, l.kolicina, l.ncena, l.pcena, l.rabat, l.stopa, l.euro, "
                       "(SELECT naziv FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rnaziv, "
                       "(SELECT sifra2 FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rsifra2 "
                       "FROM %1 l WHERE %2 ORDER BY %3")
            .arg(data::quoted(lines), where, db.orderBy(lines, tag)),
        binds);
    for (HandOverLine &l : out) {
        l.fiscalNumber = l.fiscalNumber.trimmed();
        l.sifrob = l.sifrob.trimmed();
        l.naziv = l.naziv.trimmed();
    }
    return out;
}

}  // namespace

Decimal receiptPrice(ReceiptPrice kind, const HandOverLine &line, Decimal headerEuro, const RetailRates &retail)
{
    switch (kind) {
    case ReceiptPrice::Fiscal:
        // pcena 10.99 at stopa 20 gives 13.188 and so 13.19.
        return withVat(line).rounded(2);
    case ReceiptPrice::Till:
        // A price with VAT of 120, a rabat of 10 and a headerEuro of 1 give 120 x 90 / 100 = 108.
        // The result is left unrounded here; receiptLines rounds it to the price scale.
        return withVat(line) * (kHundred - line.rabat) / kHundred * headerEuro;
    case ReceiptPrice::Retail:
        // Uses the line's own euro and not the header's. ncena 100, euro 1, malomar 20 and malopor
        // 10 give 100 x 1.2 x 1.1 = 132; the tax is taken on the price that already includes the
        // margin.
        return (line.ncena * line.euro * (kHundred + retail.malomar) / kHundred * (kHundred + retail.malopor) / kHundred)
            .rounded(0);
    }
    return {};
}

QList<ReceiptLine> receiptLines(const HandOverDocument &doc, ReceiptPrice kind, const RetailRates &retail)
{
    QList<ReceiptLine> out;
    for (const HandOverLine &l : doc.lines) {
        ReceiptLine r;
        // The size is read before the line is appended, so the first line gets 1.
        r.rb = int(out.size()) + 1;
        r.datum = doc.datum;
        r.sifrob = l.fiscalNumber;
        r.sifrar = l.sifrob;
        r.naziv = l.naziv;
        r.tarifa = l.tarifa;
        r.stopa = l.stopa;
        r.kolicina = l.kolicina;
        r.pcena = receiptPrice(kind, l, doc.euro, retail).rounded(linescale::price);
        // Multiplies the price already rounded above, so the value agrees with the quantity times
        // the unit price that the row carries.
        r.pvrednost = (r.kolicina * r.pcena).rounded(linescale::price);
        out << r;
    }
    return out;
}

void fillReceiptBuffer(const data::Database &scratch, const HandOverDocument &doc, const QList<ReceiptLine> &lines)
{
    // Deletes without a condition: the buffer holds one document at a time, and a document without
    // lines leaves it empty.
    scratch.exec(QStringLiteral("DELETE FROM pfakstav"));
    for (const ReceiptLine &l : lines) {
        QVariantMap row = receiptLineFields().bound(scratch, QStringLiteral("pfakstav"), l);
        // The document's values replace whatever the field map delivered under these three names.
        row.insert(QVariantMap{{QStringLiteral("brdok"), doc.brdok},
                               {QStringLiteral("magacin"), doc.magacin},
                               {QStringLiteral("kupdob"), doc.kupdob}});
        insertRow(scratch, QStringLiteral("pfakstav"), row);
    }
}

std::optional<HandOverDocument> goodsInvoiceHandOver(const data::Database &db, const QString &magacin,
                                                      const QString &brdok)
{
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    // Header and lines share the same binds, but the line condition needs the prefix l. because
    // goodsLines gives its table that alias.
    std::optional<HandOverDocument> d = readHeader(db, QStringLiteral("zagfak"), QStringLiteral("magacin = ? AND brdok = ?"), key);
    if (d)
        d->lines = goodsLines(db, QStringLiteral("fakstav"), QStringLiteral("l.magacin = ? AND l.brdok = ?"), key,
                              QStringLiteral("magbrdok"));
    return d;
}

std::optional<HandOverDocument> internalNoteHandOver(const data::Database &db, const QString &brdok)
{
    const QVariantList key{brdok.trimmed()};
    std::optional<HandOverDocument> d = readHeader(db, QStringLiteral("zagifak"), QStringLiteral("brdok = ?"), key);
    if (d)
        d->lines = goodsLines(db, QStringLiteral("ifakstav"), QStringLiteral("l.brdok = ?"), key, QStringLiteral("brdok"));
    return d;
}

std::optional<HandOverDocument> serviceInvoiceHandOver(const data::Database &db, const QString &magacin,
                                                        const QString &brdok)
{
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
    std::optional<HandOverDocument> d = readHeader(db, QStringLiteral("zagofak"), QStringLiteral("magacin = ? AND brdok = ?"), key);
    if (!d)
        return d;
    for (const ServiceLine &s : serviceInvoiceLines(db, magacin, brdok)) {
        HandOverLine l;
        // A service line has a single code, which serves both as the device's number and as the
        // article's code. ncena and rabat are not filled and stay at their defaults.
        l.fiscalNumber = l.sifrob = s.sifrob.trimmed();
        l.naziv = serviceLineName(s.stavka, s.opis);
        l.tarifa = s.tarifa;
        l.kolicina = s.kolicina;
        l.pcena = s.pcena;
        l.stopa = s.stopa;
        l.euro = s.euro;
        // With a value here withVat skips the calculation from pcena and stopa, so the price
        // stated on the invoice reaches the receipt.
        l.cenasapor = s.cenasapor;
        d->lines << l;
    }
    return d;
}

}  // namespace lagerko
