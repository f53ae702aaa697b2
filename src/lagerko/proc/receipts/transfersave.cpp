#include "lagerko/proc/receipts/transfersave.h"

#include "common/core/texts.h"
#include "lagerko/proc/azuriraj.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/numbering.h"
#include "lagerko/proc/valuation.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("mszagkalk");

// The value a transfer line moves on both sides, and takes back.
Decimal movedValue(Decimal kolicina, Decimal ncena, Decimal pcena)
{
    return stockValue(u"mskalkstav", kolicina, ncena.rounded(5), pcena.rounded(5));
}

// The previous posting of the transfer's lines undone and the lines removed.
// The receipt side was posted to the destination the header held.
void takeBackLines(data::Database &db, qint64 headerId, const QString &magacin, const QString &brdok, StockPosting &stock)
{
    const QString destination = core::trimmedRight(
        db.scalar(QStringLiteral("SELECT magacinz FROM mszagkalk WHERE id = ?"), {headerId}).toString());
    const QVariantList key{magacin, brdok};
    QSqlQuery q = db.exec(QStringLiteral("SELECT sifrob, magacinz, kolicina, ncena, pcena FROM mskalkstav WHERE magacin = ? AND brdok = ?"),
                          key);
    while (q.next()) {
        const QString sifrob = q.value(0).toString();
        const Decimal kolicina = decimalAt(q, "kolicina", 3);
        const Decimal value = movedValue(kolicina, decimalAt(q, "ncena", 5), decimalAt(q, "pcena", 5));
        stock.issue(magacin, sifrob, -kolicina, -value);
        stock.receive(destination.isEmpty() ? q.value(1).toString() : destination, sifrob, -kolicina, -value);
    }
    db.exec(QStringLiteral("DELETE FROM mskalkstav WHERE magacin = ? AND brdok = ?"), key);
}

}  // namespace

QString transferLockedText()
{
    return QStringLiteral("Medjuskladisnica je u medjuvremenu zakljucana, izmene nisu upisane!");
}

std::optional<TransferHeader> openNewTransfer(Session &s, const QString &magacin)
{
    const QString mag = magacin.trimmed();
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            number = nextNumber(uow, Counter::medjusklad, mag);
            return number && uow.retrying([&] {
                uow.db().exec(QStringLiteral("INSERT INTO mszagkalk (brdok, magacin) VALUES (?, ?)"), {*number, mag});
            });
        }))
        return std::nullopt;
    TransferHeader h;
    h.magacin = mag;
    h.brdok = *number;
    h.datum = h.valuta = h.datrac = QDate::currentDate();
    h.euro = s.m.kurs;
    return h;
}

std::optional<Transfer> loadTransfer(Session &s, const QString &magacin, const QString &brdok)
{
    data::Database &db = s.db();
    QSqlQuery q = headerRow(db, kHeaders, magacin, brdok);
    if (!q.next())
        return std::nullopt;
    Transfer t;
    TransferHeader &h = t.header;
    readHeader(h, q);
    h.magacinz = textAt(q, "magacinz");
    h.ui = textAt(q, "ui") == u"U" ? QStringLiteral("U") : QStringLiteral("I");

    QSqlQuery l = lineRows(db, QStringLiteral("mskalkstav"), magacin, brdok);
    while (l.next())
        t.lines << storedLine<TransferLine>(l, int(t.lines.size()) + 1);
    return t;
}

WriteResult saveTransfer(Session &s, const Transfer &t)
{
    const TransferHeader &h = t.header;
    const QString source = h.magacin.trimmed();
    const QString destination = h.magacinz.trimmed();
    const QString brdok = h.brdok.trimmed();
    if (!proveriMagacin(s, destination))
        return WriteResult::NoDestination;
    data::Database &db = s.db();
    const auto change = [&](qint64 id, StockPosting &stock) {
        takeBackLines(db, id, source, brdok, stock);
        const CostingTotals totals = lineTotals(t.lines);
        db.exec(QStringLiteral("UPDATE mszagkalk SET datum = ?, valuta = ?, kupdob = ?, nazdob = ?, nvred = ?, marza = ?, "
                               "pvred = ?, rabat = 0, porez = ?, euro = ?, zavisni = ?, brdoki = ?, datrac = ?, magacinz = ?, "
                               "ui = ? WHERE id = ?"),
                {dateValue(h.datum), dateValue(h.valuta), h.kupdob.trimmed().left(6), h.nazdob.trimmed().left(30),
                 totals.snvre.toVariant(2), totals.smar.toVariant(2), totals.spvre.toVariant(2), totals.ukupor.toVariant(2),
                 h.euro.toVariant(4), h.zavisni.toVariant(2), h.brdoki.trimmed().left(15), dateValue(h.datrac), destination,
                 h.ui, id});
        const QString insert = QStringLiteral(
            "INSERT INTO mskalkstav (brdok, magacin, magacinz, sifrob, datum, kupdob, kolicina, ncena, rabat, marza, pcena, "
            "euro, zavtros, ceneur, dobcen, tarifa, stopa, porez, ui) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)");
        for (const TransferLine &l : t.lines) {
            const QString sifrob = l.sifrob.trimmed();
            db.exec(insert, {brdok, source, destination, sifrob, dateValue(h.datum), h.kupdob.trimmed().left(6),
                             l.kolicina.toVariant(3), l.ncena.toVariant(5), l.marza.toVariant(2), l.pcena.toVariant(5),
                             h.euro.toVariant(4), h.zavisni.toVariant(2), l.ncena.toVariant(5), l.tarifa.trimmed(),
                             l.stopa.toVariant(2), l.porez.toVariant(2), h.ui});
            const Decimal kolicina = l.kolicina.rounded(3);
            const Decimal value = movedValue(l.kolicina, l.ncena, l.pcena);
            stock.issue(source, sifrob, kolicina, value);
            stock.receive(destination, sifrob, kolicina, value);
        }
    };
    return writeInUnit(s, [&](UnitOfWork &uow) {
        return writeDocument(uow, kHeaders, source, brdok, StockPosting::MissingRow::Make, change);
    });
}

WriteResult deleteTransfer(Session &s, const QString &magacin, const QString &brdok)
{
    return deleteDocument(s, kHeaders, magacin, brdok, [&](qint64 id, StockPosting &stock) {
        takeBackLines(s.db(), id, magacin.trimmed(), brdok.trimmed(), stock);
    });
}

}  // namespace lagerko
