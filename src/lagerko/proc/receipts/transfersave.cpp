/*
 * Opens, loads, saves and deletes transfers, keeping header, lines and the stock of two warehouses
 * in step. Saving does not compare old and new lines: it takes the whole previous posting back,
 * rewrites the header, then inserts and posts every line anew. Deleting uses the same take-back
 * without the second half. The take-back depends on the header still holding the old destination,
 * so it has to come before the header is written.
 */
#include "lagerko/proc/receipts/transfersave.h"

#include "common/core/texts.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/lookups.h"
#include "common/trade/numbering.h"
#include "common/trade/valuation.h"

namespace lagerko {
namespace {

const QString kHeaders = QStringLiteral("mszagkalk");

// The transfer's own columns, added to those headerFields supplies for receipt-side headers.
const data::FieldMap<TransferHeader> kHeaderFields = headerFields<TransferHeader>({
    {QStringLiteral("magacinz"), &TransferHeader::magacinz},
    {QStringLiteral("ui"), &TransferHeader::ui},
});

const data::FieldMap<TransferLine> kLineFields = lineFields<TransferLine>({});

// The value a transfer line moves on both sides, and takes back.
Decimal movedValue(Decimal kolicina, Decimal ncena, Decimal pcena)
{
    // The prices are rounded to the five decimals mskalkstav keeps, so that the value posted from
    // a line in memory matches the one taken back later from the stored row.
    return stockValue(u"mskalkstav", kolicina, ncena.rounded(5), pcena.rounded(5));
}

// The previous posting of the transfer's lines undone and the lines removed.
// The receipt side was posted to the destination the header held.
void takeBackLines(data::Database &db, qint64 headerId, const QString &magacin, const QString &brdok, StockPosting &stock)
{
    // Read from the database and not from the transfer being saved: if the user changed the
    // destination from one warehouse to another, the old receipt must be undone at the first.
    const QString destination = core::trimmedRight(
        db.scalar(QStringLiteral("SELECT magacinz FROM mszagkalk WHERE id = ?"), {headerId}).toString());
    const QVariantList key{magacin, brdok};
    struct Stored {
        QString sifrob, magacinz;
        Decimal kolicina, ncena, pcena;
    };
    static const data::FieldMap<Stored> kStored{{QStringLiteral("sifrob"), &Stored::sifrob},
                                                {QStringLiteral("magacinz"), &Stored::magacinz},
                                                {QStringLiteral("kolicina"), &Stored::kolicina, 3},
                                                {QStringLiteral("ncena"), &Stored::ncena, 5},
                                                {QStringLiteral("pcena"), &Stored::pcena, 5}};
    // The lines are read before the delete below, since they are the only record here of what was
    // posted.
    for (const Stored &l : kStored.all(db, QStringLiteral("SELECT * FROM mskalkstav WHERE magacin = ? AND brdok = ?"), key)) {
        const Decimal value = movedValue(l.kolicina, l.ncena, l.pcena);
        // Undoing is posting the same quantity and value with a minus sign: an issue of 10 is
        // taken back as an issue of -10.
        stock.issue(magacin, l.sifrob, -l.kolicina, -value);
        // A header with a blank destination falls back to the one kept in the line itself.
        stock.receive(destination.isEmpty() ? l.magacinz : destination, l.sifrob, -l.kolicina, -value);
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
    // Checked before the unit of work starts, so an unregistered warehouse uses up no number.
    if (!proveriMagacin(s, mag))
        return std::nullopt;
    std::optional<QString> number;
    if (!runUnit(s, [&](UnitOfWork &uow) {
            // Without a number the unit returns false and no header is inserted. The number is
            // drawn outside the retried part, so a repeated insert uses the same one.
            number = nextNumber(uow, Counter::medjusklad, mag);
            return number && uow.retrying([&] {
                uow.db().exec(QStringLiteral("INSERT INTO mszagkalk (brdok, magacin) VALUES (?, ?)"), {*number, mag});
            });
        }))
        return std::nullopt;
    // The fields not set here keep their defaults: blank destination and partner, ui "I", not
    // locked.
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
    kHeaderFields.reader(q).read(h);
    // Anything stored other than "U", a blank included, is read as "I", and the next save writes
    // it so to the header and all lines.
    h.ui = h.ui == u"U" ? QStringLiteral("U") : QStringLiteral("I");
    t.lines = kLineFields.all(lineRows(db, QStringLiteral("mskalkstav"), magacin, brdok), &TransferLine::rb);
    return t;
}

WriteResult saveTransfer(Session &s, const Transfer &t)
{
    const TransferHeader &h = t.header;
    const QString source = h.magacin.trimmed();
    const QString destination = h.magacinz.trimmed();
    const QString brdok = h.brdok.trimmed();
    // The destination is checked before the unit of work begins, so a refusal here leaves the
    // stored transfer and the stock untouched.
    if (!proveriMagacin(s, destination))
        return WriteResult::NoDestination;
    data::Database &db = s.db();
    const auto change = [&](qint64 id, StockPosting &stock) {
        // Must stay first: it needs the old destination from the header and the old lines, and
        // both are replaced below.
        takeBackLines(db, id, source, brdok, stock);
        const CostingTotals totals = lineTotals(t.lines);
        // Only the listed fields are taken from the field map; the texts are added below, trimmed
        // and cut to 6, 30 and 15 characters, and the destination is added trimmed.
        QVariantMap header = kHeaderFields.bound(db, kHeaders, h,
                                                 {QStringLiteral("datum"), QStringLiteral("valuta"), QStringLiteral("datrac"),
                                                  QStringLiteral("euro"), QStringLiteral("zavisni"), QStringLiteral("ui")});
        header.insert(QVariantMap{{QStringLiteral("kupdob"), h.kupdob.trimmed().left(6)},
                                  {QStringLiteral("nazdob"), h.nazdob.trimmed().left(30)},
                                  {QStringLiteral("brdoki"), h.brdoki.trimmed().left(15)},
                                  {QStringLiteral("magacinz"), destination}});
        header.insert(totalsColumns(totals));
        header.insert(QStringLiteral("rabat"), 0);
        updateRow(db, kHeaders, id, header);
        for (const TransferLine &l : t.lines) {
            const QString sifrob = l.sifrob.trimmed();
            // The values inserted next replace those of the same name from the field map, such as
            // the trimmed article code and tarifa.
            QVariantMap row = kLineFields.bound(db, QStringLiteral("mskalkstav"), l);
            // the line carries the header's rate and dependent cost, its purchase price as ceneur
            row.insert(QVariantMap{{QStringLiteral("brdok"), brdok},
                                   {QStringLiteral("magacin"), source},
                                   {QStringLiteral("magacinz"), destination},
                                   {QStringLiteral("sifrob"), sifrob},
                                   {QStringLiteral("datum"), dateValue(h.datum)},
                                   {QStringLiteral("kupdob"), h.kupdob.trimmed().left(6)},
                                   {QStringLiteral("rabat"), 0},
                                   {QStringLiteral("euro"), h.euro.toVariant(4)},
                                   {QStringLiteral("zavtros"), h.zavisni.toVariant(2)},
                                   {QStringLiteral("ceneur"), l.ncena.toVariant(5)},
                                   {QStringLiteral("dobcen"), 0},
                                   {QStringLiteral("tarifa"), l.tarifa.trimmed()},
                                   {QStringLiteral("ui"), h.ui}});
            insertRow(db, QStringLiteral("mskalkstav"), row);
            const Decimal kolicina = l.kolicina.rounded(3);
            const Decimal value = movedValue(l.kolicina, l.ncena, l.pcena);
            // Both sides get the same quantity and value, so stock only moves between warehouses.
            // If a stored line of 10 is saved as 7, the take-back gives -10 and this gives 7,
            // which leaves 7 posted on each side.
            stock.issue(source, sifrob, kolicina, value);
            stock.receive(destination, sifrob, kolicina, value);
        }
    };
    // The take-back, header, lines and postings share one unit of work, because a part of them
    // alone would leave the stock at odds with the lines.
    return writeInUnit(s, [&](UnitOfWork &uow) {
        return writeDocument(uow, kHeaders, source, brdok, StockPosting::MissingRow::Make, change);
    });
}

WriteResult deleteTransfer(Session &s, const QString &magacin, const QString &brdok)
{
    // Only the lines and their posting are handled here; the header is left to deleteDocument. The
    // key is trimmed as in saveTransfer, so that it matches the rows stored there.
    return deleteDocument(s, kHeaders, magacin, brdok, [&](qint64 id, StockPosting &stock) {
        takeBackLines(s.db(), id, magacin.trimmed(), brdok.trimmed(), stock);
    });
}

}  // namespace lagerko
