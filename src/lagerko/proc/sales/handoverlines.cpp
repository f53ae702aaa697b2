#include "lagerko/proc/sales/handoverlines.h"

#include "common/data/schema.h"
#include "lagerko/proc/sales/documentrows.h"
#include "lagerko/proc/sales/invoicelines.h"
#include "lagerko/proc/sales/lineexport.h"

namespace lagerko {
namespace {

const Decimal kHundred(100);

Decimal withVat(const HandOverLine &l)
{
    return l.cenasapor ? *l.cenasapor : l.pcena * (kHundred + l.stopa) / kHundred;
}

// The header's date, partner and factor; empty without the header.
std::optional<HandOverDocument> readHeader(const data::Database &db, const QString &headers, const QString &where,
                                           const QVariantList &binds)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, brdok, kupdob, datum, euro FROM %1 WHERE %2 ORDER BY id LIMIT 1")
                              .arg(data::quoted(headers), where),
                          binds);
    if (!q.next())
        return std::nullopt;
    const RowReader r(q);
    HandOverDocument d;
    d.magacin = r.text("magacin");
    d.brdok = r.text("brdok");
    d.kupdob = r.text("kupdob");
    d.datum = r.date("datum");
    d.euro = r.dec("euro", 4);
    return d;
}

// The article columns of a line of `lines` as "l": its register name and
// fiscal number.
QString articleColumns()
{
    return QStringLiteral("(SELECT naziv FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rnaziv, "
                          "(SELECT sifra2 FROM roba WHERE sifrob = l.sifrob ORDER BY id LIMIT 1) AS rsifra2");
}

// The lines of a goods invoice or an internal note.
QList<HandOverLine> goodsLines(const data::Database &db, const QString &lines, const QString &where,
                               const QVariantList &binds, const QString &tag)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.sifrob, l.tarifa, l.kolicina, l.ncena, l.pcena, l.rabat, l.stopa, l.euro, %1 "
                                         "FROM %2 l WHERE %3 ORDER BY %4")
                              .arg(articleColumns(), data::quoted(lines), where, db.orderBy(lines, tag)),
                          binds);
    QList<HandOverLine> out;
    while (q.next()) {
        const RowReader r(q);
        HandOverLine l;
        l.fiscalNumber = r.text("rsifra2").trimmed();
        l.sifrob = r.text("sifrob").trimmed();
        l.naziv = r.text("rnaziv").trimmed();
        l.tarifa = r.text("tarifa");
        l.kolicina = r.dec("kolicina", linescale::kolicina);
        l.ncena = r.dec("ncena", linescale::price);
        l.pcena = r.dec("pcena", linescale::price);
        l.rabat = r.dec("rabat", linescale::percent);
        l.stopa = r.dec("stopa", linescale::percent);
        l.euro = r.dec("euro", 2);
        out << l;
    }
    return out;
}

}  // namespace

Decimal receiptPrice(ReceiptPrice kind, const HandOverLine &line, Decimal headerEuro, const RetailRates &retail)
{
    switch (kind) {
    case ReceiptPrice::Fiscal:
        return withVat(line).rounded(2);
    case ReceiptPrice::Till:
        return withVat(line) * (kHundred - line.rabat) / kHundred * headerEuro;
    case ReceiptPrice::Retail:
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
        r.rb = int(out.size()) + 1;
        r.datum = doc.datum;
        r.sifrob = l.fiscalNumber;
        r.sifrar = l.sifrob;
        r.naziv = l.naziv;
        r.tarifa = l.tarifa;
        r.stopa = l.stopa;
        r.kolicina = l.kolicina;
        r.pcena = receiptPrice(kind, l, doc.euro, retail).rounded(linescale::price);
        r.pvrednost = (r.kolicina * r.pcena).rounded(linescale::price);
        out << r;
    }
    return out;
}

void fillReceiptBuffer(const data::Database &scratch, const HandOverDocument &doc, const QList<ReceiptLine> &lines)
{
    scratch.exec(QStringLiteral("DELETE FROM pfakstav"));
    for (const ReceiptLine &l : lines)
        scratch.exec(QStringLiteral("INSERT INTO pfakstav (rb, brdok, magacin, kupdob, datum, sifrob, sifrar, naziv, tarifa, "
                                    "stopa, kolicina, pcena, pvrednost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {l.rb, doc.brdok, doc.magacin, doc.kupdob, dateValue(l.datum), l.sifrob, l.sifrar, l.naziv, l.tarifa,
                      decValue(l.stopa, linescale::percent), decValue(l.kolicina, linescale::kolicina),
                      decValue(l.pcena, linescale::price), decValue(l.pvrednost, linescale::price)});
}

std::optional<HandOverDocument> goodsInvoiceHandOver(const data::Database &db, const QString &magacin,
                                                      const QString &brdok)
{
    const QVariantList key{magacin.trimmed(), brdok.trimmed()};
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
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, opis, stavka, tarifa, kolicina, pcena, cenasapor, stopa, euro "
                                         "FROM fakostav WHERE magacin = ? AND brdok = ? ORDER BY %1")
                              .arg(db.orderBy(u"fakostav", u"magbrdok")),
                          key);
    while (q.next()) {
        const RowReader r(q);
        HandOverLine l;
        l.fiscalNumber = l.sifrob = r.text("sifrob").trimmed();
        l.naziv = serviceLineName(r.text("stavka"), r.text("opis"));
        l.tarifa = r.text("tarifa");
        l.kolicina = r.dec("kolicina", linescale::kolicina);
        l.pcena = r.dec("pcena", linescale::price);
        l.stopa = r.dec("stopa", linescale::percent);
        l.euro = r.dec("euro", 2);
        l.cenasapor = r.dec("cenasapor", linescale::price);
        d->lines << l;
    }
    return d;
}

}  // namespace lagerko
